// Where the reader takes a chart's lines from: a file read in pieces, or the
// lines of text the chart layer holds already.
#pragma once

#include <cstddef>
#include <string_view>

namespace it8 {

/// One line of the text: a writable range the reader may rewrite in place (it
/// turns decimal commas of data rows into points as it reads them).
struct LineSpan {
    char* data = nullptr;
    std::size_t size = 0;
};

inline std::string_view View(const LineSpan& span) {
    return std::string_view(span.data, span.size);
}

class LineSource {
public:
    virtual ~LineSource() = default;
    /// Next line, valid until the next call; false when nothing is left.
    virtual bool ReadLine(LineSpan& line) = 0;
    /// True once every line has been served.
    virtual bool AtEnd() const = 0;
    /// The 0-based number of the line served last, in the text it comes from.
    virtual std::size_t LineIndex() const = 0;
};

} // namespace it8
