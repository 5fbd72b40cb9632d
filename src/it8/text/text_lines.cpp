/*
 * Owns chart text and a table of spans cut once at construction. Each span is an offset and a
 * length into text_, so Line() builds its view from text_ on every call.
 */
#include "it8/text/text_lines.h"

#include <utility>

#include "it8/text/line_rules.h"

namespace it8::text {

namespace {

// Where the text's first line begins: after a UTF-8 byte-order mark.
std::size_t FirstLineBegin(std::string_view text) {
    return text.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
}

} // namespace

TextLines::TextLines(std::string text)
    : text_(std::move(text)),
      crLineEnds_(HasCrLineEnds(std::string_view(text_).substr(FirstLineBegin(text_)))) {
    Cut();
}

TextLines::TextLines(std::string text, bool crLineEnds)
    : text_(std::move(text)), crLineEnds_(crLineEnds) {
    Cut();
}

void TextLines::Cut() {
    const char delimiter = crLineEnds_ ? '\r' : '\n';
    const std::string_view all(text_);
    std::size_t position = FirstLineBegin(all);
    // Each pass moves on by at least one character, so the loop ends, and a trailing line end adds
    // no empty line.
    while (position < all.size()) {
        const LineCut cut = CutLine(all.substr(position), delimiter);
        lines_.push_back({position, cut.length});
        position += cut.next;
    }
}

const char* TextLines::LineEnd() const {
    if (crLineEnds_) {
        return "\r";
    }
    const std::size_t lf = text_.find('\n');
    return lf != std::string::npos && lf > 0 && text_[lf - 1] == '\r' ? "\r\n" : "\n";
}

} // namespace it8::text
