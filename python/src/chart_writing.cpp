// A chart written as a chart file: the table it was read from (or a new one
// for a chart built from arrays) with what the caller changed put back by
// chartkit's write-back, so that ids, names, extra columns, keywords and the
// digits of every value left alone stay as read.
#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <redavudeva/redavudeva.h>

#include "chart_identity.h"
#include "chart_object.h"
#include "text_conversion.h"

#include "chartkit/model/device_channels.h"
#include "chartkit/output/output_file.h"
#include "chartkit/output/pending_output.h"
#include "chartkit/tables/chart_lines.h"
#include "chartkit/tables/chart_tables.h"
#include "chartkit/text/utf8_text.h"
#include "chartkit/writing/write_back.h"

namespace redavudeva_python {
namespace {

using namespace pybind11::literals;
using KeywordList = std::vector<std::pair<std::string, std::string>>;

// Put looks every space up with `decimals_.at()`, and each key it passes (cmyk, rgb, xyz, lab,
// density, ncolor, spectra) is listed here; a dict key outside this list is refused by Decimals.
const char* const kSpaceKeys[] = {"cmyk", "rgb", "xyz", "lab", "density", "ncolor", "spectra"};

// Decimals per space from write()'s precision argument; -1 where not given.
std::map<std::string, int> Decimals(const py::object& precision) {
    // Each space starts at -1, so a dict naming only some spaces leaves the others at -1; for
    // example {"lab": 2} gives lab 2 and the six other spaces -1.
    std::map<std::string, int> decimals;
    for (const char* key : kSpaceKeys) {
        decimals[key] = -1;
    }
    // In Python, bool is a subclass of int, so without the second test True would pass as 1. The
    // accepted range is 0 to 20 inclusive.
    const auto checked = [](const py::handle& value, const std::string& key) {
        if (!py::isinstance<py::int_>(value) || py::isinstance<py::bool_>(value)) {
            throw py::type_error("precision of " + key + " must be an int");
        }
        const long long places = value.cast<long long>();
        if (places < 0 || places > 20) {
            throw py::value_error("precision of " + key + " is 0 to 20 decimals, not " +
                                  std::to_string(places));
        }
        return static_cast<int>(places);
    };
    if (precision.is_none()) {
        return decimals;
    }
    if (py::isinstance<py::dict>(precision)) {
        for (const auto item : py::dict(precision)) {
            // Keys go through `py::str`, so a non-text key such as 5 is compared as "5" and
            // refused.
            const std::string key = py::str(item.first);
            if (decimals.count(key) == 0) {
                throw py::value_error("precision names \"" + key +
                                      "\", which is none of cmyk, rgb, xyz, lab, density, "
                                      "ncolor and spectra");
            }
            decimals[key] = checked(item.second, key);
        }
        return decimals;
    }
    // Anything else besides None must be one int, and it applies to every space; precision=3 sets
    // all seven to 3, while a float or a list fails the int check.
    const int places = checked(precision, "every space");
    for (auto& entry : decimals) {
        entry.second = places;
    }
    return decimals;
}

std::vector<std::string> Texts(const py::handle& items, const char* what) {
    std::vector<std::string> texts;
    // Each item goes through `py::str` first, so non-text items such as ints are written as their
    // str text. `what` is passed on to BytesFromText.
    for (const auto item : py::reinterpret_borrow<py::iterable>(items)) {
        texts.push_back(BytesFromText(py::str(item), what));
    }
    return texts;
}

KeywordList Keywords(const py::handle& dict) {
    KeywordList keywords;
    for (const auto item : py::reinterpret_borrow<py::dict>(dict)) {
        const py::handle value = item.second;
        // Names always go through BytesFromText. A str value does too, and any other value is
        // written as its str form, so 5 becomes "5". The order follows the dict's iteration order.
        keywords.emplace_back(BytesFromText(item.first, "a keyword name"),
                              PyUnicode_Check(value.ptr()) ? BytesFromText(value, "a keyword value")
                                                           : std::string(py::str(value)));
    }
    return keywords;
}

// The field of the sample ids: SAMPLE_ID or a spelling of it an instrument's
// software writes (SampleID, Sample_ID ...).
std::string IdField(const chartkit::TableFile& table) {
    for (const std::string& field : table.fields) {
        std::string compact;
        // The field is upper-cased and '_' and '-' are dropped, so "Sample-ID", "sample_id" and
        // "SampleID" all compact to SAMPLEID. The first matching field wins, and a table without
        // one (a built chart's empty table) gets SAMPLE_ID.
        for (const char c : chartkit::UpperAscii(field)) {
            if (c != '_' && c != '-') {
                compact += c;
            }
        }
        if (compact == "SAMPLEID") {
            return field;
        }
    }
    return "SAMPLE_ID";
}

// Columns `first` ... of a (patches, n) array, as a C-ordered copy.
FloatArray Columns(const FloatArray& values, py::ssize_t first, py::ssize_t count) {
    // `[:, first:first+count]` keeps every row but gives a strided view; ascontiguousarray copies
    // it so `data()` reads as rows of `count` values. For example, first 3 and count 1 on a (N, 4)
    // density give the (N, 1) D_VIS column.
    py::object slice = values[py::make_tuple(py::slice(py::none(), py::none(), py::none()),
                                             py::slice(first, first + count, 1))];
    return py::module_::import("numpy").attr("ascontiguousarray")(slice).cast<FloatArray>();
}

// Construct it, then call Text once: Text fills `table_` and `any_` as it goes, so a second call
// would work on the already changed table.
class TableWriter {
public:
    // A chart without a source is built and gets one empty row per patch. A read chart's table
    // must have exactly one row per patch, because every space is put back row by row.
    TableWriter(const ChartObject& chart, const py::object& precision)
        : chart_(chart), built_(!chart.source), decimals_(Decimals(precision)),
          table_(SourceTable(chart)) {
        if (built_) {
            table_.rows.assign(chart.Size(), {});
        } else if (table_.rows.size() != chart.Size()) {
            throw py::value_error("the chart holds " + std::to_string(chart.Size()) +
                                  " patches but its table " + std::to_string(table_.rows.size()) +
                                  " rows");
        }
    }

