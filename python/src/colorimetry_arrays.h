// The chart layer's colorimetry over NumPy arrays, without a chart file:
// spectra to XYZ under a condition, XYZ to L*a*b* and back against a white,
// and the white point of a condition.
#pragma once

#include <pybind11/pybind11.h>

#include <string>

#include "chartkit/conditions/colour_condition.h"

namespace redavudeva_python {

namespace py = pybind11;

/// The illuminant and observer arguments as a choice (None for "as stated";
/// an observer may be given as 2, 10 or text such as "10°"); ValueError for
/// one the project has no data for.
chartkit::ColourChoice ChoiceArgument(const py::object& illuminant, const py::object& observer);

/// The XYZ of the perfect reflector under the condition, Y = 100 (shape (3,)).
py::object WhitePointArray(const py::object& illuminant, const py::object& observer);

/// XYZ of reflectance spectra, the last axis on `wavelengths` (nm): an array of
/// their shape with the last axis of length 3; NaN for a spectrum with a
/// value that is not finite.
py::object SpectraToXyz(const py::object& spectra, const py::object& wavelengths,
                        const py::object& illuminant, const py::object& observer);

/// Adds white_point(), spectra_to_xyz(), xyz_to_lab() and lab_to_xyz() to the module.
void RegisterColorimetry(py::module_& module);

/// L*a*b* of XYZ (last axis of length 3) against `white`, and back.
py::object XyzToLabArray(const py::object& xyz, const py::object& white);
py::object LabToXyzArray(const py::object& lab, const py::object& white);

} // namespace redavudeva_python
