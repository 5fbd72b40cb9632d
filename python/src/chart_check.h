// compare(): chartkit's press check of a measured chart against its reference
// (pairing, device-value check, statistics, tolerance verdicts), the one the
// tool's compare command runs, as a Python dict.
#pragma once

#include <pybind11/pybind11.h>

namespace redavudeva_python {

namespace py = pybind11;

/// Adds compare() and report() to the module.
void RegisterCompare(py::module_& module);

} // namespace redavudeva_python
