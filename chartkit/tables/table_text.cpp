/*
 * Walks a range of chart text lines through a ChartGrammar that classifies each line, and records
 * where the header keywords, sections, data format and first data block's rows sit, so callers can
 * return to the exact text. One grammar object carries its state from line to line, so lines are
 * fed in file order. FieldColumn and IsStructureWord then answer questions about the result and
 * about header keys.
 */
#include "chartkit/tables/table_text.h"

#include "it8/text/chart_grammar.h"

namespace chartkit {
namespace {

// Strips leading and trailing blanks, tabs, CR and LF: "  x y \r" gives "x y", and an empty or
// all-blank view gives "".
std::string Trim(std::string_view text) {
    const std::size_t begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string_view::npos) {
        return "";
    }
    const std::size_t end = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(begin, end - begin + 1));
}

} // namespace

TableText ReadTableText(const ChartLines& lines, std::size_t first, std::size_t last,
                        bool stopAtDataEnd) {
    using it8::text::LineRole;
    TableText table;
    it8::text::ChartGrammar grammar;
    bool firstBlock = true;
    std::vector<LineToken> tokens;
    // Ends at `last` or at the end of the lines, whichever comes first; if `first` is past either,
    // nothing is walked and lastLine stays kNoLine.
    for (std::size_t i = first; i <= last && i < lines.Count(); ++i) {
        table.lastLine = i;
        const std::string_view line = lines.Line(i);
        // Inside a data format every token is a field name, so the whole line is split; elsewhere
        // only the first token is needed as the key.
        const bool names = grammar.Inside() == it8::text::ChartPart::Format;
        if (names) {
            SplitTokens(line, tokens);
        }
        const std::string_view key =
            names ? (tokens.empty() ? std::string_view() : tokens.front().text) : TokenAt(line, 0);
        switch (grammar.Next(line, key)) {
        case LineRole::SectionOpen:
            table.sections.push_back(i);
            break;
        case LineRole::FormatOpen:
            if (table.formatLine == kNoLine) {
                table.formatLine = i;
            }
            break;
        case LineRole::FormatNames:
            for (const LineToken& name : tokens) {
                table.fields.push_back(UpperAscii(name.text));
            }
            break;
        case LineRole::DataOpen:
            if (table.dataLine == kNoLine) {
                table.dataLine = i;
            }
            break;
        case LineRole::Row:
            // Only the first data block's rows are kept, so rowLines and dataEndLine describe the
            // block that dataLine marks.
            if (firstBlock) {
                table.rowLines.push_back(i);
            }
            break;
        case LineRole::DataClose:
            if (firstBlock) {
                table.dataEndLine = i;
                firstBlock = false;
                if (stopAtDataEnd) {
                    return table;
                }
            }
            break;
        case LineRole::Keyword: {
            // The value starts where the key's characters end within the line, which needs the key
            // to view into `line` itself.
            const std::size_t keyEnd =
                static_cast<std::size_t>(key.data() - line.data()) + key.size();
            table.header.push_back({i, std::string(key), Trim(line.substr(keyEnd))});
            break;
        }
        case LineRole::Blank:
        case LineRole::SectionLine:
        case LineRole::SectionClose:
        case LineRole::FormatClose:
            break;
        }
    }
    return table;
}

int FieldColumn(const TableText& table, const std::string& field) {
    // Searching from the end lets the last repeated name win: fields A, B, A give 2 for A; an
    // empty list never enters the loop.
    for (std::size_t i = table.fields.size(); i-- > 0;) {
        if (table.fields[i] == field) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool IsStructureWord(const std::string& key) {
    return key.rfind("BEGIN_", 0) == 0 || key.rfind("END_", 0) == 0 || key == "NUMBER_OF_FIELDS" ||
           key == "NUMBER_OF_SETS" || key == "KEYWORD" || key.rfind('#', 0) == 0;
}

} // namespace chartkit
