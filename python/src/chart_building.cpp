// A chart built from arrays, and the shape rules every chart keeps.
#include <cmath>
#include <string>

#include "chart_identity.h"
#include "chart_object.h"
#include "text_conversion.h"

#include "chartkit/keywords/keyword_names.h"
#include "chartkit/model/device_channels.h"

namespace redavudeva_python {
namespace {

using namespace pybind11::literals;

// Renders a shape the way Python prints a tuple: a 1-D array of 3 gives "(3,)", a 3×4 array gives
// "(3, 4)".
std::string ShapeText(const py::array& array) {
    std::string text = "(";
    for (py::ssize_t d = 0; d < array.ndim(); ++d) {
        text += (d > 0 ? ", " : "") + std::to_string(array.shape(d));
    }
    return text + (array.ndim() == 1 ? ",)" : ")");
}

// The argument as a new C-ordered float64 array (a copy, so that the chart
// does not share memory with the caller's array).
FloatArray FloatCopy(const py::object& value, const char* name, py::ssize_t dimensions) {
    py::object array;
    // numpy's own conversion errors (ragged lists, strings) are replaced by a TypeError naming the
    // argument.
    try {
        array = py::module_::import("numpy").attr("array")(value, "dtype"_a = "float64",
                                                           "copy"_a = true, "order"_a = "C");
    } catch (const py::error_already_set&) {
        throw py::type_error(std::string(name) + " must be an array of numbers");
    }
    FloatArray result = array.cast<FloatArray>();
    // The dimension check runs on the converted array, so a flat list passed where rows are
    // expected reports e.g. "must have 2 dimensions, not shape (5,)".
    if (result.ndim() != dimensions) {
        throw py::value_error(std::string(name) + " must have " + std::to_string(dimensions) +
                              (dimensions == 1 ? " dimension" : " dimensions") + ", not shape " +
                              ShapeText(result));
    }
    return result;
}

// The patch count the arguments agree on so far (-1 before the first).
void AgreeOnCount(py::ssize_t rows, const char* name, py::ssize_t& count, std::string& first) {
    // The first argument seen fixes the count and is remembered by name, so a later mismatch reads
    // "rgb has 4 patches but sample_ids has 5".
    if (count < 0) {
        count = rows;
        first = name;
    } else if (rows != count) {
        throw py::value_error(std::string(name) + " has " + std::to_string(rows) + " patches but " +
                              first + " has " + std::to_string(count));
    }
}

void CheckRows(const py::handle& array, const char* name, std::size_t patches,
               py::ssize_t channels) {
    const auto values = py::reinterpret_borrow<py::object>(array).cast<py::array>();
    // A negative `channels` skips the width test and prints "n" in the message, while the row
    // count and two dimensions are still required.
    if (values.ndim() != 2 || values.shape(0) != static_cast<py::ssize_t>(patches) ||
        (channels >= 0 && values.shape(1) != channels)) {
        throw py::value_error(std::string(name) + " must have shape (" + std::to_string(patches) +
                              ", " + (channels >= 0 ? std::to_string(channels) : "n") + "), not " +
                              ShapeText(values));
    }
}

py::dict KeywordsInFileForm(const py::object& keywords) {
    py::dict out;
    if (keywords.is_none()) {
        return out;
    }
    for (const auto item : py::dict(keywords)) {
        const std::string key = BytesFromText(item.first, "a keyword name");
        if (!chartkit::IsValidKeywordName(key)) {
            throw py::value_error("keyword \"" + key +
                                  "\" is not a keyword name (letters, digits and underscores, "
                                  "beginning with a letter)");
        }
        const py::handle raw = item.second;
        // Non-str values are turned to text with py::str; only str values go through
        // BytesFromText.
        const std::string value = PyUnicode_Check(raw.ptr()) ? BytesFromText(raw, "a keyword value")
                                                             : std::string(py::str(raw));
        bool ok = false;
        // KeywordValueText gives the form the value takes in a file; `ok` false means it holds
        // line breaks or inner double quotes.
        const std::string text = chartkit::KeywordValueText(value, ok);
        if (!ok) {
            throw py::value_error("the value of keyword " + key +
                                  " cannot be written (line breaks, or double quotes inside)");
        }
        // The entry is keyed by the caller's original key object, holding the file-form text
        // converted back to str.
        out[item.first] = TextFromBytes(text);
    }
    return out;
}

// The channel names given, or "6CLR_1" ... for `chart.ncolor`'s channels;
// from ten channels on the numbers are padded ("12CLR_01"), since the reader
// orders channels by name.
void PutChannelNames(const py::object& given, ChartObject& chart) {
    if (!given.is_none()) {
        // Each given name is only checked to be convertible text; the original object is appended,
        // not the converted bytes.
        for (const auto name : py::iterable(given)) {
            BytesFromText(name, "every n-colour channel name");
            chart.ncolorNames.append(name);
        }
        return;
    }
    // Reads the column count of `chart.ncolor`, so ncolor must be in place before this runs. For
    // 12 channels the width is 2 and the names run "12CLR_01" … "12CLR_12"; for 6 channels they
    // are "6CLR_1" … "6CLR_6".
    const auto channels = static_cast<std::size_t>(chart.ncolor.shape(1));
    const std::size_t width = std::to_string(channels).size();
    for (std::size_t c = 0; c < channels; ++c) {
        const std::string number = std::to_string(c + 1);
        chart.ncolorNames.append(std::to_string(channels) + "CLR_" +
                                 std::string(width - number.size(), '0') + number);
    }
}

// The device a built chart's values name: Argyll's representation of its
// channel names ("CMYKOG", "grey" of GRAY_K), n-colour, RGB, CMYK or L*a*b*.
std::string DeviceOf(const ChartObject& chart, const py::dict& fixed) {
    std::vector<std::string> names;
    for (const auto name : chart.ncolorNames) {
        names.push_back(BytesFromText(name, "an n-colour channel name"));
    }
    if (chartkit::IsArgyllDevice(names)) {
        const std::string& name = names.front();
        // A GRAY_ name gives "grey"; otherwise the text before the last underscore is used, so
        // "CMYKOG_C" gives "CMYKOG".
        return name.rfind("GRAY_", 0) == 0 ? "grey" : name.substr(0, name.rfind('_'));
    }
    // N-colour names win over the fixed spaces, which are tried in the order RGB, CMYK, L*a*b*.
    return !names.empty()           ? "n-colour"
           : fixed.contains("rgb")  ? "RGB"
           : fixed.contains("cmyk") ? "CMYK"
           : fixed.contains("lab")  ? "L*a*b*"
                                    : "none";
}

} // namespace

ChartObject ChartFromArrays(py::object sampleIds, py::object names, py::object locations,
                            py::object cmyk, py::object rgb, py::object xyz, py::object lab,
                            py::object ncolor, py::object ncolorNames, py::object spectra,
                            py::object wavelengths, py::object keywords) {
    py::ssize_t count = -1;
    std::string first;
    // Lists of texts take part in the count agreement only when given; a None list adds no
    // constraint.
    const auto texts = [&](const py::object& given, const char* name, bool numbers) {
        if (given.is_none()) {
            return py::list();
        }
        const py::list checked = TextsArgument(given, name, kAnyCount, numbers);
        AgreeOnCount(static_cast<py::ssize_t>(checked.size()), name, count, first);
        return checked;
    };
    const py::list idList = texts(sampleIds, "sample_ids", true);
    const py::list nameList = texts(names, "names", false);
    const py::list locationList = texts(locations, "locations", false);
    const py::object given[] = {cmyk, rgb, xyz, lab};
    py::dict fixed;
    // given[s] is paired with kFixedSpaces[s] by position, so the order of `given` must match the
    // order of kFixedSpaces.
    for (std::size_t s = 0; s < 4; ++s) {
        if (!given[s].is_none()) {
            const FixedSpace& space = kFixedSpaces[s];
            FloatArray values = FloatCopy(given[s], space.key, 2);
            AgreeOnCount(values.shape(0), space.key, count, first);
            // AgreeOnCount has just set or checked `count` against this array's rows, so CheckRows
            // here mainly enforces the space's channel width.
            CheckRows(values, space.key, static_cast<std::size_t>(count),
                      static_cast<py::ssize_t>(space.channels));
            fixed[space.key] = values;
        }
    }
    FloatArray ncolorValues;
    if (!ncolor.is_none()) {
        ncolorValues = FloatCopy(ncolor, "ncolor", 2);
        // The ncolor column count is not checked here; CheckShapes later requires it to equal the
        // number of channel names.
        AgreeOnCount(ncolorValues.shape(0), "ncolor", count, first);
    } else if (!ncolorNames.is_none()) {
        throw py::value_error("ncolor_names given without ncolor");
    }
    FloatArray spectraValues;
    if (!spectra.is_none()) {
        spectraValues = FloatCopy(spectra, "spectra", 2);
        AgreeOnCount(spectraValues.shape(0), "spectra", count, first);
        // Spectra and wavelengths must come together; their column count against the wavelength
        // count is checked only in CheckShapes.
        if (wavelengths.is_none()) {
            throw py::value_error("spectra need their wavelengths");
        }
    } else if (!wavelengths.is_none()) {
        throw py::value_error("wavelengths given without spectra");
    }

    ChartObject chart;
    // With no argument given, count stays -1 and the chart has zero patches.
    const auto patches = static_cast<std::size_t>(count < 0 ? 0 : count);
    chart.sampleNumbers = SampleNumbers(patches);
    chart.sampleIds = sampleIds.is_none() ? NumbersAsIds(patches) : ObjectArray(idList);
    chart.names = names.is_none() ? py::list() : nameList;
    chart.locations = locations.is_none() ? py::list() : locationList;
    for (py::list* list : {&chart.names, &chart.locations}) {
        // Only absent lists are short here (a given list already matched `count`), so None becomes
        // `patches` empty strings.
        for (std::size_t i = list->size(); i < patches; ++i) {
            list->append(py::str(""));
        }
    }
    chart.keywords = KeywordsInFileForm(keywords);
    for (const FixedSpace& space : kFixedSpaces) {
        // Every fixed space is always present: spaces not given are NaN arrays of patches ×
        // channels.
        chart.fixed[space.key] = fixed.contains(space.key)
                                     ? py::object(fixed[space.key])
                                     : py::object(NanArray(patches, space.channels));
    }
    chart.ncolor = ncolor.is_none() ? NanArray(patches, 0) : ncolorValues;
    // Must follow the ncolor assignment, since default names are derived from its column count.
    PutChannelNames(ncolorNames, chart);
    chart.spectra = spectra.is_none() ? NanArray(patches, 0) : spectraValues;
    chart.wavelengths =
        wavelengths.is_none() ? FloatArray(0) : FloatCopy(wavelengths, "wavelengths", 1);
    for (const char* key : {"cmyk", "rgb", "xyz", "lab", "density", "ncolor", "spectra"}) {
        // Every derivation mask starts all false, one entry per patch, because all values here
        // came from the caller and none were computed.
        py::array_t<bool> mask(static_cast<py::ssize_t>(patches));
        std::fill_n(mask.mutable_data(), patches, false);
        chart.derived[key] = mask;
    }
    // Runs after PutChannelNames, since the device is decided from the channel names first.
    chart.device = DeviceOf(chart, fixed);
    // Final consistency pass, which also catches ncolor_names whose count differs from ncolor's
    // columns.
    CheckShapes(chart);
    return chart;
}

void CheckShapes(const ChartObject& chart) {
    // Every text list and array is measured against chart.Size(), so one disagreeing field is
    // enough to reject the whole chart.
    const std::size_t patches = chart.Size();
    const std::pair<const char*, std::size_t> texts[] = {
        {"sample_ids", static_cast<std::size_t>(chart.sampleIds.size())},
        {"names", chart.names.size()},
        {"locations", chart.locations.size()}};
    for (const auto& [name, size] : texts) {
        if (size != patches) {
            throw py::value_error(std::string(name) + " has " + std::to_string(size) +
                                  " entries for " + std::to_string(patches) + " patches");
        }
    }
    for (const FixedSpace& space : kFixedSpaces) {
        CheckRows(chart.fixed[space.key], space.key, patches,
                  static_cast<py::ssize_t>(space.channels));
    }
    // N-colour columns must equal the number of channel names, and spectra columns the number of
    // wavelengths; with no ncolor both are 0.
    CheckRows(chart.ncolor, "ncolor", patches, static_cast<py::ssize_t>(chart.ncolorNames.size()));
    CheckRows(chart.spectra, "spectra", patches, chart.wavelengths.size());
}

} // namespace redavudeva_python
