// The keywords writer: a chart file with header keywords of one table set and
// every other byte kept.
#pragma once

#include <string>
#include <vector>

#include "chartkit/keywords/keyword_edit.h"

namespace chartkit {

/// Writes the chart file `inputPath` to `outputPath` with each of `edits` set
/// in the header of table `table` (0: the first with data) by SetKeywords.
/// The edited file must read as the chart did (its patches and tables), else
/// nothing is written. The output appears whole or not at all; ChartError
/// when a file cannot be read or written. Paths are UTF-8; the caller keeps
/// `outputPath` apart from the input and checks the edits (valid keyword
/// names and values as KeywordValueText writes them).
void WriteKeywords(const std::string& inputPath, const std::string& outputPath, int table,
                   const std::vector<KeywordEdit>& edits);

} // namespace chartkit
