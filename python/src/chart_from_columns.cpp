// A chart made of named columns (a DataFrame's, for from_pandas()): the
// columns are written as a chart table in the format's own terms and read
// back through the chart layer, which knows each field by its name as it does
// in a file; so a frame of any recognisable column names makes a chart, and
// the frame of a chart makes that chart again.
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "call_arguments.h"
#include "module_parts.h"
#include "text_conversion.h"

#include "chartkit/keywords/keyword_names.h"
#include "chartkit/model/chart_model.h"
#include "chartkit/tables/chart_lines.h"
#include "chartkit/tables/table_text.h"
#include "chartkit/text/cell_number.h"
#include "chartkit/writing/table_file.h"
#include "chartkit/writing/write_back.h"

namespace redavudeva_python {
namespace {

using namespace pybind11::literals;

// The docstring that RegisterChartFromColumns attaches to _chart_from_columns; its first lines are
// the signature that help() shows.
constexpr const char* kFromColumnsDoc =
    "_chart_from_columns(names, columns, *, identification=None, keywords=None,\n"
    "                    encoding=None) -> Chart\n\n"
    "The chart whose table holds `columns` (one array each, one row per patch)\n"
    "under the field names `names`, as from_pandas() makes it.";

// A blank, tab, line break or double quote would split a bare word into two cells or open a quoted
// one. This check therefore guards the identification, field names and bare ids.
bool HoldsSeparator(const std::string& text) {
    return text.find_first_of(" \t\r\n\"") != std::string::npos;
}

// Rows are counted from one in messages: row index 0 of field L is reported as "column L of sample
// 1".
std::string Where(const std::string& field, std::size_t row) {
    return "column " + field + " of sample " + std::to_string(row + 1);
}

// The cell of a number: the fewest decimals that give it back.
std::string NumberText(double value, const std::string& field, std::size_t row) {
    // NaN and infinities are refused instead of written. NumberCell serves here only to show the
    // value in the message.
    if (!std::isfinite(value)) {
        throw py::value_error(Where(field, row) + " is " + chartkit::NumberCell(value) +
                              ": a chart file has a cell for every patch and no notation for a "
                              "missing or infinite value");
    }
    return chartkit::NumberCell(value);
}

// Builds a chartkit::TableFile one field at a time. AddField must come before AddCells for the
// same field, and AddCells must run for k = 0, 1, ... in order, because each row gets its cells
// appended in call order. numbers_ is indexed like table_.fields.
class ColumnTable {
public:
    ColumnTable(std::string encoding, std::size_t rows) : encoding_(std::move(encoding)) {
        // Every row starts empty and grows by one cell per AddCells call.
        table_.rows.assign(rows, {});
    }

    void SetIdentification(const py::object& identification) {
        if (identification.is_none()) {
            return;
        }
        const std::string word = EncodeText(identification, encoding_, "identification");
        // The check runs on the encoded bytes, so it sees what will be written; an empty word or
        // one holding a separator would not read back as one identification word.
        if (word.empty() || HoldsSeparator(word)) {
            throw py::value_error("identification is one word such as \"CGATS.17\" or \"CTI3\"");
        }
        table_.identification = word;
    }

    void SetKeywords(const py::object& keywords) {
        if (keywords.is_none()) {
            return;
        }
        // Keywords are written in the dict's iteration order, each as a header entry of key and
        // value text.
        for (const auto item : py::dict(keywords)) {
            const std::string key = EncodeText(item.first, encoding_, "a keyword name");
            if (key == "NUMBER_OF_FIELDS" || key == "NUMBER_OF_SETS") {
                continue; // the table counts its own
            }
            // The text is read back as a file, so a name that is not a valid keyword, or one the
            // format uses for structure, is refused rather than written.
            if (!chartkit::IsValidKeywordName(key) || chartkit::IsStructuralKeyword(key)) {
                throw py::value_error("\"" + key + "\" cannot be written as a keyword");
            }
            // KeywordValueText reports through `ok` whether the value can stand in its cell; the
            // text is used only when `ok` becomes true.
            bool ok = false;
            const std::string value =
                chartkit::KeywordValueText(KeywordValueArgument(item.second, key, encoding_), ok);
            if (!ok) {
                throw py::value_error("the value of keyword " + key +
                                      " cannot be written (line breaks, or double quotes inside)");
            }
            table_.header.push_back({key, value, ""});
        }
    }

