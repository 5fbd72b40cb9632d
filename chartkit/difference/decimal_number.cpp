#include "chartkit/difference/decimal_number.h"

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
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out.setf(std::ios::fixed);
    out.precision(15);
    out << value;
    std::string text = out.str();
    // Fixed notation never writes an exponent; drop the zeros it pads with.
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') {
            text.pop_back();
        }
    }
    return text;
}

} // namespace chartkit
