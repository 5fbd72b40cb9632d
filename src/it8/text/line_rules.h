// Where the lines of chart text begin and end: the one rule the reader, the
// writers' source models and the chart layer all cut text by.
#pragma once

#include <cstddef>
#include <string_view>

namespace it8::text {

/// The longest line the chart format knows, in characters.
constexpr std::size_t kLongestFormatLine = 1023;

/// True when `text` is to be read with CR line ends. A text whose first line
/// (the characters before its first LF, a CR right before that LF not counted)
/// holds at most kLongestFormatLine characters is read with LF line ends,
/// whatever CRs that line holds: an exporter's first line that ends in a bare
/// CR is read together with the line after it. A longer first line means CR
/// line ends when a CR comes within the first kLongestFormatLine characters.
/// A text without any LF is read with CR line ends when it holds a CR, so a
/// CR-only file reads line by line whatever its length.
bool HasCrLineEnds(std::string_view text);

/// One line cut from the front of some text.
struct LineCut {
    std::size_t length = 0; ///< characters of the line's text
    std::size_t next = 0;   ///< where the next line begins
};

/// Cuts the line at the front of `rest`. With LF line ends (`delimiter` '\n')
/// a CR right before the LF belongs to the line end; with CR line ends an LF
/// right after the CR does. A line's text ends at its first NUL character. The
/// last line may lack its line end. `rest` must hold the whole line and, with
/// CR line ends, the character after the CR where there is one.
LineCut CutLine(std::string_view rest, char delimiter);

} // namespace it8::text
