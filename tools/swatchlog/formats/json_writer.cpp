/*
 * Streams JSON to an ostream without building a tree. A stack of Level entries records, for each
 * open object or array, whether it is kept on one line and how many values it already holds.
 * BeforeValue uses that stack to place commas, spaces and indentation before every value. Callers
 * must pair each Begin with its End and call Key before each value inside an object, because the
 * writer does not check either. Finish only adds the final line break.
 */
#include "formats/json_writer.h"

#include <array>
#include <cmath>

#include "chartkit/text/number_format.h"
#include "chartkit/text/utf8_text.h"

namespace swatchlog {

using chartkit::FormatShortest;
using chartkit::RepairUtf8;
using chartkit::RoundToDecimals;

JsonWriter::JsonWriter(std::ostream& out) : out_(out) {}

std::string JsonWriter::Quote(std::string_view text) {
    const std::string valid = RepairUtf8(text);
    std::string out = "\"";
    for (const char c : valid) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                static constexpr std::array<char, 16> hex{'0', '1', '2', '3', '4', '5', '6', '7',
                                                          '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
                out += "\\u00";
                out += hex[static_cast<unsigned char>(c) >> 4];
                out += hex[static_cast<unsigned char>(c) & 0xF];
            } else {
                out += c;
            }
        }
    }
    out += '"';
    return out;
}

void JsonWriter::NewLine() {
    out_ << '\n';
    // Two spaces for each level still open.
    for (std::size_t i = 0; i < levels_.size(); ++i) {
        out_ << "  ";
    }
}

void JsonWriter::BeforeValue() {
    // A value after a key stays on the key's line; the Key call has already written the separator
    // and counted the element.
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    // A top-level value needs no separator.
    if (levels_.empty()) {
        return;
    }
    Level& level = levels_.back();
    // Every value but the first gets a comma, plus a space on one-line levels, e.g. [1, 2, 3]; on
    // multi-line levels each value starts a new, indented line.
    if (level.count > 0) {
        out_ << ',';
        if (level.oneLine) {
            out_ << ' ';
        }
    }
    if (!level.oneLine) {
        NewLine();
    }
    ++level.count;
}

void JsonWriter::Open(char bracket, bool isObject, bool oneLine) {
    BeforeValue();
    out_ << bracket;
    // One-line mode is inherited, so an object inside a one-line array also stays on one line.
    const bool parentOneLine = !levels_.empty() && levels_.back().oneLine;
    levels_.push_back(Level{isObject, oneLine || parentOneLine, 0});
}

void JsonWriter::Close(char bracket) {
    // The level is copied before it is popped. The closing bracket goes on its own line at the
    // parent's indentation only for a non-empty multi-line container, so an empty one closes as {}
    // or [].
    const Level level = levels_.back();
    levels_.pop_back();
    if (level.count > 0 && !level.oneLine) {
        NewLine();
    }
    out_ << bracket;
}

void JsonWriter::BeginObject() {
    Open('{', true, false);
}
void JsonWriter::EndObject() {
    Close('}');
}
void JsonWriter::BeginArray(bool oneLine) {
    Open('[', false, oneLine);
}
void JsonWriter::EndArray() {
    Close(']');
}

void JsonWriter::Key(std::string_view key) {
    BeforeValue();
    // The key takes the separator and count for its pair; afterKey_ makes the following value skip
    // both.
    out_ << Quote(key) << ": ";
    afterKey_ = true;
}

void JsonWriter::String(std::string_view value) {
    BeforeValue();
    out_ << Quote(value);
}

void JsonWriter::Number(double value) {
    BeforeValue();
    // JSON has no NaN or infinity, so these are written as null.
    out_ << (std::isfinite(value) ? FormatShortest(value) : "null");
}

void JsonWriter::Number(double value, int decimals) {
    BeforeValue();
    if (!std::isfinite(value)) {
        out_ << "null";
        return;
    }
    // Fixed rounding, then the shortest form of the rounded value ("12.5", not "12.5000").
    out_ << FormatShortest(RoundToDecimals(value, decimals));
}

void JsonWriter::Integer(long long value) {
    BeforeValue();
    out_ << value;
}

void JsonWriter::Bool(bool value) {
    BeforeValue();
    out_ << (value ? "true" : "false");
}

void JsonWriter::Null() {
    BeforeValue();
    out_ << "null";
}

void JsonWriter::Finish() {
    out_ << '\n';
}

} // namespace swatchlog