    void AddField(const py::handle& name) {
        // Only str names pass, so a frame with integer column labels raises TypeError here, before
        // any encoding.
        if (!PyUnicode_Check(name.ptr())) {
            throw py::type_error("column names must be str, not " +
                                 std::string(py::str(py::type::of(name).attr("__name__"))));
        }
        const std::string field = EncodeText(name, encoding_, "a column name");
        // Structure words are matched in upper case, so any spelling of one is refused.
        if (field.empty() || HoldsSeparator(field) ||
            chartkit::IsStructureWord(chartkit::UpperAscii(field))) {
            throw py::value_error("column name " + std::string(py::repr(name)) +
                                  " cannot be a field of a chart file (one word, not a word of "
                                  "the format's structure)");
        }
        // Duplicates are compared as encoded and spelled, so names that differ only in case are
        // both kept.
        for (const std::string& other : table_.fields) {
            if (other == field) {
                throw py::value_error("column " + std::string(py::repr(name)) + " is given twice");
            }
        }
        table_.fields.push_back(field);
        // One vector per field keeps numbers_ aligned with table_.fields; it stays empty for text
        // columns, which Scale then leaves alone.
        numbers_.emplace_back();
    }

    // The cells of field `k`: numbers as such, texts in quotes but for the
    // sample ids, which stand bare as write() writes them.
    void AddCells(std::size_t k, const py::handle& values, bool ids) {
        // numpy.asarray takes lists, Series and arrays alike; a pandas Series of str becomes an
        // object array of kind 'O'.
        const auto array = py::module_::import("numpy").attr("asarray")(values).cast<py::array>();
        const std::string& field = table_.fields[k];
        const char kind = array.dtype().kind();
        // Every column must match the row count taken from the first column, so a ragged frame
        // fails here instead of writing short rows.
        if (array.ndim() != 1 || static_cast<std::size_t>(array.shape(0)) != table_.rows.size()) {
            throw py::value_error("column " + field + " must hold one value per patch (" +
                                  std::to_string(table_.rows.size()) + ")");
        }
        // Integer columns are kept as float64 in numbers_ for Scale, but their cells come from str
        // of each item, so an int64 value 7 is written as "7" with every digit kept. Bool ('b')
        // and other kinds fall through to the TypeError below.
        if (kind == 'f' || kind == 'i' || kind == 'u') {
            const auto values64 = py::module_::import("numpy")
                                      .attr("ascontiguousarray")(array, "float64")
                                      .cast<FloatArray>();
            numbers_[k].assign(values64.data(), values64.data() + values64.size());
            for (std::size_t r = 0; r < table_.rows.size(); ++r) {
                table_.rows[r].push_back(kind == 'f' ? NumberText(numbers_[k][r], field, r)
                                                     : std::string(py::str(array[py::int_(r)])));
            }
            return;
        }
        // Items of a 'U' array are numpy.str_, a subclass of str, so they take the same per-item
        // path as object arrays.
        if (kind != 'O' && kind != 'U') {
            throw py::type_error("column " + field + " holds " +
                                 std::string(py::str(array.dtype())) +
                                 " values; a chart file holds numbers and texts");
        }
        for (std::size_t r = 0; r < table_.rows.size(); ++r) {
            table_.rows[r].push_back(ItemCell(array[py::int_(r)], field, r, ids));
        }
    }

