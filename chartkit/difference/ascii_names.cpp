/*
 * Case is folded for ASCII letters only: Lower maps 'A' to 'Z' and leaves every other byte, UTF-8
 * bytes included, as it is, and EqualsIgnoringCase and AsciiLower both build on it. IsNameChar
 * tests explicit ranges for the same locale-free reason.
 */
#include "chartkit/difference/ascii_names.h"

#include <algorithm>

namespace chartkit {
namespace {

// std::tolower would follow the process locale.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

bool EqualsIgnoringCase(std::string_view x, std::string_view y) {
    // The sizes are compared first, so std::equal never reads past the end of `y`.
    return x.size() == y.size() && std::equal(x.begin(), x.end(), y.begin(),
                                              [](char a, char b) { return Lower(a) == Lower(b); });
}

std::string AsciiLower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), Lower);
    return lower;
}

bool IsNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.';
}

} // namespace chartkit
