// What a chart keeps beside its arrays: the table it was read from, with its
// fields and cells (chart.fields, chart.column()), and the copies write()
// compares against; pickling of the whole; reading chart text from memory.
#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "chart_identity.h"
#include "chart_object.h"
#include "colorimetry_arrays.h"
#include "text_conversion.h"

#include "chartkit/tables/chart_lines.h"
#include "chartkit/tables/table_cells.h"
#include "chartkit/tables/table_text.h"

namespace redavudeva_python {
namespace {

using namespace pybind11::literals;

// Version 2 adds the locations and holds sample ids as an object array.
constexpr int kStateVersion = 2;

const char* const kFieldsDoc =
    "Every field of the table read (tuple of str), in file order and as the file\n"
    "spells them, also those no colour space stands for (SAMPLE_LOC, STDEV_*,\n"
    "an instrument's own fields); empty for a chart built from arrays.";

const char* const kColumnDoc =
    "column(name) -> numpy array\n\n"
    "The cells of field `name` in sample order, as the file has them: a float64\n"
    "array when every cell is a number, else an object array of the cells' text\n"
    "(str) without enclosing double quotes. A field spelled exactly so comes\n"
    "first (Argyll's CMYKcm_c is not CMYKcm_C); otherwise upper and lower case\n"
    "are one. KeyError\n"
    "when the table has no such field (Chart.fields lists them).";

const char* const kColumnsDoc =
    "_columns(names) -> list of numpy arrays\n\n"
    "column() of each of `names`, the table's text read once (to_pandas() uses it).";

const char* const kReadTextDoc =
    "read_text(text, table=None, *, illuminant=None, observer=None) -> Chart\n\n"
    "Read a chart from its text (str, or bytes as a file holds them) as read()\n"
    "reads a file; the chart's path is None. read() takes a file object too.";

// The fields and cells of the table read, in the layer's model (TableCells),
// which cuts a cell only when asked for it.
class SourceCells {
public:
    explicit SourceCells(const ChartObject& chart)
        : lines_(chart.source ? *chart.source : std::string()),
          text_(chartkit::ReadTableText(lines_, 0, lines_.Count() == 0 ? 0 : lines_.Count() - 1,
                                        true)),
          cells_(lines_, text_, 1) {}
    const chartkit::TableCells& Cells() const { return cells_; }

private:
    chartkit::ChartLines lines_;
    chartkit::TableText text_;
    chartkit::TableCells cells_;
};

// The cells of one field as an array: numbers when every cell is one.
py::array ColumnArray(const std::vector<chartkit::TableCell>& column) {
    const bool numbers = std::all_of(column.begin(), column.end(),
                                     [](const chartkit::TableCell& cell) { return cell.number; });
    if (numbers) {
        FloatArray values(static_cast<py::ssize_t>(column.size()));
        for (std::size_t i = 0; i < column.size(); ++i) {
            values.mutable_at(static_cast<py::ssize_t>(i)) = *column[i].number;
        }
        return values;
    }
    std::vector<std::string> texts;
    texts.reserve(column.size());
    for (const auto& cell : column) {
        texts.push_back(cell.text);
    }
    return TextArray(texts);
}

// The cells of the fields `names` (str, as Chart.fields spells them), the
// source read once and each row cut once whatever the number of fields.
py::list Columns(const ChartObject& chart, const py::iterable& names) {
    const SourceCells source(chart);
    const chartkit::TableCells& cells = source.Cells();
    std::vector<std::size_t> fields;
    for (const py::handle name : names) {
        const auto field = cells.FieldIndex(BytesFromText(name, "a field name"));
        if (!field) {
            throw py::key_error("the table has no field " + std::string(py::repr(name)));
        }
        fields.push_back(*field);
    }
    std::vector<std::vector<chartkit::TableCell>> columns(fields.size());
    for (auto& column : columns) {
        column.reserve(cells.RowCount());
    }
    std::vector<chartkit::LineToken> values;
    for (std::size_t row = 0; row < cells.RowCount(); ++row) {
        cells.RowValues(row, values);
        for (std::size_t k = 0; k < fields.size(); ++k) {
            columns[k].push_back(cells.Cell(row, values, fields[k]));
        }
    }
    py::list arrays;
    for (const auto& column : columns) {
        arrays.append(ColumnArray(column));
    }
    return arrays;
}

py::array Column(const ChartObject& chart, const py::object& name) {
    return Columns(chart, py::make_tuple(name))[0].cast<py::array>();
}

py::tuple TableState(const chartkit::TableExtent& t) {
    py::list fields;
    for (const auto& field : t.fields) {
        fields.append(py::bytes(field));
    }
    return py::make_tuple(t.number, t.firstLine, t.lastLine, t.dataLine, t.rowCount,
                          py::bytes(t.identification), t.identificationLine, fields);
}

chartkit::TableExtent TableFromState(const py::tuple& s) {
    chartkit::TableExtent t;
    t.number = s[0].cast<int>();
    t.firstLine = s[1].cast<int>();
    t.lastLine = s[2].cast<int>();
    t.dataLine = s[3].cast<int>();
    t.rowCount = s[4].cast<int>();
    t.identification = s[5].cast<std::string>();
    t.identificationLine = s[6].cast<int>();
    for (const auto field : s[7].cast<py::list>()) {
        t.fields.push_back(field.cast<std::string>());
    }
    return t;
}

py::tuple State(const ChartObject& c) {
    py::list tables;
    for (const auto& table : c.tables) {
        tables.append(TableState(table));
    }
    return py::make_tuple(kStateVersion, c.path, tables, c.table, c.sampleNumbers, c.sampleIds,
                          c.names, c.keywords, c.device, c.fixed, c.ncolor, c.ncolorNames,
                          c.wavelengths, c.spectra, c.derived, c.conditions,
                          c.source ? py::object(py::bytes(*c.source)) : py::object(py::none()),
                          c.asRead, c.spectralScale, c.locations);
}

ChartObject FromState(const py::tuple& s) {
    const int version = s.size() > 0 ? s[0].cast<int>() : 0;
    if (!(version == 1 && s.size() == 19) && !(version == kStateVersion && s.size() == 20)) {
        throw py::value_error("not the state of a Chart of this version of redavudeva");
    }
    ChartObject c;
    c.path = s[1];
    for (const auto table : s[2].cast<py::list>()) {
        c.tables.push_back(TableFromState(table.cast<py::tuple>()));
    }
    c.table = s[3].cast<int>();
    c.sampleNumbers = s[4].cast<py::array_t<std::int64_t>>();
    c.sampleIds = ObjectArray(py::list(s[5]));
    c.names = s[6].cast<py::list>();
    c.keywords = s[7].cast<py::dict>();
    c.device = s[8].cast<std::string>();
    c.fixed = s[9].cast<py::dict>();
    c.ncolor = s[10].cast<FloatArray>();
    c.ncolorNames = s[11].cast<py::list>();
    c.wavelengths = s[12].cast<FloatArray>();
    c.spectra = s[13].cast<FloatArray>();
    c.derived = s[14].cast<py::dict>();
    c.conditions = s[15].cast<py::dict>();
    if (!s[16].is_none()) {
        c.source = std::make_shared<const std::string>(s[16].cast<std::string>());
    }
    c.asRead = s[17].cast<py::dict>();
    c.spectralScale = s[18].cast<double>();
    if (version == kStateVersion) {
        c.locations = s[19].cast<py::list>();
    } else {
        // A version 1 chart kept no locations apart from its names.
        for (std::size_t i = 0; i < c.Size(); ++i) {
            c.locations.append(py::str(""));
        }
        c.asRead["locations"] = c.locations.attr("copy")();
        if (c.asRead.contains("sample_ids")) {
            c.asRead["sample_ids"] = ObjectArray(py::list(c.asRead["sample_ids"]));
        }
    }
    CheckShapes(c);
    return c;
}

// The text's bytes: str as UTF-8 (lone surrogates back to their bytes), bytes as they are.
std::string TextBytes(const py::object& text) {
    if (PyBytes_Check(text.ptr()) || PyByteArray_Check(text.ptr())) {
        return py::module_::import("builtins").attr("bytes")(text).cast<std::string>();
    }
    if (PyUnicode_Check(text.ptr())) {
        return BytesFromText(text, "the chart text");
    }
    throw py::type_error("chart text must be str or bytes");
}

} // namespace

void KeepAsRead(ChartObject& chart) {
    // Arrays are copied; lists and dicts only one level down, since the texts
    // they hold cannot change.
    const auto array = [](const py::array& values) { return values.attr("copy")(); };
    py::dict copies;
    for (const FixedSpace& space : kFixedSpaces) {
        copies[space.key] = array(chart.fixed[space.key].cast<py::array>());
    }
    copies["ncolor"] = array(chart.ncolor);
    copies["ncolor_names"] = chart.ncolorNames.attr("copy")();
    copies["wavelengths"] = array(chart.wavelengths);
    copies["spectra"] = array(chart.spectra);
    copies["sample_ids"] = array(chart.sampleIds);
    copies["names"] = chart.names.attr("copy")();
    copies["locations"] = chart.locations.attr("copy")();
    copies["keywords"] = chart.keywords.attr("copy")();
    chart.asRead = copies;
}

chartkit::TableFile SourceTable(const ChartObject& chart) {
    if (!chart.source) {
        chartkit::TableFile table;
        return table;
    }
    return chartkit::TableFileFromText(*chart.source);
}

void RegisterChartState(py::class_<ChartObject>& chart, py::module_& module) {
    chart.def(py::pickle(&State, &FromState));
    chart.def_property_readonly(
        "fields",
        [](const ChartObject& c) {
            py::list fields;
            const SourceCells source(c);
            for (const auto& field : source.Cells().Fields()) {
                fields.append(TextFromBytes(field.name));
            }
            return py::tuple(fields);
        },
        kFieldsDoc);
    chart.def("column", &Column, kColumnDoc, "name"_a);
    chart.def("_columns", &Columns, kColumnsDoc, "names"_a);
    module.def(
        "read_text",
        [](const py::object& text, const py::object& table, const py::object& illuminant,
           const py::object& observer) {
            const int number = table.is_none() ? 0 : table.cast<int>();
            if (!table.is_none() && number < 1) {
                throw py::value_error("table is a table number from 1, not " +
                                      std::to_string(number));
            }
            return ReadChartText(TextBytes(text), "<text>", number,
                                 ChoiceArgument(illuminant, observer));
        },
        kReadTextDoc, "text"_a, "table"_a = py::none(), py::kw_only(), "illuminant"_a = py::none(),
        "observer"_a = py::none());
}

} // namespace redavudeva_python
