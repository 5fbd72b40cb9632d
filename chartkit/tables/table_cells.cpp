/*
 * Gives cell-level access to a table's data rows by cutting values out of the stored lines only
 * when asked. The constructor records each data-format field with its file position and copies the
 * row line indexes and value dialect from TableText. It keeps only a pointer to the lines, so
 * those must outlive it. Cell cuts one value, RowValues cuts a row once so that Cell with values
 * can read many fields from it, and Column and AllNumbers loop over every row.
 */
#include "chartkit/tables/table_cells.h"

#include "chartkit/text/cell_number.h"

namespace chartkit {

TableCells::TableCells(const ChartLines& lines, const TableText& text, int firstFileLine)
    : lines_(&lines), rowLines_(text.rowLines), firstFileLine_(firstFileLine),
      dialect_(text.rowDialect) {
    // With no data format the rows are still known, but there are no fields.
    if (text.formatLine == kNoLine) {
        return;
    }
    // The names are split again from the format lines to keep each name's line and column, which
    // text.fields does not carry.
    for (std::size_t i = text.formatLine + 1; i < lines.Count(); ++i) {
        const auto names = SplitTokens(lines.Line(i));
        if (!names.empty() && names.front().text == "END_DATA_FORMAT") {
            break;
        }
        for (const auto& name : names) {
            fields_.push_back({std::string(name.text), UpperAscii(name.text),
                               static_cast<int>(i) + firstFileLine,
                               static_cast<int>(name.offset) + 1});
        }
    }
    // The reader's names are the ones ReadTableText found; they agree unless
    // the data format is cut short, and then those count.
    if (fields_.size() > text.fields.size()) {
        fields_.resize(text.fields.size());
    }
}

std::optional<std::size_t> TableCells::FieldIndex(std::string_view name) const {
    const std::string key = UpperAscii(name);
    // Walking backwards returns the last of the case-blind repeats.
    for (std::size_t i = fields_.size(); i-- > 0;) {
        if (fields_[i].key == key) {
            return i;
        }
    }
    return std::nullopt;
}

namespace {

TableCell CellFrom(std::string_view raw, std::size_t offset, int line) {
    TableCell cell;
    cell.line = line;
    // A missing value keeps column 0 and has no text or number, which is how a short row shows.
    if (raw.empty()) {
        return cell;
    }
    cell.column = static_cast<int>(offset) + 1;
    cell.text = Unquoted(raw);
    cell.number = CellNumber(cell.text);
    return cell;
}

} // namespace

TableCell TableCells::Cell(std::size_t row, std::size_t field) const {
    if (row >= rowLines_.size()) {
        return {};
    }
    const std::size_t line = rowLines_[row];
    const std::string_view text = lines_->Line(line);
    // One walk, no list of every value.
    const std::string_view raw = TokenAt(text, field, dialect_);
    // TokenAt returns a view into the line, so the pointer difference is the value's byte offset.
    const std::size_t offset = raw.empty() ? 0 : static_cast<std::size_t>(raw.data() - text.data());
    return CellFrom(raw, offset, static_cast<int>(line) + firstFileLine_);
}

std::vector<LineToken> TableCells::RowValues(std::size_t row) const {
    std::vector<LineToken> values;
    RowValues(row, values);
    return values;
}

void TableCells::RowValues(std::size_t row, std::vector<LineToken>& values) const {
    if (row >= rowLines_.size()) {
        values.clear();
        return;
    }
    SplitTokens(lines_->Line(rowLines_[row]), values, dialect_);
}

void TableCells::RowValues(std::size_t row, const std::vector<std::size_t>& wanted,
                           std::vector<LineToken>& values) const {
    // Every slot starts empty, so a wanted field the row lacks comes out as an empty text.
    values.assign(wanted.size(), LineToken{std::string_view(), 0});
    if (row >= rowLines_.size() || wanted.empty()) {
        return;
    }
    const std::string_view line = lines_->Line(rowLines_[row]);
    // Quoted values may hold separators, so the plain separator walks below cannot find them; the
    // whole row is split instead.
    if (dialect_ == it8::text::Dialect::QuotedValues && line.find('"') != std::string_view::npos) {
        // Quoted values are found from the row's start only.
        std::vector<LineToken> all;
        SplitTokens(line, all, dialect_);
        for (std::size_t k = 0; k < wanted.size(); ++k) {
            if (wanted[k] < all.size()) {
                values[k] = all[wanted[k]];
            }
        }
        return;
    }
    const std::size_t count = fields_.size();
    std::size_t split = 0; // wanted[split ...] are found from the end
    // Indexes in the first half are found walking forward, and the rest walking back from the end.
    // With 10 fields and wanted {1, 8}, field 1 is the second value from the start and field 8 the
    // second from the end, so neither walk crosses the whole line.
    while (split < wanted.size() && wanted[split] < count - wanted[split]) {
        ++split;
    }
    std::size_t at = 0;
    for (std::size_t n = 0, k = 0; k < split; ++n) {
        while (at < line.size() && IsValueSeparator(line[at])) {
            ++at;
        }
        const std::size_t start = at;
        while (at < line.size() && !IsValueSeparator(line[at])) {
            ++at;
        }
        // The line has run out, so the remaining forward fields keep their empty slots.
        if (at == start) {
            break;
        }
        for (; k < split && wanted[k] == n; ++k) {
            values[k] = {line.substr(start, at - start), start};
        }
    }
    const std::size_t forwardEnd = at;
    std::size_t end = line.size();
    // n starts at the field count, so the line's last value is taken as the last field. The walk
    // stops at forwardEnd, so values already read forward are not taken again.
    for (std::size_t n = count, k = wanted.size(); k > split && n > 0;) {
        --n;
        while (end > forwardEnd && IsValueSeparator(line[end - 1])) {
            --end;
        }
        std::size_t start = end;
        while (start > forwardEnd && !IsValueSeparator(line[start - 1])) {
            --start;
        }
        if (start == end) {
            break;
        }
        for (; k > split && wanted[k - 1] == n; --k) {
            values[k - 1] = {line.substr(start, end - start), start};
        }
        end = start;
    }
}

TableCell TableCells::Cell(std::size_t row, const std::vector<LineToken>& values,
                           std::size_t field) const {
    if (row >= rowLines_.size()) {
        return {};
    }
    const int line = static_cast<int>(rowLines_[row]) + firstFileLine_;
    // A field beyond the row's values gives an empty cell that still carries the row's line.
    if (field >= values.size()) {
        return CellFrom({}, 0, line);
    }
    return CellFrom(values[field].text, values[field].offset, line);
}

std::vector<TableCell> TableCells::Column(std::size_t field) const {
    std::vector<TableCell> cells;
    cells.reserve(RowCount());
    for (std::size_t row = 0; row < RowCount(); ++row) {
        cells.push_back(Cell(row, field));
    }
    return cells;
}

bool TableCells::AllNumbers(std::size_t field) const {
    for (std::size_t row = 0; row < RowCount(); ++row) {
        // Only the number test is needed here, so no TableCell is built. A table with no rows
        // gives true.
        const std::string text = Unquoted(TokenAt(lines_->Line(rowLines_[row]), field, dialect_));
        if (!CellNumber(text)) {
            return false;
        }
    }
    return true;
}

} // namespace chartkit
