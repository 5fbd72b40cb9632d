// Cell text made safe to print on a terminal.
#pragma once

#include <string>

namespace swatchlog {

/// `text` with every control character written as an escape of four visible
/// characters, so that a chart's cells cannot move the cursor, change colours,
/// retitle the window or ring the bell of the terminal that shows them: the C0
/// controls and DEL as \xHH ("\x1b" for ESC), the C1 controls U+0080 to U+009F
/// as \u0080 to \u009f. Everything else, a backslash included, is left as it is.
/// `keep` names C0 controls left alone (the caller's own separators).
std::string VisibleText(const std::string& text, const char* keep = "");

/// The one escaping of every line the tool prints about a file, on standard
/// output and standard error alike: `text` repaired to UTF-8 (ill-formed
/// bytes become U+FFFD) and its control characters escaped, tabs kept.
std::string VisibleLine(const std::string& text);

} // namespace swatchlog
