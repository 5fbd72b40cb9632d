// compare with several measured files: each checked against the reference on
// its own, the files spread over the processor's cores, one summary line per
// file in the order given.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "chartkit/comparison/chart_check.h"
#include "cli/command_support.h"

namespace swatchlog {

/// Compares every file of `measured` with `reference` and prints a summary
/// line per file (table, tsv, csv or one JSON document); warnings, notes and
/// errors go to `err`, each with its file. Answers the exit status: 1 when
/// any file could not be compared, else 3 when any is outside tolerance,
/// else 0.
int RunBatch(const std::string& reference, const std::vector<std::string>& measured,
             const chartkit::CheckOptions& options, const OutputFormat& format, std::ostream& out,
             std::ostream& err);

} // namespace swatchlog
