/*
 * Serves lines first to last of held text, copying each into one reused buffer so that the
 * reader's in-place rewrites never touch the held lines.
 */
#include "it8/read/table_lines.h"

#include <algorithm>

namespace it8 {

TableLineSource::TableLineSource(const text::TextLines& lines, std::size_t first, std::size_t last)
    : lines_(lines), next_(first), end_(std::min(last + 1, lines.Count())) {
    // A first line past the end serves nothing.
    next_ = std::min(next_, end_);
}

bool TableLineSource::AtEnd() const {
    return next_ >= end_;
}

bool TableLineSource::ReadLine(LineSpan& line) {
    if (AtEnd()) {
        line = LineSpan{};
        return false;
    }
    current_ = next_;
    ++next_;
    buffer_.assign(lines_.Line(current_));
    line = LineSpan{buffer_.data(), buffer_.size()};
    return true;
}

} // namespace it8
