/*
 * Turns doubles into text with a decimal point through the it8 writer's formatting, and spells
 * non-finite values itself as nan, inf or -inf.
 */
#include "chartkit/text/number_format.h"

#include <charconv>
#include <cmath>

#include "it8/write/number_format.h"

namespace chartkit {
namespace {

std::string NonFinite(double value) {
    if (std::isnan(value)) {
        return "nan";
    }
    return value < 0 ? "-inf" : "inf";
}

} // namespace

std::string FormatFixed(double value, int decimals) {
    if (!std::isfinite(value)) {
        return NonFinite(value);
    }
    std::string text = it8::FormatFixed(value, decimals);
    // "-0.00" reads badly in a table; a value that rounds to zero is shown unsigned.
    if (text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos) {
        text.erase(0, 1);
    }
    return text;
}

double RoundToDecimals(double value, int decimals) {
    if (!std::isfinite(value)) {
        return value;
    }
    const std::string text = FormatFixed(value, decimals);
    double rounded = value;
    // from_chars ignores the locale; if parsing fails, the unrounded value is returned.
    std::from_chars(text.data(), text.data() + text.size(), rounded);
    return rounded;
}

std::string FormatShortest(double value) {
    if (!std::isfinite(value)) {
        return NonFinite(value);
    }
    return it8::FormatShortest(value);
}

} // namespace chartkit
