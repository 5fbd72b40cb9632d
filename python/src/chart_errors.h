// ChartError: chartkit's chart and file failures as a Python exception with the
// library's result code and the file it blames; the library's own standard
// exceptions as ValueError and IndexError.
#pragma once

#include <pybind11/pybind11.h>

#include <string>

#include "chartkit/errors/remedy.h"

namespace redavudeva_python {

namespace py = pybind11;

/// Python's words for a remedy the chart layer names: the keyword argument
/// that takes it ("allow_unpaired=True", "by='name'", "table=N" ...).
std::string KeywordFor(chartkit::Remedy remedy);

/// Creates ChartError in `module` and installs the translation of chartkit's
/// ChartError into it.
void RegisterChartError(py::module_& module);

} // namespace redavudeva_python
