// The Table class: one table of a chart file, as Chart.tables lists them.
#include <string>

#include "module_parts.h"
#include "text_conversion.h"

#include "chartkit/tables/chart_tables.h"

namespace redavudeva_python {

void RegisterTable(py::module_& module) {
    using chartkit::TableExtent;
    // Binds TableExtent directly with read-only attributes only, so Python cannot change a table's
    // extent.
    py::class_<TableExtent> table(module, "Table",
                                  "One table of a chart file: a header, a data format and a data "
                                  "block,\nended by its END_DATA. Chart.tables lists them.");
    table.def_readonly("number", &TableExtent::number,
                       "The table's number in its file, 1 for the first (read(table=...)).");
    table.def_readonly("first_line", &TableExtent::firstLine,
                       "The table's first line in the file (counted from 1).");
    table.def_readonly("last_line", &TableExtent::lastLine,
                       "The table's last line in the file, its END_DATA line or the file's "
                       "end.");
    table.def_property_readonly(
        "data_line",
        [](const TableExtent& t) {
            // A dataLine of 0 or less means the table has no BEGIN_DATA, reported as None.
            return t.dataLine > 0 ? py::object(py::int_(t.dataLine)) : py::object(py::none());
        },
        "The line of its BEGIN_DATA, or None when it has no data block.");
    table.def_readonly("rows", &TableExtent::rowCount,
                       "The number of data rows in its data block.");
    table.def_property_readonly(
        "fields",
        [](const TableExtent& t) {
            py::list fields;
            // Field names go through TextFromBytes, so bytes that are not UTF-8 become Latin-1
            // characters instead of raising.
            for (const auto& field : t.fields) {
                fields.append(TextFromBytes(field));
            }
            // Returned as a tuple, so callers cannot change the list the property gives.
            return py::tuple(fields);
        },
        "The data format's field names (tuple of str), upper case, in column order.");
    table.def_property_readonly(
        "identification", [](const TableExtent& t) { return TextFromBytes(t.identification); },
        "The word alone on the table's first line (\"CGATS.17\", \"CTI3\", \"IT8.7/2\" ...),\n"
        "or \"\" when that line holds anything else.");
    table.def(
        "__repr__",
        [](const TableExtent& t) {
            return "<redavudeva.Table " + std::to_string(t.number) + ": lines " +
                   std::to_string(t.firstLine) + "-" + std::to_string(t.lastLine) + ", " +
                   std::to_string(t.rowCount) + (t.rowCount == 1 ? " row" : " rows") + ", " +
                   std::to_string(t.fields.size()) + " fields>";
        },
        "Number, lines, rows and field count.");
}

} // namespace redavudeva_python