    // Multiplies the cells of the field by `scale`: the file's units of
    // values given as factors.
    void Scale(const std::string& field, double scale) {
        const int k = table_.FieldIndex(field);
        // Fields missing from the table (k < 0) and columns not given as numeric arrays are left
        // as written. A numeric column is rescaled from its stored doubles, not from the cell
        // text, so no rounding adds up.
        if (k < 0 || numbers_[static_cast<std::size_t>(k)].empty()) {
            return;
        }
        const auto column = static_cast<std::size_t>(k);
        for (std::size_t r = 0; r < table_.rows.size(); ++r) {
            table_.rows[r][column] = ScaledCell(numbers_[column][r], scale);
        }
    }

    // Renders header and rows as the format's text; each read calls it anew, so the second read
    // sees the rescaled cells.
    std::string Text() const { return chartkit::TableFileText(table_); }
    const std::string& Encoding() const { return encoding_; }

private:
    // The path for items of object and str columns. A bool is Integral and Real, but PyBool_Check
    // keeps it out of both number branches, so it ends at the TypeError.
    std::string ItemCell(const py::handle& item, const std::string& field, std::size_t r,
                         bool ids) const {
        if (PyUnicode_Check(item.ptr())) {
            const std::string text = EncodeText(item, encoding_, "a text");
            // Ids stand bare, so they may hold no separator and may not be empty. Other texts are
            // quoted, so only a line break or a double quote would end them.
            if (ids ? text.empty() || HoldsSeparator(text)
                    : text.find_first_of("\r\n\"") != std::string::npos) {
                throw py::value_error(Where(field, r) + " " + std::string(py::repr(item)) +
                                      (ids ? " is empty or holds blanks, tabs or quotes"
                                           : " holds a line break or a double quote") +
                                      ", which would split or end its cell");
            }
            return ids ? text : "\"" + text + "\"";
        }
        const py::module_ numbers = py::module_::import("numbers");
        if (!PyBool_Check(item.ptr()) && py::isinstance(item, numbers.attr("Integral"))) {
            // Integral items such as numpy.int64 are written through Python's int, so they keep
            // every digit instead of passing through a double.
            return py::str(py::int_(py::reinterpret_borrow<py::object>(item)));
        }
        if (!PyBool_Check(item.ptr()) && py::isinstance(item, numbers.attr("Real"))) {
            // Real items, numpy floats included, meet the same refusal of NaN and infinities as
            // float columns.
            return NumberText(py::float_(py::reinterpret_borrow<py::object>(item)), field, r);
        }
        if (item.is_none()) {
            throw py::value_error(Where(field, r) + " holds no value; a chart file has a cell "
                                                    "for every patch");
        }
        throw py::type_error(Where(field, r) + " holds a " +
                             std::string(py::str(py::type::of(item).attr("__name__"))) +
                             "; a chart file holds numbers and texts");
    }

    // The shortest cell whose value divided by `scale` is `factor` again, as
    // the reader divides it.
    static std::string ScaledCell(double factor, double scale) {
        double value = factor * scale;
        // Starting at factor * scale, each step writes the value, parses it back and compares the
        // quotient with factor. On a miss the value moves one ulp toward the side that corrects
        // the quotient. After eight misses, or at a non-finite value, the plain product is
        // written. Text that CellNumber cannot parse is returned as it is.
        for (int step = 0; step < 8 && std::isfinite(value); ++step) {
            const std::string text = chartkit::NumberCell(value);
            const std::optional<double> back = chartkit::CellNumber(text);
            if (!back || *back / scale == factor) {
                return text;
            }
            value = std::nextafter(value, *back / scale < factor
                                              ? std::numeric_limits<double>::infinity()
                                              : -std::numeric_limits<double>::infinity());
        }
        return chartkit::NumberCell(factor * scale);
    }

