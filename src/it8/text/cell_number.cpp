/*
 * Decides whether a cell is a number by a strict walk of its characters, then converts it with
 * std::from_chars after turning its comma into a point. Words for infinity and NaN are matched
 * separately, ASCII case-insensitively.
 */
#include "it8/text/cell_number.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace it8::text {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Compares against a word already in lower case.
bool SameWord(std::string_view text, std::string_view lower) {
    if (text.size() != lower.size()) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (LowerAscii(text[i]) != lower[i]) {
            return false;
        }
    }
    return true;
}

std::optional<double> NonFinite(std::string_view text) {
    bool negative = false;
    // A sign is allowed before every word, but it is dropped for nan.
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    if (SameWord(text, "nan")) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    if (SameWord(text, "inf") || SameWord(text, "infinity")) {
        const double infinity = std::numeric_limits<double>::infinity();
        return negative ? -infinity : infinity;
    }
    return std::nullopt;
}

} // namespace

bool IsNumberText(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        ++i;
    }
    bool digits = false;
    while (i < text.size() && IsDigit(text[i])) {
        ++i;
        digits = true;
    }
    if (i < text.size() && (text[i] == '.' || text[i] == ',')) {
        ++i;
        while (i < text.size() && IsDigit(text[i])) {
            ++i;
            digits = true;
        }
    }
    // At least one digit is needed on either side of the mark: "5." and ".5" pass, "." and "-" do
    // not.
    if (!digits) {
        return false;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            ++i;
        }
        const std::size_t exponent = i;
        while (i < text.size() && IsDigit(text[i])) {
            ++i;
        }
        // An e with no digits after it makes the whole cell no number, as in "1e".
        if (i == exponent) {
            return false;
        }
    }
    return i == text.size();
}

bool IsCellNumber(std::string_view text) {
    return IsNumberText(text) || NonFinite(text).has_value();
}

std::optional<double> CellNumber(std::string_view text) {
    if (!IsNumberText(text)) {
        return NonFinite(text);
    }
    // IsNumberText passing means the text is not empty; the '+' is dropped because from_chars
    // takes no plus sign.
    std::string plain(text[0] == '+' ? text.substr(1) : text);
    for (char& c : plain) {
        if (c == ',') {
            c = '.';
        }
    }
    double value = 0.0;
    const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (error == std::errc::result_out_of_range) {
        // Beyond the doubles: as large as they go, or as near zero.
        const bool negative = plain[0] == '-';
        // IsNumberText made sure the exponent has digits, so a character follows the e; "1e-400"
        // gives 0 and "-1e400" gives minus infinity.
        const bool tiny = plain.find_first_of("eE") != std::string::npos &&
                          plain[plain.find_first_of("eE") + 1] == '-';
        value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
        return negative ? -value : value;
    }
    if (error != std::errc() || end != plain.data() + plain.size()) {
        return std::nullopt;
    }
    return value;
}

} // namespace it8::text
