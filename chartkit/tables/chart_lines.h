// A chart file's text cut into lines and values by the text model the
// library's reader reads by (it8/text): lines end at LF (a CR before it is
// dropped), or at CR where the file's first line shows CR line ends; a NUL
// ends a line's text; values are separated by runs of blanks, tabs, CRs and
// LFs, double quotes included.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "it8/text/text_lines.h"
#include "it8/text/tokens.h"

namespace chartkit {

using ChartLines = it8::text::TextLines;
using LineToken = it8::text::Token;
using it8::text::SplitTokens;
using it8::text::TokenAt;

/// Whether `c` separates values: blank, tab, CR or LF.
inline bool IsValueSeparator(char c) {
    return it8::text::IsFieldSeparator(c);
}
/// The values of a line, split at blanks, tabs, CR and LF.
std::vector<LineToken> SplitTokens(std::string_view line);
/// The same, as strings.
std::vector<std::string> SplitWords(std::string_view line);
/// Upper case of the ASCII letters, as the reader compares field names.
std::string UpperAscii(std::string_view text);
/// `text` without one pair of enclosing double quotes.
std::string Unquoted(std::string_view text);

} // namespace chartkit
