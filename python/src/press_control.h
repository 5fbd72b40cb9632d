// Press control on a Python Chart: Status densities of its spectra and the
// tone values of its inks (chartkit/press), as Chart.densities() and
// tone_values().
#pragma once

#include <pybind11/pybind11.h>

#include "chart_object.h"

namespace redavudeva_python {

namespace py = pybind11;

/// Adds Chart.densities() and the module's tone_values().
void RegisterPressControl(py::class_<ChartObject>& chart, py::module_& module);

} // namespace redavudeva_python
