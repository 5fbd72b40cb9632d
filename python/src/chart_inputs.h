// The charts the module's functions take: the path of a chart file, or a
// Chart in memory, whose text as write() would write it (what was changed
// put back) stands in for a file.
#pragma once

#include <pybind11/pybind11.h>

#include <memory>
#include <string>

#include "chartkit/tables/chart_tables.h"

namespace redavudeva_python {

namespace py = pybind11;

struct ChartInput {
    std::shared_ptr<const chartkit::ChartFile> file;
    std::string path; ///< the file's path (UTF-8); empty for a Chart
    int table = 0;    ///< the table to read of it (0: the first with data rows)

    bool InMemory() const { return path.empty(); }
};

/// `value` as a chart: a Chart's text, named "<chart read from PATH>" (or
/// "<chart>" for one built in memory) in messages; otherwise a path (str,
/// bytes, os.PathLike), whose file is read with the interpreter free.
/// `table` is the table argument given with it (None or a number from 1,
/// named `tableName`): a Chart is one table, so ValueError for any other.
ChartInput ChartArgument(const py::object& value, const py::object& table, const char* tableName);

} // namespace redavudeva_python
