// A chart file's lines, read from the file in pieces as they are served.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

#include "it8/chart_file_text.h"
#include "it8/read/line_source.h"

namespace it8 {

/// Serves the lines of a chart file one after the other, cut by the text
/// model's rules (it8/text/line_rules.h). A line's span stays valid until the
/// next ReadLine.
class ChartLineReader : public LineSource {
public:
    /// Opens a chart file (as ReadChartFileText reads one: a regular file, its
    /// length at opening, a UTF-8 byte-order mark dropped) and starts at its first
    /// line. The text is read in pieces as the lines are served, so that it is
    /// never held whole; only a file whose first piece holds no LF, where the
    /// line ends cannot be told before its end, is read whole at once. False
    /// when the file cannot be opened or its first piece cannot be read.
    bool OpenFile(const std::filesystem::path& path);
    /// Whether the text read so far has CR line ends (text::HasCrLineEnds).
    bool CrLineEnds() const { return delimiter_ == '\r'; }
    /// Whether a read of the file failed after opening; the text then ends early.
    bool Failed() const { return failed_; }
    /// Releases the text and closes the file.
    void Close();
    bool ReadLine(LineSpan& line) override;
    bool AtEnd() const override {
        return position_ >= filled_ && (source_ == nullptr || source_->Remaining() == 0);
    }
    std::size_t LineIndex() const override { return served_ - 1; }

private:
    /// Keeps the unread characters, moved to the front, and reads more after
    /// them; false when nothing more comes.
    bool Refill();

    std::string text_; // the window of the text: filled_ characters are valid
    std::size_t filled_ = 0;
    std::size_t position_ = 0;
    std::size_t served_ = 0;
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
