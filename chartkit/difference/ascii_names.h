// The names of rules, groups, sets and formulas: ASCII words compared
// without regard to case, whatever the process locale.
#pragma once

#include <string>
#include <string_view>

namespace chartkit {

/// Whether `x` and `y` are the same apart from the case of ASCII letters.
bool EqualsIgnoringCase(std::string_view x, std::string_view y);
/// `text` with its ASCII letters in lower case.
std::string AsciiLower(std::string_view text);
/// Whether `c` may stand in a name: an ASCII letter or digit, "-", "_" or ".".
bool IsNameChar(char c);

} // namespace chartkit
