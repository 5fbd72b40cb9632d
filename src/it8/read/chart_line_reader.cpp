#include "it8/read/chart_line_reader.h"

#include "it8/text/line_rules.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <utility>

namespace it8 {

namespace {

// The size of a piece read from the file; a longer line widens the window.
constexpr std::size_t kPieceSize = std::size_t{256} << 10;

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

} // namespace

bool ChartLineReader::OpenFile(const std::filesystem::path& path) {
    Close();
    source_ = std::make_unique<ChartFileSource>();
    if (!source_->Open(path)) {
        Close();
        return false;
    }
    // The first piece: at least kLongestFormatLine characters after a mark,
    // unless the file ends before, so that the line ends can be told from it.
    text_.resize(kPieceSize);
    while (source_ != nullptr && filled_ < text::kLongestFormatLine + sizeof kByteOrderMark) {
        if (!Refill()) {
            break;
        }
    }
    if (failed_) {
        Close();
        return false;
    }
    if (std::string_view(text_.data(), filled_).substr(0, 3) == kByteOrderMark) {
        position_ = 3;
    }
    // Without an LF in it, whether CRs end the lines depends on whether any LF
    // follows: the rest is read as well.
    while (source_ != nullptr &&
           std::memchr(text_.data() + position_, '\n', filled_ - position_) == nullptr) {
        if (!Refill()) {
            break;
        }
    }
    if (failed_) {
        Close();
        return false;
    }
    // The first LF and any CR within the first line's longest length are in
    // the window now, which is all HasCrLineEnds looks at.
    delimiter_ =
        text::HasCrLineEnds(std::string_view(text_.data() + position_, filled_ - position_)) ? '\r'
                                                                                             : '\n';
    return true;
}

bool ChartLineReader::Refill() {
    if (source_ == nullptr) {
        return false;
    }
    const std::size_t unread = filled_ - position_;
    if (position_ > 0) {
        std::memmove(text_.data(), text_.data() + position_, unread);
        position_ = 0;
        filled_ = unread;
    }
    if (filled_ == text_.size()) {
        text_.resize(std::max(text_.size() * 2, kPieceSize));
    }
    std::size_t got = 0;
    if (!source_->Read(text_.data() + filled_, text_.size() - filled_, got)) {
        failed_ = true;
        source_.reset();
        return false;
    }
    if (got == 0) {
        source_.reset(); // the end of the file: closed at once
        return false;
    }
    filled_ += got;
    return true;
}

void ChartLineReader::Close() {
    std::string().swap(text_);
    filled_ = 0;
    position_ = 0;
    served_ = 0;
    source_.reset();
}

bool ChartLineReader::ReadLine(LineSpan& line) {
    // The window must hold the whole line and, with CR line ends, the
    // character after the CR.
    for (;;) {
        const void* found = std::memchr(text_.data() + position_, delimiter_, filled_ - position_);
        const bool complete =
            found != nullptr &&
            (delimiter_ == '\n' || static_cast<const char*>(found) + 1 < text_.data() + filled_);
        if (complete || !Refill()) {
            break; // nothing more comes when Refill fails; the window may have moved
        }
    }
    if (AtEnd()) {
        line = LineSpan{};
        return false;
    }
    char* const begin = text_.data() + position_;
    const text::LineCut cut =
        text::CutLine(std::string_view(begin, filled_ - position_), delimiter_);
    position_ += cut.next;
    ++served_;
    line = LineSpan{begin, cut.length};
    return true;
}

} // namespace it8
