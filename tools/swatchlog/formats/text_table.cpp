/*
 * Prints a TextTable either as an aligned terminal table or as TSV or CSV, and provides the field
 * escapers and cutting helper that printing uses. PrintAligned escapes and measures every cell,
 * caps every column but the last, fits the headers, prints padded rows and reports the cut
 * columns, which CutNote turns into a line for the user. PrintSeparated writes every cell whole.
 */
#include "formats/text_table.h"

#include <algorithm>

#include "chartkit/text/utf8_text.h"
#include "formats/visible_text.h"

namespace swatchlog {

using chartkit::DisplayWidth;

void TextTable::AddColumn(std::string header, bool numeric) {
    headers_.push_back(std::move(header));
    numeric_.push_back(numeric);
}

void TextTable::AddRow(std::vector<std::string> cells) {
    // Pads with empty cells or drops surplus ones to the current column count; a row added before
    // a later AddColumn keeps its shorter length.
    cells.resize(headers_.size());
    rows_.push_back(std::move(cells));
}

std::vector<std::string> TextTable::Print(std::ostream& out, TableFormat format) const {
    // Only the aligned table can cut cells, so the separated formats report no cut columns.
    if (format == TableFormat::Table) {
        return PrintAligned(out);
    }
    PrintSeparated(out, format);
    return {};
}

std::vector<std::string> TextTable::PrintAligned(std::ostream& out) const {
    const std::size_t columns = headers_.size();
    // The last column pads nothing, so it is shown whole.
    const auto widest = [&](std::size_t column) {
        return column + 1 < columns ? kWidestCell : static_cast<std::size_t>(-1);
    };
    // First pass: a column's width is its widest escaped cell, capped at kWidestCell, and cut
    // records whether any cell went over the cap.
    std::vector<std::size_t> widths(columns, 0);
    std::vector<bool> cut(columns, false);
    for (const auto& row : rows_) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            const std::size_t width = DisplayWidth(TsvField(row[i]));
            cut[i] = cut[i] || width > widest(i);
            widths[i] = std::max(widths[i], std::min(width, widest(i)));
        }
    }
    // A header widens its column to at most kWidestHeader beyond its cells, so
    // that long field names over one-digit cells do not pad every row.
    std::vector<std::size_t> headerWidths(columns, 0);
    for (std::size_t i = 0; i < columns; ++i) {
        const std::size_t width = DisplayWidth(TsvField(headers_[i]));
        // Example, not the last column: a 15-wide header over 5-wide cells gets min(15, max(5,
        // 16)) = 15 and is shown whole; a 900-wide header over 30-wide cells gets 30 and is cut,
        // which also marks the column.
        headerWidths[i] = std::min(width, std::max(widths[i], std::min(kWidestHeader, widest(i))));
        cut[i] = cut[i] || width > headerWidths[i];
        widths[i] = std::max(widths[i], headerWidths[i]);
    }
    auto printRow = [&](const std::vector<std::string>& cells, bool header) {
        std::string line;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            // Headers are cut to their own fitted width, body cells to the column cap; numeric
            // columns put the padding first to right-align.
            const std::string cell =
                CutToWidth(TsvField(cells[i]), header ? headerWidths[i] : widest(i));
            const std::string pad(widths[i] - DisplayWidth(cell), ' ');
            if (i > 0) {
                line += "  ";
            }
            line += numeric_[i] ? pad + cell : cell + pad;
        }
        // Drops the blanks left by padding; a line of blanks only becomes empty, since npos + 1
        // wraps to 0.
        line.erase(line.find_last_not_of(' ') + 1);
        out << line << '\n';
    };
    printRow(headers_, true);
    for (const auto& row : rows_) {
        printRow(row, false);
    }
    std::vector<std::string> cutHeaders;
    for (std::size_t i = 0; i < columns; ++i) {
        if (cut[i]) {
            cutHeaders.push_back(headers_[i]);
        }
    }
    return cutHeaders;
}

void TextTable::PrintSeparated(std::ostream& out, TableFormat format) const {
    auto printRow = [&](const std::vector<std::string>& cells) {
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (i > 0) {
                out << (format == TableFormat::Csv ? ',' : '\t');
            }
            out << (format == TableFormat::Csv ? CsvField(cells[i]) : TsvField(cells[i]));
        }
        out << '\n';
    };
    printRow(headers_);
    for (const auto& row : rows_) {
        printRow(row);
    }
}

std::string CsvField(const std::string& raw) {
    // Tabs, CR and LF stay (inside quotes), as CSV allows; other controls are escaped.
    const std::string text = VisibleText(raw, "\t\r\n");
    if (text.find_first_of(",\"\r\n") == std::string::npos) {
        return text;
    }
    std::string out = "\"";
    for (const char c : text) {
        out += c;
        // Each quote is doubled inside the quotes: a"b becomes "a""b".
        if (c == '"') {
            out += '"';
        }
    }
    return out + "\"";
}

std::string TsvField(const std::string& text) {
    // VisibleText keeps tab, CR and LF only so that they become single blanks here rather than \x
    // escapes.
    std::string out = VisibleText(text, "\t\r\n");
    std::replace_if(
        out.begin(), out.end(), [](char c) { return c == '\t' || c == '\r' || c == '\n'; }, ' ');
    return out;
}

std::string CutNote(const std::vector<std::string>& columns) {
    if (columns.empty()) {
        return std::string();
    }
    std::string names;
    for (const auto& column : columns) {
        names += (names.empty() ? "" : ", ") + TsvField(column);
    }
    return "cut to fit (\xE2\x80\xA6): " + names + "; --format tsv, csv or json shows them whole\n";
}

std::string CutToWidth(const std::string& text, std::size_t width) {
    if (DisplayWidth(text) <= width) {
        return text;
    }
    // Zero gives an empty string with no ellipsis, because width - 1 below would wrap around.
    if (width == 0) {
        return std::string();
    }
    // The end of the first width - 1 characters: a character begins at every
    // byte that is not a UTF-8 continuation byte.
    std::size_t characters = 0;
    std::size_t end = 0;
    // Example, width 4 and "abcdef": the fourth character starts at byte 3, so end is 3 and the
    // result is "abc" and an ellipsis. Characters are counted as code points, not display columns.
    for (; end < text.size(); ++end) {
        if ((static_cast<unsigned char>(text[end]) & 0xC0) != 0x80 && characters++ == width - 1) {
            break;
        }
    }
    return text.substr(0, end) + "\xE2\x80\xA6"; // U+2026 HORIZONTAL ELLIPSIS
}

} // namespace swatchlog
