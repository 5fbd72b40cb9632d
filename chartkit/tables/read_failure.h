// A read that failed, explained with line numbers from what the reader saw on
// its way (it8::TableReadReport). It judges nothing itself: the reader's
// result code says what failed.
#pragma once

#include <string>

#include "chartkit/tables/chart_lines.h"
#include "it8/read/table_read.h"

namespace chartkit {

/// A sentence for a failed read with result `code` of `lines`, whose first
/// line is line `firstLine` of its file.
std::string ExplainReadFailure(int code, const it8::TableReadReport& report,
                               const ChartLines& lines, int firstLine);
/// The line (1-based, in the file) a failure with result `code` points at; 0
/// when none.
int FailureLine(int code, const it8::TableReadReport& report, int firstLine);
/// Words on the first double-quoted value with a blank or a tab in data row
/// `line` (its 1-based number in the file): the reader splits values at
/// blanks even inside quotes. Empty when the row has none.
std::string ExplainQuotedBlank(std::string_view line, int number);

} // namespace chartkit
