/*
 * Checks UTF-8 one sequence at a time with DecodeOne, which RepairUtf8 and WideFromUtf8 share.
 * RepairUtf8 copies good sequences and writes U+FFFD for each bad byte, while WideFromUtf8 refuses
 * the whole text at the first bad one. DisplayWidth only counts bytes that are not continuation
 * bytes and does no checking.
 */
#include "chartkit/text/utf8_text.h"

#include <cstdint>

namespace chartkit {
namespace {

// Length of the well-formed sequence at `pos` and its code point, or 0 when ill-formed.
std::size_t DecodeOne(std::string_view text, std::size_t pos, std::uint32_t& cp) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    std::size_t length = 0;
    std::uint32_t minimum = 0;
    if (lead < 0x80) {
        cp = lead;
        return 1;
    }
    // Lead bytes 0xC0 and 0xC1 could only start overlong forms, and bytes above 0xF4 could only
    // start code points past U+10FFFF, so neither range is accepted.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        cp = lead & 0x1Fu;
        minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        cp = lead & 0x0Fu;
        minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        cp = lead & 0x07u;
        minimum = 0x10000;
    } else {
        return 0;
    }
    if (pos + length > text.size()) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char next = byte(pos + i);
        if ((next & 0xC0) != 0x80) {
            return 0;
        }
        // Each continuation byte adds six bits: E2 82 AC builds 0x2, then 0x82, then 0x20AC.
        cp = (cp << 6) | (next & 0x3Fu);
    }
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        return 0;
    }
    return length;
}

} // namespace

std::string RepairUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::uint32_t cp = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t length = DecodeOne(text, pos, cp);
        if (length == 0) {
            out += "\xEF\xBF\xBD";
            // Only one byte is skipped, so each byte after a bad lead is tried again as a start;
            // E2 82 'A' gives two U+FFFD, then 'A'.
            ++pos;
        } else {
            out.append(text.substr(pos, length));
            pos += length;
        }
    }
    return out;
}

std::size_t DisplayWidth(std::string_view text) {
    std::size_t width = 0;
    for (const char c : text) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            ++width;
        }
    }
    return width;
}

bool WideFromUtf8(std::string_view text, std::wstring& wide) {
    wide.clear();
    std::uint32_t cp = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t length = DecodeOne(text, pos, cp);
        if (length == 0) {
            return false;
        }
        if constexpr (sizeof(wchar_t) == 2) {
            if (cp >= 0x10000) {
                const std::uint32_t v = cp - 0x10000;
                // A code point above U+FFFF becomes a surrogate pair: U+1F600 gives v = 0xF600,
                // then 0xD83D and 0xDE00.
                wide += static_cast<wchar_t>(0xD800 + (v >> 10));
                wide += static_cast<wchar_t>(0xDC00 + (v & 0x3FF));
                pos += length;
                continue;
            }
        }
        wide += static_cast<wchar_t>(cp);
        pos += length;
    }
    return true;
}

} // namespace chartkit