    std::string Text() {
        // No column carries sample numbers, so they must be exactly 1 ... N; [1, 2, 4] fails at
        // sample 3, which is numbered 4.
        const auto numbers = chart_.sampleNumbers.unchecked<1>();
        for (py::ssize_t i = 0; i < numbers.shape(0); ++i) {
            if (numbers(i) != i + 1) {
                throw py::value_error("sample_numbers are the patches' positions 1 ... N and "
                                      "cannot be written otherwise; sample " +
                                      std::to_string(i + 1) + " is numbered " +
                                      std::to_string(numbers(i)) + " (sample_ids are written)");
            }
        }
        PutIds();
        PutLabels(chart_.names, "names", "SAMPLE_NAME", "the name");
        PutLabels(chart_.locations, "locations", "SAMPLE_LOC", "the location");
        const std::pair<const char*, std::vector<std::string>> fixed[] = {
            {"cmyk", {"CMYK_C", "CMYK_M", "CMYK_Y", "CMYK_K"}},
            {"rgb", {"RGB_R", "RGB_G", "RGB_B"}},
            {"xyz", {"XYZ_X", "XYZ_Y", "XYZ_Z"}},
            {"lab", {"LAB_L", "LAB_A", "LAB_B"}}};
        // The condition check comes before Put, so a refused space throws before its columns are
        // touched. The table is a copy, and the exception leaves the file unwritten.
        for (const auto& [key, fields] : fixed) {
            RefuseOtherCondition(key, fields.front());
            Put(key, fields, chart_.Fixed(key), AsRead(key));
        }
        // The reader takes D_VIS only beside the three filter densities.
        const FloatArray density = chart_.Fixed("density");
        const py::object readDensity = AsRead("density");
        // The as-read density is cut into the same columns as the current one, so each Put
        // compares like with like. None stays None, meaning nothing was read.
        const auto part = [&readDensity](py::ssize_t first, py::ssize_t count) {
            return readDensity.is_none()
                       ? py::object(py::none())
                       : py::object(Columns(readDensity.cast<FloatArray>(), first, count));
        };
        Put("density", {"D_RED", "D_GREEN", "D_BLUE"}, Columns(density, 0, 3), part(0, 3));
        Put("density", {"D_VIS"}, Columns(density, 3, 1), part(3, 1));
        PutChannels();
        PutSpectra();
        PutKeywords();
        // Only Put sets `any_`, and it is only tested for a built chart, which must have gained at
        // least one value column; a read chart is never refused here.
        if (built_ && !any_) {
            throw py::value_error("the chart carries no values to write (cmyk, rgb, xyz, lab, "
                                  "density, ncolor or spectra)");
        }
        return chartkit::TableFileText(table_);
    }

private:
    py::object AsRead(const char* key) const {
        // A key missing from asRead gives None, which Put and the other steps treat as "nothing
        // read".
        return chart_.asRead.contains(key) ? py::object(chart_.asRead[key])
                                           : py::object(py::none());
    }

