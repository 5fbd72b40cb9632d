// Numbers in rule and formula texts: digits with an optional decimal point,
// read the same whatever the process locale.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace chartkit {

/// The length of the number that starts at `text[pos]`: an optional sign, then
/// digits with at most one decimal point ("2", "2.5", ".5", "-1"); 0 when no
/// number starts there. No exponent, no comma, no "inf" or "nan".
std::size_t ScanDecimal(std::string_view text, std::size_t pos);

/// The value of `text` when the whole of it is such a number and the value is
/// finite; nothing otherwise.
std::optional<double> ParseDecimal(std::string_view text);

/// `value` in the shortest fixed notation that reads back as the same number
/// ("2", "1.5", "99.9"), with a decimal point whatever the locale; a form
/// ParseDecimal reads back (for finite values).
std::string FormatDecimal(double value);

} // namespace chartkit
