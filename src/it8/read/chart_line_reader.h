// Line-by-line access to a chart file's text, read from the file in pieces or
// held in memory.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

#include "it8/chart_file_text.h"

namespace it8 {

/// One line of the text: a writable range inside the reader's buffer. The data-row
/// reader rewrites decimal marks in place, so the range is not const.
struct LineSpan {
    char* data = nullptr;
    std::size_t size = 0;
};

/// The longest line the chart format knows, in characters.
constexpr std::size_t kLongestFormatLine = 1023;

/// True when `text` is to be read with CR line ends. A text whose first line
/// (the characters before its first LF, a CR right before that LF not counted)
/// holds at most kLongestFormatLine characters is read with LF line ends,
/// whatever CRs that line holds. A longer first line means CR line ends when a
/// CR comes within the first kLongestFormatLine characters. A text without any
/// LF is read with CR line ends when it holds a CR, so a CR-only file reads line
/// by line whatever its length.
bool HasCrLineEnds(const std::string& text);

/// Serves the lines of a text one after the other. With LF line ends a CR right
/// before the LF belongs to the line end; with CR line ends an LF right after the
/// CR does. A line ends at its first NUL character; it may be empty. A line's
/// span stays valid until the next ReadLine.
class ChartLineReader {
public:
    /// Takes over the text and starts at its first line.
    void Open(std::string text, bool crLineEnds);
    /// Opens a chart file (as ReadChartFileText reads one: a regular file, its
    /// length at opening, a UTF-8 byte-order mark dropped) and starts at its first
    /// line. The text is read in pieces as the lines are served, so that it is
    /// never held whole; only a file whose first piece holds no LF, where the
    /// line ends cannot be told before its end, is read whole at once. False
    /// when the file cannot be opened or its first piece cannot be read.
    bool OpenFile(const std::filesystem::path& path);
    /// Whether the text read so far has CR line ends (see HasCrLineEnds).
    bool CrLineEnds() const { return delimiter_ == '\r'; }
    /// Whether a read of the file failed after opening; the text then ends early.
    bool Failed() const { return failed_; }
    /// Releases the text and closes the file.
    void Close();
    /// Next line; false when nothing is left.
    bool ReadLine(LineSpan& line);
    /// True once every character has been consumed.
    bool AtEnd() const {
        return position_ >= filled_ && (source_ == nullptr || source_->Remaining() == 0);
    }

private:
    /// Keeps the unread characters, moved to the front, and reads more after
    /// them; false when nothing more comes.
    bool Refill();

    std::string text_; // the window of the text: filled_ characters are valid
    std::size_t filled_ = 0;
    std::size_t position_ = 0;
    char delimiter_ = '\n';
    std::unique_ptr<ChartFileSource> source_; // null once the file is read to its end
    bool failed_ = false;
};

/// Closes the reader when the reading call ends, on every path.
class ChartLineReaderCloser {
public:
    explicit ChartLineReaderCloser(ChartLineReader& reader) : reader_(reader) {}
    ~ChartLineReaderCloser() { reader_.Close(); }
    ChartLineReaderCloser(const ChartLineReaderCloser&) = delete;
    ChartLineReaderCloser& operator=(const ChartLineReaderCloser&) = delete;

private:
    ChartLineReader& reader_;
};

} // namespace it8
