#include "chartkit/pictures/markup.h"

#include "chartkit/text/number_format.h"
#include "chartkit/text/utf8_text.h"

namespace chartkit {

std::string XmlText(std::string_view text) {
    std::string out;
    for (const char c : RepairUtf8(text)) {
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