    void Put(const std::string& key, const std::vector<std::string>& fields, const FloatArray& now,
             const py::object& asRead, double scale = 1.0) {
        // The cast array is held in `read` for the whole call because `values.asRead` points into
        // its buffer. A read chart counts as carrying values when its table has the space's first
        // field, even if PutSpace adds nothing.
        const FloatArray read = asRead.is_none() ? FloatArray() : asRead.cast<FloatArray>();
        const std::size_t before = table_.fields.size();
        chartkit::SpaceValues values;
        values.name = key;
        values.fields = fields;
        values.now = now.data();
        values.asRead = asRead.is_none() ? nullptr : read.data();
        values.decimals = decimals_.at(key);
        values.scale = scale;
        chartkit::PutSpace(table_, values);
        // `any_` becomes true when PutSpace added columns, or, for a read chart, when the table
        // already has this space's first field.
        any_ = any_ || table_.fields.size() > before ||
               (!built_ && table_.FieldIndex(fields.front()) >= 0);
    }

    // XYZ and L*a*b* read under another condition than the header states are
    // derived from the spectra although the file has its own columns; edited,
    // they would be written into columns of the stated condition.
    void RefuseOtherCondition(const char* key, const std::string& field) const {
        const py::object read = AsRead(key);
        // Nothing is checked for a built chart, a space not read, a file without the column, or a
        // space with no derived patch.
        if (built_ || read.is_none() || table_.FieldIndex(field) < 0 ||
            !chart_.derived[key].attr("any")().cast<bool>()) {
            return;
        }
        // NaN counts as equal to NaN here, so an unedited derived space passes and only changed
        // values are refused.
        const py::object same = py::module_::import("numpy").attr("array_equal")(
            chart_.Fixed(key), read, "equal_nan"_a = true);
        if (!same.cast<bool>()) {
            throw py::value_error(std::string(key) +
                                  " was derived under another condition than the file's own " +
                                  field +
                                  " ... columns state, so its changes cannot be written there; "
                                  "read the chart without illuminant and observer to edit them");
        }
    }

    void PutIds() {
        const std::vector<std::string> ids = Texts(chart_.sampleIds, "every sample id");
        const std::vector<std::string> read =
            built_ ? std::vector<std::string>() : Texts(AsRead("sample_ids"), "a sample id");
        // Repeats are only looked for when the ids changed, so a read file whose own ids repeat is
        // still written back unchanged. A built chart compares against an empty list, so its ids
        // are always checked.
        if (ids != read) {
            RefuseRepeatedIds(ids, table_.identification);
        }
        chartkit::PutTextColumn(table_, IdField(table_), "the sample id", ids, read, true, false);
    }

    // Names as SAMPLE_NAME, locations as SAMPLE_LOC; a built chart gets the
    // column only when some patch has a text.
    void PutLabels(const py::list& now, const char* key, const char* field, const char* what) {
        const std::vector<std::string> texts = Texts(now, what);
        // This returns only for a built chart; a read chart always goes on to PutTextColumn. A
        // read chart without this key read compares against an empty list.
        if (built_ && std::all_of(texts.begin(), texts.end(),
                                  [](const std::string& text) { return text.empty(); })) {
            return;
        }
        const py::object asRead = AsRead(key);
        const std::vector<std::string> read =
            built_ || asRead.is_none() ? std::vector<std::string>() : Texts(asRead, what);
        chartkit::PutTextColumn(table_, field, what, texts, read, false, true);
    }

    void PutChannels() {
        const std::vector<std::string> names = Texts(chart_.ncolorNames, "a channel name");
        // Without channel names the ncolor values are not written at all.
        if (names.empty()) {
            return;
        }
        // A read chart must keep exactly the names it was read with, in the same order.
        if (!built_ && names != Texts(AsRead("ncolor_names"), "a channel name")) {
            throw py::value_error("the n-colour channels of a read chart cannot be renamed "
                                  "(their columns stay the file's); Chart.from_arrays makes a "
                                  "chart with new channel names");
        }
        // Argyll's device columns (CMYKOG_C ...) read back as channels by their names.
        if (!chartkit::IsArgyllDevice(names)) {
            chartkit::CheckChannelNames(names);
        }
        Put("ncolor", names, chart_.ncolor, AsRead("ncolor"));
    }

