// The redavudeva Python module: charts as NumPy arrays, the writers, and the
// tool's colour differences, put together from one part per topic.
#include <pybind11/pybind11.h>

#include "chart_check.h"
#include "chart_errors.h"
#include "colorimetry_arrays.h"
#include "colour_difference.h"
#include "module_parts.h"
#include "text_conversion.h"

#include "redavudeva/version.h"

namespace py = pybind11;

namespace {

constexpr const char* kModuleDoc =
    "Colour measurement charts in the IT8.7 / CGATS.17 text format as NumPy arrays.\n\n"
    "read() gives a Chart whose colour spaces are float arrays with one row per\n"
    "patch (NaN where a patch lacks a value); Chart.from_arrays() and\n"
    "Chart.write() make new chart files; merge() and write_target() run the\n"
    "writers that start from an existing file; compare() and report() run the\n"
    "press check; delta_e() computes colour differences by any formula the tool\n"
    "knows; spectra_to_xyz(), xyz_to_lab(), lab_to_xyz() and white_point()\n"
    "compute colour under any illuminant the package has data for and either CIE\n"
    "observer. Failures raise ChartError.\n";

} // namespace

PYBIND11_MODULE(_redavudeva, module) {
    module.doc() = kModuleDoc;
    module.attr("__version__") = REDAVUDEVA_VERSION_STRING;
    // Every chart is a set of NumPy arrays: NumPy is loaded with the module,
    // not by the first read.
    py::module_::import("numpy");
    redavudeva_python::RegisterTextRules();
    redavudeva_python::RegisterChartError(module);
    redavudeva_python::RegisterTable(module);
    py::class_<redavudeva_python::ChartObject> chart =
        redavudeva_python::RegisterChartClass(module);
    redavudeva_python::RegisterFrames(chart);
    redavudeva_python::RegisterChartFromColumns(module);
    redavudeva_python::RegisterReading(module);
    redavudeva_python::RegisterWriters(module);
    redavudeva_python::RegisterDeltaE(module);
    redavudeva_python::RegisterColorimetry(module);
    redavudeva_python::RegisterCompare(module);
}
