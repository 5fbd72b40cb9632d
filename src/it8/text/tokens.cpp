/*
 * Splits chart lines into values at blanks, tabs, CR and LF. ForEachToken walks the line and hands
 * each value's offset and length to a callback. SplitTokens collects every value; TokenAt stops as
 * soon as its index is reached.
 */
#include "it8/text/tokens.h"

namespace it8::text {
namespace {

// Where the value that starts at `start` ends.
std::size_t ValueEnd(std::string_view line, std::size_t start, Dialect dialect) {
    std::size_t at = start;
    // An unclosed quote leaves at on the quote, so the value is split at blanks. After a closing
    // quote the scan goes on to the next separator, so "a b"x is one value.
    if (dialect == Dialect::QuotedValues && line[at] == '"') {
        const std::size_t close = line.find('"', at + 1);
        if (close != std::string_view::npos) {
            at = close + 1;
        }
    }
    // Values are mostly digits and letters, above every separator.
    while (at < line.size() &&
           (static_cast<unsigned char>(line[at]) > ' ' || !IsFieldSeparator(line[at]))) {
        ++at;
    }
    return at;
}

// Calls `emit(offset, length)` for each value of `line`; stops when it answers false.
template <typename Emit> void ForEachToken(std::string_view line, Dialect dialect, Emit emit) {
    std::size_t at = 0;
    for (;;) {
        while (at < line.size() && IsFieldSeparator(line[at])) {
            ++at;
        }
        if (at == line.size()) {
            return;
        }
        const std::size_t start = at;
        at = ValueEnd(line, start, dialect);
        if (!emit(start, at - start)) {
            return;
        }
    }
}

} // namespace

void SplitTokens(std::string_view line, std::vector<Token>& tokens, Dialect dialect) {
    tokens.clear();
    ForEachToken(line, dialect, [&](std::size_t start, std::size_t length) {
        tokens.push_back({line.substr(start, length), start});
        return true;
    });
}

std::string_view TokenAt(std::string_view line, std::size_t index, Dialect dialect) {
    std::string_view found;
    std::size_t n = 0;
    ForEachToken(line, dialect, [&](std::size_t start, std::size_t length) {
        // n counts every value seen: for index 2 on "a b c d" the third call matches, keeps "c"
        // and stops the scan.
        if (n++ == index) {
            found = line.substr(start, length);
            return false;
        }
        return true;
    });
    return found;
}

bool IsBlankLine(std::string_view line) {
    for (const char c : line) {
        if (!IsFieldSeparator(c)) {
            return false;
        }
    }
    return true;
}

} // namespace it8::text
