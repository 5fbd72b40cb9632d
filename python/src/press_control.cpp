/*
 * Binds Chart.densities() and the module's tone_values() to the chartkit press functions. Helpers
 * turn a ChartObject into chartkit inputs: DeviceOf copies CMYK or n-colour rows, SampleIds
 * encodes the ids, PaperArgument asks chartkit which patches are paper, ChartDensities takes
 * Status densities from the spectra, and ConditionWhite finds the white of the chart's colour
 * condition. ChartError and invalid_argument from chartkit are rethrown as ValueError.
 * ToneValuesOf turns the per-ink results into a dict and warns for each ink that has a reason
 * attached.
 */
#include "press_control.h"

#include <pybind11/numpy.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "chartkit/colorimetry/summation_weights.h"
#include "chartkit/errors/chart_error.h"
#include "chartkit/press/chart_densities.h"
#include "chartkit/press/tone_values.h"
#include "text_conversion.h"

namespace redavudeva_python {
namespace {

using namespace pybind11::literals;

const char* const kDensitiesDoc =
    "densities(status='E', minus_paper=False, paper=None) -> numpy.ndarray\n\n"
    "Densities of every patch from its spectrum, (patches, 4): red, green and blue\n"
    "through the ISO 5-3 Status filters ('A', 'M', 'T' or 'E'; T is read in North\n"
    "America, E in Europe) and the ISO visual density (V(lambda) times illuminant\n"
    "A), as 'swatchlog patches --density' gives them; NaN for a patch without a\n"
    "spectrum. minus_paper takes each less the paper's: the patches whose device\n"
    "values are all 0 (their mean), or the one whose sample id `paper` names.\n"
    "ValueError for a chart without spectra or paper, or an unknown status.";

const char* const kToneValuesDoc =
    "tone_values(chart, status='E', method='murray-davies', paper=None) -> dict\n\n"
    "The tone value of each ink at each tint, as 'swatchlog tvi' takes it: a dict\n"
    "of the channel names ('C', 'M', 'Y', 'K', or the n-colour names) to lists\n"
    "of (nominal %, tone value %) by nominal; TVI is the tone value less the\n"
    "nominal. method 'murray-davies' uses the Status `status` densities less the\n"
    "paper's (cyan red, magenta green, yellow blue, black visual), 'sctv' the\n"
    "spot colour tone value of ISO 20654 from the chart's xyz under its condition.\n"
    "The paper is the patches of device values 0, or the sample id `paper`. An\n"
    "ink without tints or solid has an empty list and a UserWarning; ValueError\n"
    "when no ink can have tone values (no paper, no spectra, no CMYK or n-colour\n"
    "values).";

// ParseStatus gives an empty optional for unknown text, and the message lists the four letters it
// accepts.
chartkit::DensityStatus StatusArgument(const std::string& text) {
    const auto status = chartkit::ParseStatus(text);
    if (!status) {
        throw py::value_error("status is 'A', 'M', 'T' or 'E', not '" + text + "'");
    }
    return *status;
}

// Copies the array's flat buffer in C order, one double per element.
std::vector<double> Values(const FloatArray& array) {
    return std::vector<double>(array.data(), array.data() + array.size());
}

// The chart's CMYK or n-colour values (those the file gives: CMYK the library
// worked out from spectra is no device value).
chartkit::DeviceValues DeviceOf(const ChartObject& chart, std::vector<std::string>& names) {
    // Returned as constructed, with no patches, when the chart has neither CMYK nor n-colour
    // names. ToneValuesOf tests its kind against None.
    chartkit::DeviceValues device;
    FloatArray values;
    // CMYK is tested first, so a CMYK chart uses its cmyk columns even when it also has n-colour
    // names.
    if (chart.device == "CMYK") {
        device.kind = chartkit::DeviceKind::Cmyk;
        values = chart.Fixed("cmyk");
        names = {"C", "M", "Y", "K"};
    } else if (!chart.ncolorNames.empty()) {
        device.kind = chartkit::DeviceKind::NColor;
        values = chart.ncolor;
        // Names are appended, not assigned, so callers pass an empty vector. Each name is encoded
        // to UTF-8 bytes.
        for (const auto name : chart.ncolorNames) {
            names.push_back(BytesFromText(name, "an n-colour channel name"));
        }
    } else {
        return device;
    }
    // One row per patch. With 4 columns, row 2 is the half-open span data()[8, 12).
    const auto columns = static_cast<std::size_t>(values.shape(1));
    for (std::size_t row = 0; row < chart.Size(); ++row) {
        device.patches.emplace_back(values.data() + row * columns,
                                    values.data() + (row + 1) * columns);
    }
    return device;
}

// Ids are encoded to UTF-8 in chart order, so id i belongs to patch row i.
std::vector<std::string> SampleIds(const ChartObject& chart) {
    std::vector<std::string> ids;
    for (const auto id : chart.sampleIds) {
        ids.push_back(BytesFromText(py::reinterpret_borrow<py::object>(id), "a sample id"));
    }
    return ids;
}

std::vector<std::size_t> PaperArgument(const ChartObject& chart, const py::object& paper) {
    std::vector<std::string> names;
    // str() turns any paper argument into text, so an int 12 names the sample id "12". None
    // becomes an empty string.
    const std::string named = paper.is_none() ? std::string() : py::str(paper).cast<std::string>();
    try {
        return chartkit::PaperPatches(DeviceOf(chart, names), SampleIds(chart), named);
    } catch (const chartkit::ChartError& error) {
        throw py::value_error(error.what());
    }
}

std::vector<chartkit::Densities> ChartDensities(const ChartObject& chart,
                                                chartkit::DensityStatus status) {
    // An empty wavelength array is taken to mean the chart has no spectra.
    if (chart.wavelengths.size() == 0) {
        throw py::value_error("the chart holds no spectra, and Status densities are taken from "
                              "spectra");
    }
    try {
        // The spectra go over as a raw pointer with the row count. invalid_argument from chartkit
        // becomes ValueError.
        return chartkit::DensitiesOfSpectra(Values(chart.wavelengths), chart.spectra.data(),
                                            chart.Size(), status);
    } catch (const std::invalid_argument& error) {
        throw py::value_error(error.what());
    }
}

FloatArray Densities(const ChartObject& chart, const std::string& status, bool minusPaper,
                     const py::object& paper) {
    // StatusArgument runs as an argument before ChartDensities, so a bad status letter is reported
    // before a missing spectrum.
    std::vector<chartkit::Densities> densities = ChartDensities(chart, StatusArgument(status));
    if (minusPaper) {
        try {
            densities =
                chartkit::DensitiesMinusPaper(densities, PaperArgument(chart, paper), "the chart");
        } catch (const chartkit::ChartError& error) {
            throw py::value_error(error.what());
        }
    } else if (!paper.is_none()) {
        throw py::value_error("paper names the paper for minus_paper=True");
    }
    // One row per patch, with columns red, green, blue and visual.
    FloatArray out({static_cast<py::ssize_t>(densities.size()), py::ssize_t{4}});
    for (std::size_t row = 0; row < densities.size(); ++row) {
        for (std::size_t f = 0; f < 4; ++f) {
            out.mutable_at(row, f) = densities[row][f];
        }
    }
    return out;
}

// The white of the chart's colour condition, D50/2° for a built chart.
chartkit::Xyz ConditionWhite(const ChartObject& chart) {
    // D50 and 2° stay in use when colour_condition is absent or None.
    std::string illuminant = "D50";
    std::string observer = "2";
    if (chart.conditions.contains("colour_condition") &&
        !chart.conditions["colour_condition"].is_none()) {
        const std::string name = chart.conditions["colour_condition"].cast<std::string>();
        // Splits at the first '/', so "D65/10" gives "D65" and "10". Without a '/', find returns
        // npos and npos + 1 wraps to 0, so the observer is the whole name too.
        illuminant = name.substr(0, name.find('/'));
        observer = name.substr(name.find('/') + 1);
    }
    const auto condition = chartkit::MakeCondition(illuminant, observer);
    // A failed MakeCondition is carried into a Computed<Xyz>, so the one check below reports
    // either failure.
    const auto white = condition ? chartkit::WhitePoint(*condition)
                                 : chartkit::Computed<chartkit::Xyz>(condition.failure());
    if (!white) {
        throw py::value_error(std::string("no white for the chart's colour: ") + white.message());
    }
    return *white;
}

py::dict ToneValuesOf(const ChartObject& chart, const std::string& status,
                      const std::string& method, const py::object& paper) {
    const auto tone = chartkit::ParseToneMethod(method);
    if (!tone) {
        throw py::value_error("method is 'murray-davies' or 'sctv', not '" + method + "'");
    }
    chartkit::ToneInput input;
    input.device = DeviceOf(chart, input.channelNames);
    // input.paper is left as constructed unless the caller names a paper.
    if (!paper.is_none()) {
        input.paper = PaperArgument(chart, paper);
    }
    // Densities are taken only for murray-davies on a chart with device values. A chart without
    // them reaches ComputeToneValues, which gives the reason, instead of failing on missing
    // spectra.
    if (*tone == chartkit::ToneMethod::MurrayDavies &&
        input.device.kind != chartkit::DeviceKind::None) {
        input.densities = ChartDensities(chart, StatusArgument(status));
    } else if (*tone == chartkit::ToneMethod::Sctv) {
        input.white = ConditionWhite(chart);
        const FloatArray xyz = chart.Fixed("xyz");
        for (std::size_t row = 0; row < chart.Size(); ++row) {
            input.xyz.push_back({xyz.at(row, 0), xyz.at(row, 1), xyz.at(row, 2)});
        }
    }
    const chartkit::ToneValues values = chartkit::ComputeToneValues(input, *tone);
    // A non-empty why means no ink could be given tone values, so the whole call fails.
    if (!values.why.empty()) {
        throw py::value_error("no tone values: " + values.why);
    }
    py::dict result;
    // warnings.warn is looked up once for all inks.
    const py::object warn = py::module_::import("warnings").attr("warn");
    for (const chartkit::InkTones& ink : values.inks) {
        py::list steps;
        for (const chartkit::ToneStep& step : ink.steps) {
            steps.append(py::make_tuple(step.nominal, step.toneValue));
        }
        if (!ink.why.empty()) {
            // The ink still gets its list, possibly empty. The warning text is the ink's name
            // followed by chartkit's reason.
            warn(TextFromBytes(ink.name + ": " + ink.why), py::handle(PyExc_UserWarning), 2);
        }
        result[TextFromBytes(ink.name)] = steps;
    }
    return result;
}

} // namespace

// densities is a method with the chart bound as self. tone_values is a module function that takes
// the chart as its first argument.
void RegisterPressControl(py::class_<ChartObject>& chart, py::module_& module) {
    chart.def("densities", &Densities, kDensitiesDoc, "status"_a = "E", "minus_paper"_a = false,
              "paper"_a = py::none());
    module.def("tone_values", &ToneValuesOf, kToneValuesDoc, "chart"_a, "status"_a = "E",
               "method"_a = "murray-davies", "paper"_a = py::none());
}

} // namespace redavudeva_python
