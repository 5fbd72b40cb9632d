// Every field of a table and every cell of its data rows as the file holds
// them: the field names as written, in file order (repeats included), and for
// a cell its text, its number when the whole cell is one, and where it stands.
// Cells are cut from the table's lines when asked for, so a read that never
// looks at them pays nothing.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "chartkit/tables/chart_lines.h"
#include "chartkit/tables/table_text.h"

namespace chartkit {

struct TableField {
    std::string name; ///< as written ("SampleID", "SPEC_380")
    std::string key;  ///< upper case, as the reader compares names
    int line = 0;     ///< 1-based line number in the file
    int column = 0;   ///< 1-based byte column of the name on that line
};

struct TableCell {
    std::string text;             ///< without enclosing double quotes
    std::optional<double> number; ///< when the whole cell (within its quotes) is a number
    int line = 0;                 ///< 1-based line number in the file
    int column = 0;               ///< 1-based byte column; 0 when the row lacks the cell
};

/// A cell of a numeric field that holds no number.
struct TextCell {
    std::size_t patch = 0; ///< 0-based patch index (data row)
    std::string field;     ///< the field name as written
    TableCell cell;
};

class TableCells {
public:
    /// The cells of `text`'s data rows in `lines`, whose first line is line
    /// `firstFileLine` of the file. `lines` must outlive this object.
    TableCells(const ChartLines& lines, const TableText& text, int firstFileLine);

    /// Every data-format field in file order.
    const std::vector<TableField>& Fields() const { return fields_; }
    /// Data rows of the first data block.
    std::size_t RowCount() const { return rowLines_.size(); }
    /// The field named `name` (any case): the last of its repeats, as the
    /// reader maps them; nothing when the data format has none.
    std::optional<std::size_t> FieldIndex(std::string_view name) const;
    /// Row `row` (0-based) of field `field` (an index into Fields()).
    TableCell Cell(std::size_t row, std::size_t field) const;
    /// The values of row `row`'s line, cut once for looking up many of its
    /// cells (Cell with the row's values); empty past the last row.
    std::vector<LineToken> RowValues(std::size_t row) const;
    /// The same into `values`, whose room is used again from row to row.
    void RowValues(std::size_t row, std::vector<LineToken>& values) const;
    /// Row `row`'s values of the fields `wanted` (indices into Fields(), in
    /// ascending order) into `values`, one each, an empty text where the row
    /// has none. A row the library read holds one value per field, so those
    /// in the row's second half are found walking back from its end.
    void RowValues(std::size_t row, const std::vector<std::size_t>& wanted,
                   std::vector<LineToken>& values) const;
    /// Row `row`'s cell of field `field`, from `values` = RowValues(row).
    TableCell Cell(std::size_t row, const std::vector<LineToken>& values, std::size_t field) const;
    /// Every row's cell of field `field`.
    std::vector<TableCell> Column(std::size_t field) const;
    /// Whether every row's cell of field `field` is a number.
    bool AllNumbers(std::size_t field) const;

private:
    const ChartLines* lines_;
    std::vector<std::size_t> rowLines_;
    int firstFileLine_;
    it8::text::Dialect dialect_;
    std::vector<TableField> fields_;
};

} // namespace chartkit
