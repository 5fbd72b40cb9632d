/*
 * Escapes control bytes so text cannot act on a terminal; VisibleLine first repairs the UTF-8,
 * then escapes with tabs kept.
 */
#include "formats/visible_text.h"

#include <cstring>

#include "chartkit/text/utf8_text.h"

namespace swatchlog {
namespace {

const char kHex[] = "0123456789abcdef";

void AppendHex(std::string& out, unsigned value) {
    out += kHex[(value >> 4) & 0xF];
    out += kHex[value & 0xF];
}

} // namespace

std::string VisibleText(const std::string& text, const char* keep) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const bool c0 = byte < 0x20 || byte == 0x7F;
        // NUL is tested apart because strchr finds the terminator of keep, so '\0' would otherwise
        // always be kept.
        if (c0 && (byte == 0 || std::strchr(keep, text[i]) == nullptr)) {
            out += "\\x";
            AppendHex(out, byte);
        } else if (byte == 0xC2 && i + 1 < text.size() &&
                   static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
            out += "\\u00";
            AppendHex(out, static_cast<unsigned char>(text[++i]));
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string VisibleLine(const std::string& text) {
    // Repairing first turns a lone byte such as 0x9B, which VisibleText passes through, into
    // U+FFFD.
    return VisibleText(chartkit::RepairUtf8(text), "\t");
}

} // namespace swatchlog
