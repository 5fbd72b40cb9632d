#include "it8/text/text_lines.h"

#include <utility>

#include "it8/text/line_rules.h"

namespace it8::text {

TextLines::TextLines(std::string text) : text_(std::move(text)), crLineEnds_(HasCrLineEnds(text_)) {
    Cut();
}

TextLines::TextLines(std::string text, bool crLineEnds)
    : text_(std::move(text)), crLineEnds_(crLineEnds) {
    Cut();
}

void TextLines::Cut() {
    const char delimiter = crLineEnds_ ? '\r' : '\n';
    const std::string_view all(text_);
    std::size_t position = 0;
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
