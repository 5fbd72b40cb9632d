/*
 * Reports the first byte other than space, tab, CR or LF after the line holding the table's
 * END_DATA as one finding. It finds that byte's line by walking forward from the line after
 * END_DATA, and shows at most 40 bytes of it, with line ends cut and zero bytes made blanks.
 */
#include "chartkit/checks/text_after_data.h"

#include <algorithm>
#include <string>

#include "chartkit/text/utf8_text.h"

namespace chartkit {
namespace {

constexpr std::size_t kShownBytes = 40;

} // namespace

std::vector<ValueFinding> CheckTextAfterData(const LoadedTable& table) {
    const TableText& text = table.Text();
    const ChartLines& lines = table.Lines();
    // A table without END_DATA, or whose END_DATA index lies beyond the held lines, has nothing
    // after it to report.
    if (text.dataEndLine == kNoLine || text.dataEndLine >= lines.Count()) {
        return {};
    }
    const std::string& bytes = lines.Text();
    const std::size_t start = lines.End(text.dataEndLine);
    const std::size_t found = bytes.find_first_not_of(std::string(" \t\r\n", 4), start);
    if (found == std::string::npos) {
        return {};
    }
    std::size_t line = text.dataEndLine + 1;
    // Stops on the last line that begins at or before the found byte, which is the line holding
    // it.
    while (line + 1 < lines.Count() && lines.Begin(line + 1) <= found) {
        ++line;
    }
    const std::size_t lineEnd = std::min(bytes.size(), lines.End(line));
    std::string shown = bytes.substr(found, std::min(lineEnd - found, kShownBytes));
    while (!shown.empty() && (shown.back() == '\n' || shown.back() == '\r')) {
        shown.pop_back();
    }
    for (char& c : shown) {
        if (c == '\0') {
            c = ' '; // a zero byte would end the message
        }
    }
    ValueFinding finding;
    finding.line = table.FileLine(line);
    // Counts bytes, not characters: a byte at offset 3 of its line gives column 4.
    finding.column = static_cast<int>(found - lines.Begin(line)) + 1;
    finding.text = RepairUtf8(shown);
    finding.problem = "after END_DATA";
    const bool zeros = bytes[found] == '\0';
    finding.message =
        std::string(zeros ? "zero bytes" : "text") + " after END_DATA (line " +
        std::to_string(table.FileLine(text.dataEndLine)) +
        "), which the library does not read; a rewrite of the file may have been cut short";
    // A leading zero byte is named as zero bytes, without quoting the shown text.
    if (!zeros) {
        finding.message += ": \"" + finding.text + "\"";
    }
    return {finding};
}

} // namespace chartkit
