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

/// `value` in fixed notation with at most 15 decimals and no trailing zeros,
/// with a decimal point whatever the locale: "2", "1.5", "99.5"; a form
/// ParseDecimal reads back.
std::string FormatDecimal(double value);

} // namespace chartkit
