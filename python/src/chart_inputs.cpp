/*
 * Turns a chart argument into a ChartInput, either a Chart's write() text standing in for a file
 * or a file read from a path.
 */
#include "chart_inputs.h"

#include <utility>

#include "call_arguments.h"
#include "chart_object.h"
#include "text_conversion.h"

namespace redavudeva_python {

ChartInput ChartArgument(const py::object& value, const py::object& table, const char* tableName) {
    ChartInput input;
    // The table argument is checked first, so a bad one fails before any chart text is built or
    // any file is read.
    input.table = TableArgument(table, tableName);
    if (py::isinstance<ChartObject>(value)) {
        if (!table.is_none()) {
            throw py::value_error(std::string(tableName) +
                                  " picks a table of a chart file; a Chart is one table already");
        }
        const auto& chart = value.cast<const ChartObject&>();
        const std::string name =
            chart.path.is_none() ? "<chart>" : "<chart read from " + PathArgument(chart.path) + ">";
        input.file = chartkit::ChartFile::FromText(name, ChartText(chart));
        return input;
    }
    // The path is converted while the interpreter is still held, because it works on a Python
    // object; only the file read runs with the lock released.
    input.path = PathArgument(value);
    py::gil_scoped_release unlocked;
    input.file = chartkit::ChartFile::Read(input.path);
    return input;
}

} // namespace redavudeva_python
