// The parts the module is put together from, one topic each (module.cpp).
#pragma once

#include <pybind11/pybind11.h>

#include "chart_object.h"

namespace redavudeva_python {

namespace py = pybind11;

/// The Table class: where one table of a file stands, its fields.
void RegisterTable(py::module_& module);
/// The Chart class: its arrays, facts about it, from_arrays() and write().
py::class_<ChartObject> RegisterChartClass(py::module_& module);
/// read() and read_text().
void RegisterReading(py::module_& module);
/// merge() and write_target(): the writers that start from chart files.
void RegisterWriters(py::module_& module);
/// Chart._frame(), on which Chart.to_pandas() stands.
void RegisterFrames(py::class_<ChartObject>& chart);
/// The module's _chart_from_columns(), on which from_pandas() stands.
void RegisterChartFromColumns(py::module_& module);

} // namespace redavudeva_python
