/*
 * Decides which character ends chart lines and cuts one line at a time. TextLines calls
 * HasCrLineEnds once per text, then calls CutLine repeatedly, passing the rest of the text and
 * moving on by each cut's next offset.
 */
#include "it8/text/line_rules.h"

#include <cstring>

namespace it8::text {

bool HasCrLineEnds(std::string_view text) {
    const std::size_t lf = text.find('\n');
    if (lf == std::string_view::npos) {
        return text.find('\r') != std::string_view::npos;
    }
    const std::size_t firstLine = lf > 0 && text[lf - 1] == '\r' ? lf - 1 : lf;
    if (firstLine <= kLongestFormatLine) {
        return false;
    }
    // A first line longer than kLongestFormatLine reaches this check. With its first CR at offset
    // 40 the answer is CR line ends; with the first CR at 1500, or no CR at all, it is LF.
    const std::size_t cr = text.find('\r');
    return cr != std::string_view::npos && cr <= kLongestFormatLine;
}

LineCut CutLine(std::string_view rest, char delimiter) {
    LineCut cut;
    const void* found = std::memchr(rest.data(), delimiter, rest.size());
    if (found == nullptr) {
        cut.length = rest.size();
        cut.next = rest.size();
    } else {
        cut.length = static_cast<std::size_t>(static_cast<const char*>(found) - rest.data());
        cut.next = cut.length + 1;
        if (delimiter == '\n') {
            if (cut.length > 0 && rest[cut.length - 1] == '\r') {
                --cut.length;
            }
        } else if (cut.next < rest.size() && rest[cut.next] == '\n') {
            ++cut.next;
        }
    }
    // The NUL search covers only the cut length, so a NUL shortens the line's text but leaves next
    // unchanged, and the line end is still skipped.
    const void* nul = std::memchr(rest.data(), '\0', cut.length);
    if (nul != nullptr) {
        cut.length = static_cast<std::size_t>(static_cast<const char*>(nul) - rest.data());
    }
    return cut;
}

} // namespace it8::text
