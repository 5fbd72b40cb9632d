#include "colorimetry_arrays.h"

#include <pybind11/numpy.h>

#include <cmath>
#include <vector>

#include "chartkit/colorimetry/cielab.h"
#include "chartkit/colorimetry/spectral_weights.h"
#include "chartkit/colorimetry/summation_weights.h"

namespace redavudeva_python {
namespace {

using FloatArray = py::array_t<double, py::array::c_style | py::array::forcecast>;

std::string Words(const py::object& value) {
    return value.is_none() ? std::string() : std::string(py::str(value));
}

// The condition of the arguments, D50 and 2° for what is not given.
chartkit::Condition ConditionArgument(const py::object& illuminant, const py::object& observer) {
    chartkit::ColourChoice choice = ChoiceArgument(illuminant, observer);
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
    if (array.ndim() != 1 || !(array.at(0) > 0.0 && array.at(1) > 0.0 && array.at(2) > 0.0) ||
        !std::isfinite(array.at(0) + array.at(1) + array.at(2))) {
        throw py::value_error("white must be one XYZ with three positive components");
    }
    return {array.at(0), array.at(1), array.at(2)};
}

FloatArray SameShape(const FloatArray& array) {
    return FloatArray(std::vector<py::ssize_t>(array.shape(), array.shape() + array.ndim()));
}

} // namespace

chartkit::ColourChoice ChoiceArgument(const py::object& illuminant, const py::object& observer) {
    chartkit::ColourChoice choice{Words(illuminant), Words(observer)};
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
    std::vector<py::ssize_t> shape(values.shape(), values.shape() + values.ndim());
    shape.back() = 3;
    FloatArray result(shape);
    const auto rows = static_cast<std::size_t>(result.size() / 3);
    {
        py::gil_scoped_release unlocked;
        weights->ToXyz(values.data(), rows, result.mutable_data());
    }
    return std::move(result);
}

py::object XyzToLabArray(const py::object& xyz, const py::object& white) {
    const chartkit::Xyz reference = WhiteArgument(white);
    const FloatArray values = LastAxis(xyz, 3, "xyz", "X, Y, Z (length 3)");
    FloatArray result = SameShape(values);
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

} // namespace redavudeva_python
