/*
 * Exposes chartkit's colorimetry on NumPy arrays as white_point, spectra_to_xyz, xyz_to_lab and
 * lab_to_xyz, which RegisterColorimetry adds to the module. Each entry point first turns its
 * Python arguments into checked C++ values: the illuminant and observer become a condition with
 * D50 and 2 standing in for what is not given, arrays become contiguous float64 with a fixed last
 * axis, and a white must be one positive XYZ. A chartkit routine then fills a freshly allocated
 * float64 array. ChoiceArgument is also exported through the header for use beyond this file.
 */
#include "colorimetry_arrays.h"

#include <pybind11/numpy.h>

#include <cmath>
#include <vector>

#include "chartkit/colorimetry/cielab.h"
#include "chartkit/colorimetry/spectral_weights.h"
#include "chartkit/colorimetry/summation_weights.h"
#include "float_array.h"

namespace redavudeva_python {
namespace {

std::string Words(const py::object& value) {
    // None gives an empty text, which ChoiceArgument treats as not given; anything else goes
    // through str, so observer 2 becomes "2".
    return value.is_none() ? std::string() : std::string(py::str(value));
}

// The condition of the arguments, D50 and 2° for what is not given.
chartkit::Condition ConditionArgument(const py::object& illuminant, const py::object& observer) {
    chartkit::ColourChoice choice = ChoiceArgument(illuminant, observer);
    // ChoiceArgument has already refused empty or unknown values, so only None arguments reach the
    // defaults here.
    const chartkit::Computed<chartkit::Condition> condition =
        chartkit::MakeCondition(choice.illuminant.empty() ? "D50" : choice.illuminant,
                                choice.observer.empty() ? "2" : choice.observer);
    return *condition;
}

// `values` as a contiguous float64 array whose last axis has `width` entries.
FloatArray LastAxis(const py::object& values, py::ssize_t width, const char* name,
                    const char* what) {
    FloatArray array;
    try {
        // Anything NumPy can convert is accepted, and a conversion failure becomes TypeError. A
        // `width` of 0 accepts any last-axis length, and a 0-d scalar is always refused; for
        // example (10, 31) passes with a width of 31.
        array = py::module_::import("numpy").attr("ascontiguousarray")(values, "float64");
    } catch (const py::error_already_set&) {
        throw py::type_error(std::string(name) + " must be an array of numbers");
    }
    if (array.ndim() < 1 || (width > 0 && array.shape(array.ndim() - 1) != width)) {
        throw py::value_error(std::string("the last axis of ") + name + " must hold " + what);
    }
    return array;
}

chartkit::Xyz WhiteArgument(const py::object& white) {
    const FloatArray array = LastAxis(white, 3, "white", "X, Y, Z (length 3)");
    // The positivity test is written negated so that a NaN component fails too, and the finite sum
    // catches an infinity. A (1, 3) white is refused because it must be 1-D.
    if (array.ndim() != 1 || !(array.at(0) > 0.0 && array.at(1) > 0.0 && array.at(2) > 0.0) ||
        !std::isfinite(array.at(0) + array.at(1) + array.at(2))) {
        throw py::value_error("white must be one XYZ with three positive components");
    }
    return {array.at(0), array.at(1), array.at(2)};
}

FloatArray SameShape(const FloatArray& array) {
    // The array is left unfilled; each caller's chartkit routine writes every element.
    return FloatArray(std::vector<py::ssize_t>(array.shape(), array.shape() + array.ndim()));
}

} // namespace

chartkit::ColourChoice ChoiceArgument(const py::object& illuminant, const py::object& observer) {
    chartkit::ColourChoice choice{Words(illuminant), Words(observer)};
    // An argument that is given but empty, such as illuminant="", is refused, while None passes as
    // empty. Any text from ChoiceProblem becomes the ValueError.
    if ((!illuminant.is_none() && choice.illuminant.empty()) ||
        (!observer.is_none() && choice.observer.empty())) {
        throw py::value_error("an illuminant or observer given must not be empty");
    }
    const std::string problem = chartkit::ChoiceProblem(choice);
    if (!problem.empty()) {
        throw py::value_error(problem);
    }
    return choice;
}

py::object WhitePointArray(const py::object& illuminant, const py::object& observer) {
    const chartkit::Xyz white = *chartkit::WhitePoint(ConditionArgument(illuminant, observer));
    FloatArray result(3);
    result.mutable_at(0) = white.x;
    result.mutable_at(1) = white.y;
    result.mutable_at(2) = white.z;
    return std::move(result);
}

py::object SpectraToXyz(const py::object& spectra, const py::object& wavelengths,
                        const py::object& illuminant, const py::object& observer) {
    const chartkit::Condition condition = ConditionArgument(illuminant, observer);
    // The wavelengths may have any length but must be 1-D, and the spectra's last axis must match
    // them; 31 wavelengths need spectra of shape (..., 31).
    const FloatArray grid = LastAxis(wavelengths, 0, "wavelengths", "the wavelengths");
    if (grid.ndim() != 1) {
        throw py::value_error("wavelengths must be one row of wavelengths in nm");
    }
    const FloatArray values =
        LastAxis(spectra, grid.shape(0), "spectra", "one value per entry of wavelengths");
    const std::vector<double> nm(grid.data(), grid.data() + grid.shape(0));
    const chartkit::Computed<chartkit::SpectralWeights> weights =
        chartkit::SpectralWeights::Make(nm, condition);
    if (!weights) {
        throw py::value_error(std::string("no colour from these spectra: ") + weights.message());
    }
    // The output keeps the leading axes and replaces the last with 3, so (4, 5, 31) gives (4, 5,
    // 3) and `rows` is 20.
    std::vector<py::ssize_t> shape(values.shape(), values.shape() + values.ndim());
    shape.back() = 3;
    FloatArray result(shape);
    const auto rows = static_cast<std::size_t>(result.size() / 3);
    {
        // Without the GIL only raw buffers are touched; `values` and `result` stay alive in this
        // frame for the whole call.
        py::gil_scoped_release unlocked;
        weights->ToXyz(values.data(), rows, result.mutable_data());
    }
    return std::move(result);
}

py::object XyzToLabArray(const py::object& xyz, const py::object& white) {
    const chartkit::Xyz reference = WhiteArgument(white);
    const FloatArray values = LastAxis(xyz, 3, "xyz", "X, Y, Z (length 3)");
    FloatArray result = SameShape(values);
    // Input and output both end in an axis of length 3, so `size / 3` is the number of colours in
    // each, such as 20 for (4, 5, 3).
    chartkit::XyzToLab(values.data(), static_cast<std::size_t>(values.size() / 3), reference,
                       result.mutable_data());
    return std::move(result);
}

py::object LabToXyzArray(const py::object& lab, const py::object& white) {
    const chartkit::Xyz reference = WhiteArgument(white);
    const FloatArray values = LastAxis(lab, 3, "lab", "L*, a*, b* (length 3)");
    FloatArray result = SameShape(values);
    chartkit::LabToXyz(values.data(), static_cast<std::size_t>(values.size() / 3), reference,
                       result.mutable_data());
    return std::move(result);
}

namespace {

constexpr const char* kWhitePointDoc =
    "The white point of a condition: the XYZ of the perfect reflector (Y = 100)\n"
    "under `illuminant` (A, B, C, D50, D55, D65, D93, E, F1 ... F12; CIE tables\n"
    "from Debian's colord-data) and `observer` (2: CIE 1931, 10: CIE 1964),\n"
    "from the same 5 nm weights as spectra_to_xyz(). Raises ValueError for an\n"
    "illuminant or observer the package has no data for.\n";

constexpr const char* kSpectraToXyzDoc =
    "CIE XYZ (Y = 100 for the perfect reflector) of reflectance spectra.\n\n"
    "`spectra` is an array-like whose last axis holds reflectance factors (1.0 =\n"
    "perfect white) at `wavelengths` (nm, any order, any step). Colour is summed\n"
    "every 5 nm over 380-780 nm with the weights of `illuminant` and `observer`\n"
    "(see white_point()); coarser data are interpolated as ASTM E308 does\n"
    "(third-order Lagrange), finer data averaged, and values beyond the measured\n"
    "range held at the nearest end. Returns the spectra's shape with a last axis\n"
    "of X, Y, Z; NaN for a spectrum with a value that is not finite. Raises\n"
    "ValueError when the wavelengths give no colour (fewer than two within\n"
    "380-780 nm, one given twice) or for an unknown illuminant or observer.\n";

constexpr const char* kXyzToLabDoc =
    "CIE 1976 L*a*b* of XYZ colours (last axis X, Y, Z) against `white` (one XYZ\n"
    "with positive components, such as white_point(\"D65\", 10)), with the CIE's\n"
    "constants 216/24389 and 24389/27. NaN in, NaN out.\n";

constexpr const char* kLabToXyzDoc =
    "XYZ of CIE 1976 L*a*b* colours (last axis L*, a*, b*) against `white`; the\n"
    "inverse of xyz_to_lab().\n";

} // namespace

void RegisterColorimetry(py::module_& module) {
    using namespace pybind11::literals;
    // The default observer is the Python int 2, which Words turns into "2" like a value passed by
    // the caller.
    module.def("white_point", &WhitePointArray, kWhitePointDoc, "illuminant"_a = "D50",
               "observer"_a = 2);
    module.def("spectra_to_xyz", &SpectraToXyz, kSpectraToXyzDoc, "spectra"_a, "wavelengths"_a,
               "illuminant"_a = "D50", "observer"_a = 2);
    module.def("xyz_to_lab", &XyzToLabArray, kXyzToLabDoc, "xyz"_a, "white"_a);
    module.def("lab_to_xyz", &LabToXyzArray, kLabToXyzDoc, "lab"_a, "white"_a);
}

} // namespace redavudeva_python
