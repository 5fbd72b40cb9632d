// A stream of message lines made safe to print on a terminal.
#pragma once

#include <ostream>
#include <streambuf>
#include <string>

namespace swatchlog {

/// Passes what is written to it on to `target` a line at a time, each line
/// repaired to UTF-8 and with its control characters escaped (VisibleText,
/// tabs kept): the tool's notes, warnings and errors quote chart files, whose
/// text must not reach the terminal as escape sequences. A line without its
/// newline goes on at a flush and when the buffer ends.
class VisibleLines : public std::streambuf {
public:
    explicit VisibleLines(std::ostream& target);
    ~VisibleLines() override;
    VisibleLines(const VisibleLines&) = delete;
    VisibleLines& operator=(const VisibleLines&) = delete;

protected:
    int_type overflow(int_type ch) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    int sync() override;

private:
    void WriteLine();

    std::ostream& target_;
    std::string line_;
};

} // namespace swatchlog
