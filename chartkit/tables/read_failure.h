// A read that failed, explained with line numbers from what the reader saw on
// its way (it8::TableReadReport). It judges nothing itself: the reader's
// result code says what failed.
#pragma once

#include <string>

#include "chartkit/tables/chart_lines.h"
#include "it8/read/table_read.h"

namespace chartkit {

/// A sentence for a failed read with result `code` of lines whose first line
/// is line `firstLine` of their file.
std::string ExplainReadFailure(int code, const it8::TableReadReport& report, int firstLine);
/// The warning for a read that set NUMBER_OF_FIELDS aside for the data
/// format's columns (TableReadReport::statedFields).
std::string FieldCountWarning(const it8::TableReadReport& report, int firstLine);
/// The line (1-based, in the file) a failure with result `code` points at; 0
/// when none.
int FailureLine(int code, const it8::TableReadReport& report, int firstLine);

} // namespace chartkit
