// Text and numbers inside SVG and HTML markup.
#pragma once

#include <string>
#include <string_view>

namespace chartkit {

/// Text safe inside XML and HTML elements and attribute values (valid UTF-8,
/// no control characters but line feed and tab, markup characters escaped,
/// each noncharacter such as U+FFFE and U+FFFF, which XML does not allow,
/// replaced by U+FFFD).
std::string XmlText(std::string_view text);
/// A coordinate or value with one decimal, whatever the locale.
std::string Coordinate(double value);

} // namespace chartkit
