// delta_e: chartkit's colour differences, the ones the tool prints, over NumPy
// arrays of L*a*b* colours, by any formula the layer's parser reads.
#pragma once

#include <pybind11/pybind11.h>

namespace redavudeva_python {

namespace py = pybind11;

/// Adds delta_e() to the module.
void RegisterDeltaE(py::module_& module);

} // namespace redavudeva_python
