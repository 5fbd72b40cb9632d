// The fields and cells of the table a chart was read from, cut from its text
// by the layer's model (TableCells), and columns of them as arrays.
#pragma once

#include <cstddef>
#include <vector>

#include "chart_object.h"

#include "chartkit/tables/chart_lines.h"
#include "chartkit/tables/table_cells.h"
#include "chartkit/tables/table_text.h"

namespace redavudeva_python {

/// The table's fields and cells; none for a built chart. A cell is cut only
/// when asked for.
class SourceCells {
public:
    explicit SourceCells(const ChartObject& chart)
        : lines_(chart.source ? *chart.source : std::string()),
          text_(chartkit::ReadTableText(lines_, 0, lines_.Count() == 0 ? 0 : lines_.Count() - 1,
                                        true)),
          cells_(lines_, WithRowDialect(text_), 1) {}
    const chartkit::TableCells& Cells() const { return cells_; }

private:
    // Rows cut as the reader cut them when the chart was read.
    static chartkit::TableText& WithRowDialect(chartkit::TableText& text) {
        text.rowDialect = chartkit::kRowDialect;
        return text;
    }

    chartkit::ChartLines lines_;
    chartkit::TableText text_;
    chartkit::TableCells cells_;
};

/// The cells of the fields `fields` (indexes into cells.Fields()), each row
/// cut once whatever the number of fields: per field a float64 array when
/// every cell is a number, else an object array of the cells' text in the
/// chart's encoding.
py::list FieldColumns(const ChartObject& chart, const chartkit::TableCells& cells,
                      const std::vector<std::size_t>& fields);

} // namespace redavudeva_python
