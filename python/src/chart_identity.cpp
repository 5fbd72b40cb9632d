/*
 * Turns a chart's sample ids, names and locations into Python values and checks values given back
 * for them. PutLabels and PutArgyllChannels fill a ChartObject from a read chartkit::Chart: names
 * and locations come from the SAMPLE_NAME and SAMPLE_LOC cells, and device channels come from
 * Argyll-style fields when the file has no CMYK_C or RGB_R field and no n-colour names are set
 * yet. ObjectArray, TextArray and NumbersAsIds build the NumPy object arrays that ids live in. The
 * property setters in RegisterIdentity pass every assigned value through TextsArgument, and
 * RefuseRepeatedIds refuses ids that share a key.
 */
#include "chart_identity.h"

#include <algorithm>
#include <numeric>

#include "text_conversion.h"

#include "chartkit/model/device_channels.h"
#include "chartkit/model/device_space.h"
#include "chartkit/pairing/patch_identity.h"
#include "chartkit/pairing/patch_pairing.h"

namespace redavudeva_python {
namespace {

using namespace pybind11::literals;

const char* const kSampleIdsDoc =
    "The sample id of each patch as text (NumPy object array of str), without\n"
    "the double quotes a file may put around it: ids such as \"A01\" stay as\n"
    "they are, numbers keep the digits the file has (\"007\"). When the file has\n"
    "no SAMPLE_ID field, and for a chart built from arrays, the sample numbers\n"
    "as text (\"1\", \"2\" ...), which is what write() writes. Settable with one\n"
    "id per patch of any length (str, or whole numbers written in decimal), and\n"
    "changeable in place; write() refuses ids that name a patch twice.\n"
    "int(...) or .astype(int) turns numeric ids into numbers.";

const char* const kNamesDoc =
    "Sample names (list of str) from SAMPLE_NAME, without the double quotes a\n"
    "file may put around them; empty strings where the file has none (the\n"
    "locations of SAMPLE_LOC are Chart.locations). Settable with one str per\n"
    "patch; write() writes them as SAMPLE_NAME.";

const char* const kLocationsDoc =
    "Where each patch stands on the printed sheet (list of str), from\n"
    "SAMPLE_LOC (\"A1\" ...); empty strings where the file has none. Settable\n"
    "with one str per patch; write() writes them as SAMPLE_LOC.";

// Gives exactly `count` texts, one per patch: resize pads with empty strings when the field is
// absent or its column is shorter, and drops any extra cells.
std::vector<std::string> LabelTexts(const chartkit::TableCells& cells, const char* field,
                                    std::size_t count) {
    std::vector<std::string> texts;
    if (const auto index = cells.FieldIndex(field)) {
        for (chartkit::TableCell& cell : cells.Column(*index)) {
            texts.push_back(std::move(cell.text));
        }
    }
    texts.resize(count);
    return texts;
}

// The list is created at full size, so each slot is set by index; each text becomes a str through
// TextFromBytes.
py::list TextList(const std::vector<std::string>& texts) {
    py::list list(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        list[i] = TextFromBytes(texts[i]);
    }
    return list;
}

} // namespace

// An object array from numpy.empty already holds a reference in every slot, so each old reference
// is dropped after the new one is stored; release() hands the item's new reference over to the
// array.
py::array ObjectArray(const py::list& items) {
    py::array array = py::module_::import("numpy").attr("empty")(items.size(), "dtype"_a = "O");
    auto** slots = static_cast<PyObject**>(array.mutable_data());
    for (std::size_t i = 0; i < items.size(); ++i) {
        PyObject* before = slots[i];
        slots[i] = py::object(items[i]).release().ptr();
        Py_XDECREF(before);
    }
    return array;
}

py::array TextArray(const std::vector<std::string>& texts) {
    return ObjectArray(TextList(texts));
}

// Ids 1 to count as text; for example, count 3 gives "1", "2", "3".
py::array NumbersAsIds(std::size_t count) {
    std::vector<std::string> numbers(count);
    for (std::size_t i = 0; i < count; ++i) {
        numbers[i] = std::to_string(i + 1);
    }
    return TextArray(numbers);
}

void PutLabels(const chartkit::Chart& chart, ChartObject& out) {
    const chartkit::TableCells cells = chart.Cells();
    // Both lists always get out.Size() entries, even when the file has neither field.
    out.names = TextList(LabelTexts(cells, "SAMPLE_NAME", out.Size()));
    out.locations = TextList(LabelTexts(cells, "SAMPLE_LOC", out.Size()));
}

void PutArgyllChannels(const chartkit::Chart& chart, ChartObject& out) {
    // Returns when n-colour channels are already set or when the file names its device values in
    // CMYK_C or RGB_R fields.
    if (!out.ncolorNames.empty() || chart.FileHasField("CMYK_C") || chart.FileHasField("RGB_R")) {
        return;
    }
    const chartkit::TableCells cells = chart.Cells();
    const chartkit::ArgyllDevice device = chartkit::FindArgyllDevice(cells);
    if (!device.Found()) {
        return;
    }
    const auto values = chartkit::ArgyllDeviceValues(cells, device);
    const std::size_t count = out.Size();
    const std::size_t channels = device.names.size();
    // The array starts as NaN and each row pointer moves on by the channel count, so rows past the
    // end of `values` stay NaN.
    out.ncolor = NanArray(count, channels);
    double* row = out.ncolor.mutable_data();
    for (std::size_t i = 0; i < count && i < values.size(); ++i, row += channels) {
        std::copy(values[i].begin(), values[i].end(), row);
    }
    for (const std::string& name : device.names) {
        out.ncolorNames.append(TextFromBytes(name));
    }
    out.device = chartkit::DescribeDevice(chart).name;
}

// A single str or bytes would iterate as characters, so it is refused outright. Each str is kept
// as given once BytesFromText shows it can be written. When `numbers` is true, whole numbers
// (bools excluded) become decimal text, so 7 becomes "7". kAnyCount skips the length check.
py::list TextsArgument(const py::handle& value, const char* name, std::size_t count, bool numbers) {
    if (PyUnicode_Check(value.ptr()) || PyBytes_Check(value.ptr())) {
        throw py::type_error(std::string(name) + " takes one text per patch, not a single text");
    }
    py::list texts;
    const py::object integral = py::module_::import("numbers").attr("Integral");
    for (const auto item : py::iterable(py::reinterpret_borrow<py::object>(value))) {
        if (PyUnicode_Check(item.ptr())) {
            BytesFromText(item, name); // a str that cannot be written raises here
            texts.append(item);
        } else if (numbers && !PyBool_Check(item.ptr()) && py::isinstance(item, integral)) {
            texts.append(py::str(py::int_(py::reinterpret_borrow<py::object>(item))));
        } else {
            throw py::type_error(std::string(name) + " holds texts" +
                                 (numbers ? " or whole numbers" : "") + ", not " +
                                 std::string(py::str(py::type::of(item).attr("__name__"))));
        }
    }
    if (count != kAnyCount && texts.size() != count) {
        throw py::value_error(std::string(name) + " needs one entry per patch: " +
                              std::to_string(count) + ", not " + std::to_string(texts.size()));
    }
    return texts;
}

void RefuseRepeatedIds(const std::vector<std::string>& ids, const std::string& identification) {
    std::vector<std::string> keys;
    std::vector<bool> padding;
    // Only CTI1 and CTI2 charts mark an id whose key is "0" as padding for RepeatedKeys; other
    // identifications mark none.
    const bool profilingTarget = identification == "CTI1" || identification == "CTI2";
    for (const std::string& id : ids) {
        // Ids are compared by SampleIdKey rather than as spelled, so two spellings with one key
        // count as a repeat.
        keys.push_back(chartkit::SampleIdKey(id));
        padding.push_back(profilingTarget && keys.back() == "0");
    }
    const auto repeats = chartkit::RepeatedKeys(keys, ids, padding);
    if (!repeats.empty()) {
        throw py::value_error(chartkit::RepeatedText(repeats, "sample id", "the chart") +
                              "; each id must name one patch, since charts are paired by them");
    }
}

// The getters return the stored objects themselves, so in-place edits persist. Each setter checks
// the length against c.Size(). Only sample_ids takes whole numbers and is kept as an object array;
// names and locations are kept as lists.
void RegisterIdentity(py::class_<ChartObject>& chart) {
    chart.def_property(
        "sample_ids", [](const ChartObject& c) { return c.sampleIds; },
        [](ChartObject& c, const py::object& value) {
            c.sampleIds = ObjectArray(TextsArgument(value, "sample_ids", c.Size(), true));
        },
        kSampleIdsDoc);
    chart.def_property(
        "names", [](const ChartObject& c) { return c.names; },
        [](ChartObject& c, const py::object& value) {
            c.names = TextsArgument(value, "names", c.Size(), false);
        },
        kNamesDoc);
    chart.def_property(
        "locations", [](const ChartObject& c) { return c.locations; },
        [](ChartObject& c, const py::object& value) {
            c.locations = TextsArgument(value, "locations", c.Size(), false);
        },
        kLocationsDoc);
}

} // namespace redavudeva_python