    void PutSpectra() {
        if (chart_.wavelengths.size() == 0) {
            return;
        }
        // Without wavelengths the spectra are skipped.
        std::vector<double> nm(chart_.wavelengths.data(),
                               chart_.wavelengths.data() + chart_.wavelengths.size());
        if (!built_) {
            const FloatArray read = AsRead("wavelengths").cast<FloatArray>();
            // The as-read wavelengths are compared element by element as doubles, so any change,
            // including a reordering, is refused. A built chart's spectra are written unscaled,
            // and a read chart's use its `spectralScale`.
            if (std::vector<double>(read.data(), read.data() + read.size()) != nm) {
                throw py::value_error("the wavelengths of a read chart cannot be changed (its "
                                      "spectral columns stay the file's); Chart.from_arrays "
                                      "makes a chart of other wavelengths");
            }
        }
        Put("spectra", chartkit::SpectralFieldsFor(table_, nm), chart_.spectra, AsRead("spectra"),
            built_ ? 1.0 : chart_.spectralScale);
    }

    void PutKeywords() {
        // A built chart compares its keywords against an empty list.
        chartkit::PutKeywords(table_, Keywords(chart_.keywords),
                              built_ ? KeywordList() : Keywords(AsRead("keywords")));
    }

    const ChartObject& chart_;
    bool built_;
    std::map<std::string, int> decimals_;
    chartkit::TableFile table_;
    bool any_ = false;
};

// The written text read back as read() reads it, with the chart's patch
// count; ChartError otherwise. (The library's own reader would refuse a table
// whose fields differ only in case, such as Argyll's CMYKcm_c beside
// CMYKcm_C, which read() reads.)
void RequireReadBack(const std::string& text, const std::string& utf8Path, std::size_t patches) {
    const std::string problem = "the written chart does not read back";
    std::size_t count = 0;
    // The text is loaded as if read from `utf8Path`, taking table 1, and its patch count must
    // equal the chart's. Only ChartError is caught and re-raised with the explanation; other
    // exceptions pass through unchanged.
    try {
        const chartkit::LoadedTable table =
            chartkit::LoadTable(chartkit::ChartFile::FromText(utf8Path, text), 1);
        count = static_cast<std::size_t>(table.Chart().GetPatchCount());
    } catch (const chartkit::ChartError& error) {
        throw chartkit::ChartError(problem + ": " + error.what() + "; nothing was written");
    }
    if (count != patches) {
        throw chartkit::ChartError(problem + ": it reads back with " + std::to_string(count) +
                                   " patches, not " + std::to_string(patches) +
                                   "; nothing was written");
    }
}

} // namespace

void WriteChart(const ChartObject& chart, const std::string& utf8Path,
                const py::object& precision) {
    // The text is built while the GIL is held, because TableWriter reads Python objects. `patches`
    // is copied out beforehand so that the callback run without the GIL uses only C++ values.
    CheckShapes(chart);
    if (chart.Size() == 0) {
        throw py::value_error("the chart has no patches to write");
    }
    std::string text;
    try {
        text = TableWriter(chart, precision).Text();
    } catch (const chartkit::WriteBackRefusal& refusal) {
        throw py::value_error(refusal.what());
    }
    const std::size_t patches = chart.Size();
    {
        py::gil_scoped_release unlocked;
        // Within the callback the text is set before the read-back check, and an exception from
        // RequireReadBack leaves the callback with that ChartError.
        chartkit::WriteOutputFile(utf8Path, chartkit::DefaultFailureText(utf8Path),
                                  [&](chartkit::PendingOutput& pending) {
                                      pending.SetText(text);
                                      RequireReadBack(text, utf8Path, patches);
                                      return 0;
                                  });
    }
    // The warning comes after a successful write. For example, with three tables it says "the
    // other 2 tables are not written", and it names the path or "the text read".
    if (chart.tables.size() > 1) {
        // A chart holds one table of its file; the others are not written.
        const std::size_t others = chart.tables.size() - 1;
        py::module_::import("warnings")
            .attr("warn")(TextFromBytes(chartkit::RepairUtf8(utf8Path) + " holds table " +
                                        std::to_string(chart.table) + " of " +
                                        (chart.path.is_none() ? std::string("the text read")
                                                              : std::string(py::str(chart.path))) +
                                        " alone; the other " + std::to_string(others) +
                                        (others == 1 ? " table is" : " tables are") +
                                        " not written (a Chart holds one table)"),
                          py::handle(PyExc_UserWarning), 2);
    }
}

} // namespace redavudeva_python
