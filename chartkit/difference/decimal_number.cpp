#include "chartkit/difference/decimal_number.h"

#include <array>
#include <charconv>
#include <cmath>
#include <locale>
#include <sstream>
#include <string>

namespace chartkit {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

std::size_t ScanDecimal(std::string_view text, std::size_t pos) {
    std::size_t end = pos;
    if (end < text.size() && (text[end] == '+' || text[end] == '-')) {
        ++end;
    }
    std::size_t digits = 0;
    bool point = false;
    for (; end < text.size(); ++end) {
        if (IsDigit(text[end])) {
            ++digits;
        } else if (text[end] == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    return digits == 0 ? 0 : end - pos;
}

std::optional<double> ParseDecimal(std::string_view text) {
    if (text.empty() || ScanDecimal(text, 0) != text.size()) {
        return std::nullopt;
    }
    // The shape is checked above; the classic locale makes '.' the decimal point
    // whatever locale the process runs in.
    std::istringstream in{std::string(text)};
    in.imbue(std::locale::classic());
    double value = 0.0;
    in >> value;
    if (in.fail() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::string FormatDecimal(double value) {
    // The shortest fixed notation that reads back as the same double: 99.9
    // stays "99.9" (fifteen fixed decimals would show 99.900000000000006).
    // The largest double takes 309 digits, the smallest 5e-324 about 330.
    std::array<char, 400> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed);
    return std::string(buffer.data(), result.ptr);
}

} // namespace chartkit
