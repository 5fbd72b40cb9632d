#include "chartkit/pictures/markup.h"

#include <algorithm>

#include "chartkit/text/number_format.h"
#include "chartkit/text/utf8_text.h"

namespace chartkit {

namespace {

// The length of the UTF-8 sequence that begins with `lead` (valid UTF-8).
std::size_t SequenceLength(unsigned char lead) {
    return lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

// Whether the sequence of valid UTF-8 is a noncharacter: U+FDD0 to U+FDEF and
// the last two code points of every plane (U+FFFE, U+FFFF, U+1FFFE ...). XML
// forbids U+FFFE and U+FFFF outright, so a picture holding them is not XML.
bool IsNoncharacter(std::string_view sequence) {
    char32_t point = 0;
    const auto lead = static_cast<unsigned char>(sequence[0]);
    point = sequence.size() == 1   ? lead
            : sequence.size() == 2 ? lead & 0x1Fu
            : sequence.size() == 3 ? lead & 0x0Fu
                                   : lead & 0x07u;
    for (std::size_t i = 1; i < sequence.size(); ++i) {
        point = (point << 6) | (static_cast<unsigned char>(sequence[i]) & 0x3Fu);
    }
    return (point >= 0xFDD0 && point <= 0xFDEF) || (point & 0xFFFEu) == 0xFFFEu;
}

} // namespace

std::string XmlText(std::string_view text) {
    const std::string valid = RepairUtf8(text);
    std::string out;
    out.reserve(valid.size());
    for (std::size_t i = 0; i < valid.size();) {
        const char c = valid[i];
        const std::size_t length =
            std::min(SequenceLength(static_cast<unsigned char>(c)), valid.size() - i);
        if (length > 1) {
            const std::string_view sequence(valid.data() + i, length);
            out += IsNoncharacter(sequence) ? std::string_view("\xEF\xBF\xBD") : sequence;
            i += length;
            continue;
        }
        ++i;
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            if (static_cast<unsigned char>(c) >= 0x20 || c == '\n' || c == '\t') {
                out += c;
            }
        }
    }
    return out;
}

std::string Coordinate(double value) {
    return FormatFixed(value, 1);
}

} // namespace chartkit
