// Cutting a chart line into its values: the one splitter of header, format and
// data lines.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace it8::text {

/// How the values of data rows are told apart. The reader's own rule splits at
/// every blank; files from other programs write names with blanks in double
/// quotes ("Paper white"), which the other rule keeps as one value.
enum class Dialect {
    Blanks,       ///< values end at every blank, tab, CR or LF, inside quotes too
    QuotedValues, ///< a value that opens with '"' runs to the next '"' on its line
};

/// The separators of header, format and data lines: tab, LF, CR and blank.
inline bool IsFieldSeparator(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

/// A value of a line and where it stands.
struct Token {
    std::string_view text;
    std::size_t offset = 0; ///< bytes from the start of the line
};

/// The values of `line` (never empty ones; runs of separators count as one)
/// into `tokens`, which is cleared first and reused, so no allocation is
/// needed once it has grown to the longest line.
void SplitTokens(std::string_view line, std::vector<Token>& tokens,
                 Dialect dialect = Dialect::Blanks);
/// Value `index` (0-based) of a line, empty when the line has fewer values.
std::string_view TokenAt(std::string_view line, std::size_t index,
                         Dialect dialect = Dialect::Blanks);
/// Whether the line holds no value.
bool IsBlankLine(std::string_view line);

} // namespace it8::text
