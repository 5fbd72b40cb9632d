// Chart text held whole and cut into lines once, by the reader's rules
// (line_rules.h).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace it8::text {

class TextLines {
public:
    TextLines() = default;
    /// Takes the text over and cuts it into lines. A UTF-8 byte-order mark at
    /// the start stays in Text() but is no part of the first line, as the
    /// reader drops it.
    explicit TextLines(std::string text);
    /// Text cut with the line ends of the text it was taken from (a table of a
    /// file, which may not show them itself).
    TextLines(std::string text, bool crLineEnds);

    const std::string& Text() const { return text_; }
    std::size_t Count() const { return lines_.size(); }
    /// The text of line `index` (0-based), without its line end.
    std::string_view Line(std::size_t index) const {
        return std::string_view(text_).substr(lines_[index].begin, lines_[index].length);
    }
    /// Byte offset where line `index` begins; Count() gives the text's size.
    std::size_t Begin(std::size_t index) const {
        return index < lines_.size() ? lines_[index].begin : text_.size();
    }
    /// Byte offset just after line `index`'s line end.
    std::size_t End(std::size_t index) const { return Begin(index + 1); }
    /// Whether the lines end at CR (HasCrLineEnds).
    bool CrLineEnds() const { return crLineEnds_; }
    /// The line end the text uses, for lines written into it: "\r" with CR
    /// line ends, else "\r\n" when its first line break is CR LF, else "\n".
    const char* LineEnd() const;

private:
    void Cut();

    struct Span {
        std::size_t begin;
        std::size_t length;
    };
    std::string text_;
    std::vector<Span> lines_;
    bool crLineEnds_ = false;
};

} // namespace it8::text
