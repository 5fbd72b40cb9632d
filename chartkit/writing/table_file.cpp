#include "chartkit/writing/table_file.h"

#include <algorithm>
#include <set>
#include <utility>

#include "chartkit/keywords/keyword_names.h"
#include "chartkit/tables/chart_lines.h"
#include "chartkit/tables/table_text.h"

namespace chartkit {

int TableFile::FieldIndex(const std::string& field) const {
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
        table.header.push_back({line.key, line.value, std::string(lines.Line(line.index))});
    }
    if (structure.formatLine != kNoLine) {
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
        cells.resize(table.fields.size());
        table.rows.push_back(std::move(cells));
    }
    return table;
}

std::string TableFileText(const TableFile& table) {
    std::string text = (table.identification.empty() ? "CGATS.17" : table.identification) + "\n";
    std::set<std::string> declared;
    for (const TableHeaderLine& line : table.header) {
        if (line.key == "KEYWORD") {
            declared.insert(Unquoted(line.value));
        }
    }
    std::set<std::string> announced;
    for (const TableHeaderLine& line : table.header) {
        const bool keyword = IsValidKeywordName(line.key) && line.key != "KEYWORD";
        if (keyword && !IsStandardKeyword(line.key) && declared.count(line.key) == 0 &&
            announced.insert(line.key).second) {
            text += "KEYWORD\t\"" + line.key + "\"\n";
        }
        text += (line.line.empty() ? line.key + "\t" + line.value : line.line) + "\n";
    }
    text += "NUMBER_OF_FIELDS\t" + std::to_string(table.fields.size()) + "\nBEGIN_DATA_FORMAT\n";
    for (std::size_t i = 0; i < table.fields.size(); ++i) {
        text += (i == 0 ? "" : "\t") + table.fields[i];
    }
    text += "\nEND_DATA_FORMAT\nNUMBER_OF_SETS\t" + std::to_string(table.rows.size()) +
            "\nBEGIN_DATA\n";
    for (const auto& row : table.rows) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            text += (i == 0 ? "" : "\t") + row[i];
        }
        text += "\n";
    }
    return text + "END_DATA\n";
}

} // namespace chartkit
