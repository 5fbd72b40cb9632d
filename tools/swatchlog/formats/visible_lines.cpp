/*
 * Collects what is written through a stream into line_ and hands each complete line to the target
 * escaped by VisibleLine. overflow receives single characters and xsputn receives blocks; both
 * pass a line on at every newline, while sync and the destructor also pass on a partial line.
 */
#include "formats/visible_lines.h"

#include "formats/visible_text.h"

namespace swatchlog {

VisibleLines::VisibleLines(std::ostream& target) : target_(target) {}

VisibleLines::~VisibleLines() {
    WriteLine();
    target_.flush();
}

// No put area is ever set, so every single character written arrives here; eof is answered with
// not_eof to report success.
VisibleLines::int_type VisibleLines::overflow(int_type ch) {
    if (traits_type::eq_int_type(ch, traits_type::eof())) {
        return traits_type::not_eof(ch);
    }
    line_ += traits_type::to_char_type(ch);
    if (line_.back() == '\n') {
        WriteLine();
    }
    return ch;
}

std::streamsize VisibleLines::xsputn(const char* text, std::streamsize count) {
    for (std::streamsize i = 0; i < count; ++i) {
        line_ += text[i];
        if (text[i] == '\n') {
            WriteLine();
        }
    }
    return count;
}

int VisibleLines::sync() {
    WriteLine();
    target_.flush();
    return target_.good() ? 0 : -1;
}

void VisibleLines::WriteLine() {
    if (line_.empty()) {
        return;
    }
    // The newline is taken off before escaping, which would otherwise write it as \x0a, and added
    // back after.
    const bool newline = line_.back() == '\n';
    if (newline) {
        line_.pop_back();
    }
    target_ << VisibleLine(line_) << (newline ? "\n" : "");
    line_.clear();
}

} // namespace swatchlog