    // The one encoding for every name, keyword and text here, and the encoding the read request
    // uses, so written bytes and read-back agree.
    std::string encoding_;
    chartkit::TableFile table_;
    std::vector<std::vector<double>> numbers_; ///< per field, its numbers (empty for texts)
};

// Writes the columns as table text and reads them back as a chart. When the format keeps spectra
// on a scale other than 1, the first read gives spectralScale and spectralFields, the spectral
// cells are rescaled, and the table is read a second time.
ChartObject ChartFromColumns(const py::list& names, const py::list& columns,
                             const py::object& identification, const py::object& keywords,
                             const py::object& encoding) {
    if (names.size() != columns.size() || names.empty()) {
        throw py::value_error("a chart needs at least one column, each with its name");
    }
    // Only the first column gives the row count; AddCells checks each column against it.
    const std::size_t rows = static_cast<std::size_t>(py::len(columns[0]));
    if (rows == 0) {
        throw py::value_error("a chart needs at least one patch (row)");
    }
    ColumnTable table(encoding.is_none() ? kDefaultEncoding : EncodingArgument(encoding), rows);
    table.SetIdentification(identification);
    table.SetKeywords(keywords);
    std::vector<std::string> upper;
    // Each name is encoded twice: AddField checks and stores it, and the upper-case copy lets
    // FirstSampleIdField match the id field whatever its case.
    for (const auto name : names) {
        table.AddField(name);
        upper.push_back(chartkit::UpperAscii(EncodeText(name, table.Encoding(), "a column name")));
    }
    const std::string idField = chartkit::FirstSampleIdField(upper);
    for (std::size_t k = 0; k < names.size(); ++k) {
        // Only the id field that FirstSampleIdField picks is written bare; the texts of every
        // other column are quoted.
        table.AddCells(k, columns[k], !idField.empty() && upper[k] == idField);
    }
    ReadRequest request;
    request.encoding = table.Encoding();
    // The first read tells the scale the format writes spectra on; its
    // warnings are kept back until it is known to be the last.
    const py::module_ warnings = py::module_::import("warnings");
    py::list caught;
    ChartObject chart;
    {
        // The context manager is entered and exited by hand so that the exit also runs when
        // ReadChartText throws. simplefilter("always") sends every warning to `caught`, even one
        // already shown from the same place.
        const py::object catcher = warnings.attr("catch_warnings")("record"_a = true);
        caught = catcher.attr("__enter__")();
        try {
            warnings.attr("simplefilter")("always");
            chart = ReadChartText(table.Text(), "<DataFrame>", request);
        } catch (...) {
            catcher.attr("__exit__")(py::none(), py::none(), py::none());
            throw;
        }
        catcher.attr("__exit__")(py::none(), py::none(), py::none());
    }
    // With scale 1 the first read is final, and its warnings are raised again with stacklevel 2 to
    // reach the caller. Otherwise they are dropped, and the second read, outside the catcher,
    // warns on its own.
    if (chart.spectralScale == 1.0) {
        for (const auto warning : caught) {
            warnings.attr("warn")(warning.attr("message"), warning.attr("category"), 2);
        }
        return chart;
    }
    // The format writes these spectra in its own units (percent): the
    // frame's factors are written so, and read back as the same factors.
    for (const std::string& field : chart.spectralFields) {
        // With scale 100, for example, a factor of 0.5 becomes the cell 50, which the reader
        // divides back to 0.5.
        table.Scale(field, chart.spectralScale);
    }
    return ReadChartText(table.Text(), "<DataFrame>", request);
}

} // namespace

void RegisterChartFromColumns(py::module_& module) {
    // `names` and `columns` are positional; the other arguments are keyword-only and default to
    // None.
    module.def("_chart_from_columns", &ChartFromColumns, kFromColumnsDoc, "names"_a, "columns"_a,
               py::kw_only(), "identification"_a = py::none(), "keywords"_a = py::none(),
               "encoding"_a = py::none());
}

} // namespace redavudeva_python
