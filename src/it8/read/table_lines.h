// The lines of text the chart layer holds, served to the reader one after the
// other; each is copied into a buffer of its own, which the reader may
// rewrite in place.
#pragma once

#include <cstddef>
#include <string>

#include "it8/read/line_source.h"
#include "it8/text/text_lines.h"

namespace it8 {

class TableLineSource : public LineSource {
public:
    /// Lines `first` to `last` of `lines` (0-based, both included), which
    /// outlive the source.
    TableLineSource(const text::TextLines& lines, std::size_t first, std::size_t last);

    bool ReadLine(LineSpan& line) override;
    bool AtEnd() const override;
    std::size_t LineIndex() const override { return current_; }

private:
    const text::TextLines& lines_;
    std::size_t next_ = 0; // the next line's index in lines_
    std::size_t end_ = 0;
    std::size_t current_ = 0;
    std::string buffer_;
};

} // namespace it8
