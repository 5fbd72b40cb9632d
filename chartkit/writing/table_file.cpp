/*
 * Holds one chart table as the text of its parts, so a write-back can change some cells and write
 * the rest as the file had them. TableFileFromText keeps each header line's own text, the field
 * names as spelled and each row's cells, cut to one cell per field. The count lines are not
 * stored, because TableFileText writes NUMBER_OF_FIELDS and NUMBER_OF_SETS from the current sizes.
 * AddColumn and any caller that edits the table must keep each row one cell per field.
 */
#include "chartkit/writing/table_file.h"

#include <algorithm>
#include <set>
#include <utility>

#include "chartkit/keywords/keyword_names.h"
#include "chartkit/tables/chart_lines.h"
#include "chartkit/tables/table_text.h"
#include "it8/write/text_builder.h"

namespace chartkit {

int TableFile::FieldIndex(const std::string& field) const {
    // Both passes search from the end, so the last match wins. The exact pass runs first, so
    // CMYKcm_c finds its own column even when CMYKcm_C also exists.
    for (std::size_t i = fields.size(); i-- > 0;) {
        if (fields[i] == field) {
            return static_cast<int>(i);
        }
    }
    const std::string wanted = UpperAscii(field);
    for (std::size_t i = fields.size(); i-- > 0;) {
        if (UpperAscii(fields[i]) == wanted) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Missing cells are filled with empty strings and extra cells are ignored. Each row must already
// hold one cell per field, as TableFileFromText makes them, for the insert to stay in range.
void TableFile::AddColumn(const std::string& field, std::vector<std::string> cells, bool first) {
    const auto at = first ? std::size_t{0} : fields.size();
    fields.insert(fields.begin() + static_cast<std::ptrdiff_t>(at), field);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        rows[r].insert(rows[r].begin() + static_cast<std::ptrdiff_t>(at),
                       r < cells.size() ? std::move(cells[r]) : std::string());
    }
}

TableFile TableFileFromText(const std::string& text) {
    const ChartLines lines(text);
    const TableText structure =
        ReadTableText(lines, 0, lines.Count() == 0 ? 0 : lines.Count() - 1, true);
    TableFile table;
    // A text with no lone first word keeps an empty identification, and TableFileText writes that
    // as CGATS.17.
    table.identification.clear();
    const std::vector<std::string> first =
        lines.Count() > 0 ? SplitWords(lines.Line(0)) : std::vector<std::string>();
    // A word alone on the first line is the identification ("CGATS.17", "CTI3").
    const std::size_t skip = first.size() == 1 && first[0][0] != '#' ? 0 : kNoLine;
    if (skip == 0) {
        table.identification = first[0];
    }
    for (const HeaderLine& line : structure.header) {
        if (line.index == skip || line.key == "NUMBER_OF_FIELDS" || line.key == "NUMBER_OF_SETS") {
            continue;
        }
        // The line's own text is kept, so a header line nobody changes is written back byte for
        // byte, comment included.
        table.header.push_back({line.key, line.value, std::string(lines.Line(line.index))});
    }
    if (structure.formatLine != kNoLine) {
        // Field names can span several lines, up to END_DATA_FORMAT.
        for (std::size_t i = structure.formatLine + 1; i < lines.Count(); ++i) {
            const auto names = SplitTokens(lines.Line(i));
            if (!names.empty() && names.front().text == "END_DATA_FORMAT") {
                break;
            }
            for (const auto& name : names) {
                table.fields.emplace_back(name.text);
            }
        }
    }
    // Rows are cut as the reader cuts them: "Paper white" is one cell.
    table.rows.reserve(structure.rowLines.size());
    std::vector<LineToken> tokens;
    for (const std::size_t index : structure.rowLines) {
        SplitTokens(lines.Line(index), tokens, kRowDialect);
        std::vector<std::string> cells;
        cells.reserve(table.fields.size());
        for (const LineToken& token : tokens) {
            cells.emplace_back(token.text);
        }
        // A short row is filled with empty cells and a long row is cut, so every row has exactly
        // one cell per field.
        cells.resize(table.fields.size());
        table.rows.push_back(std::move(cells));
    }
    return table;
}

namespace {

// The cells of a row or the names of the format, separated by tabs, and the line end.
void AppendCells(it8::TextBuilder& text, const std::vector<std::string>& cells) {
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i != 0) {
            text.Append('\t');
        }
        text.Append(cells[i]);
    }
    text.Append('\n');
}

void AppendLine(it8::TextBuilder& text, std::string_view line) {
    text.Append(line);
    text.Append('\n');
}

void AppendCount(it8::TextBuilder& text, std::string_view key, std::size_t count) {
    text.Append(key);
    text.Append('\t');
    text.AppendInteger(static_cast<long long>(count));
    text.Append('\n');
}

} // namespace

std::string TableFileText(const TableFile& table) {
    it8::TextBuilder text;
    AppendLine(text, table.identification.empty() ? "CGATS.17" : table.identification);
    // The names already declared by a KEYWORD line in the header, with their quotes removed.
    std::set<std::string> declared;
    for (const TableHeaderLine& line : table.header) {
        if (line.key == "KEYWORD") {
            declared.insert(Unquoted(line.value));
        }
    }
    std::set<std::string> announced;
    for (const TableHeaderLine& line : table.header) {
        const bool keyword = IsValidKeywordName(line.key) && line.key != "KEYWORD";
        // A nonstandard keyword with no declaration of its own gets one KEYWORD line just before
        // its first use. `announced` keeps it from being declared again.
        if (keyword && !IsStandardKeyword(line.key) && declared.count(line.key) == 0 &&
            announced.insert(line.key).second) {
            AppendLine(text, "KEYWORD\t\"" + line.key + "\"");
        }
        // A kept line is written verbatim. A line that PutKeywords rebuilt has an empty `line` and
        // is written as key, tab and value.
        AppendLine(text, line.line.empty() ? line.key + "\t" + line.value : line.line);
    }
    AppendCount(text, "NUMBER_OF_FIELDS", table.fields.size());
    AppendLine(text, "BEGIN_DATA_FORMAT");
    AppendCells(text, table.fields);
    AppendLine(text, "END_DATA_FORMAT");
    AppendCount(text, "NUMBER_OF_SETS", table.rows.size());
    AppendLine(text, "BEGIN_DATA");
    for (const auto& row : table.rows) {
        AppendCells(text, row);
    }
    AppendLine(text, "END_DATA");
    return std::string(text.View());
}

} // namespace chartkit
