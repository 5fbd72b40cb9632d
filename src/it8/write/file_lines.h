// The lines the writers that start from a source chart edit: the writers' own
// rule of cutting chart text, which keeps a line's tabs and every line end
// apart from the reader's.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace it8 {

/// The lines of chart text as the writers edit them: the text ends at its
/// first NUL character, as a C string would; every maximal run of characters
/// other than LF and CR is one line, so LF, CR LF and CR line ends all
/// disappear and no empty line stands between two line ends; each line loses
/// its leading and trailing spaces (tabs are kept).
std::vector<std::string> FileLines(std::string_view text);

} // namespace it8
