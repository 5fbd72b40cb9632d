/*
 * Reads plain decimal tokens directly: one pass gathers the digits into a 64-bit mantissa and
 * counts those after the single point or comma, then divides by an exact power of ten.
 */
#include "it8/read/quick_decimal.h"

#include <cstdint>

namespace it8 {
namespace {

// Powers of ten a double holds exactly.
constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr std::size_t kMostFractionDigits = 22;
// Integers up to 2^53 are exact in a double, so dividing by an exact power of ten rounds correctly
// in one step.
constexpr std::uint64_t kLargestExactInteger = std::uint64_t{1} << 53;
// Digits past which the mantissa could leave 64 bits; such tokens go the long way.
constexpr std::size_t kMostDigits = 19;

} // namespace

bool ReadQuickDecimal(char* text, std::size_t size, double& value) {
    std::size_t i = 0;
    const bool negative = size > 0 && text[0] == '-';
    if (size > 0 && (text[0] == '-' || text[0] == '+')) {
        i = 1;
    }
    std::uint64_t mantissa = 0;
    std::size_t digits = 0;
    std::size_t fractionDigits = 0;
    std::size_t separator = 0; // position of the point or comma, 0 for none
    const std::size_t integerStart = i;
    for (; i < size; ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            if (++digits > kMostDigits) {
                return false;
            }
            mantissa = mantissa * 10 + static_cast<std::uint64_t>(c - '0');
            fractionDigits += separator != 0 ? 1 : 0;
        } else if ((c == '.' || c == ',') && separator == 0 && i > integerStart) {
            // The mark must follow a digit, so 0 can stand for no mark; a second mark, as in
            // "1.2.3", fails at the else.
            separator = i;
        } else {
            return false;
        }
    }
    // A sign alone, a trailing mark as in "5.", or too many fraction digits fail here, before the
    // comma is rewritten.
    if (digits == 0 || (separator != 0 && fractionDigits == 0) ||
        fractionDigits > kMostFractionDigits || mantissa > kLargestExactInteger) {
        return false;
    }
    if (separator != 0) {
        text[separator] = '.';
    }
    // Example: "-12,345" gives mantissa 12345 with three fraction digits, so 12345 / 1e3, then
    // negated.
    const double magnitude = static_cast<double>(mantissa) / kExactPowersOfTen[fractionDigits];
    value = negative ? -magnitude : magnitude;
    return true;
}

} // namespace it8
