// The compare command's report of one checked comparison: the terminal table
// (summary, signed means, verdicts, the pairs worst first), one line per pair
// for tsv and csv, and the JSON document.
#pragma once

#include <cstddef>
#include <ostream>

#include "chartkit/comparison/chart_check.h"
#include "formats/text_table.h"

namespace swatchlog {

struct ReportOptions {
    std::size_t worst = 0;  ///< list only this many pairs, the worst; 0: all
    bool fullLists = false; ///< unpaired samples in full
};

void PrintCheckTable(const chartkit::ChartCheck& check, const ReportOptions& options,
                     std::ostream& out);
void PrintCheckSeparated(const chartkit::ChartCheck& check, const ReportOptions& options,
                         TableFormat format, std::ostream& out);
void PrintCheckJson(const chartkit::ChartCheck& check, const ReportOptions& options,
                    std::ostream& out);

} // namespace swatchlog
