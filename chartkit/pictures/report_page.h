// The report page of a press check: one self-contained HTML page (no script,
// no font, nothing fetched) that reads offline and prints: the verdicts of the
// tolerance rules and the statistics of the differences, the difference
// picture, a histogram of the differences, the worst patches with both colours
// side by side and their values, and the spectra of the worst patches where
// the charts hold spectra; when it was made and by which version, the
// tolerance set and its source, both charts' conditions, the tone value
// increase curves of both sheets, and with several measured sheets the trend
// of their figures. Every patch element carries data-sample-id and data-de
// (by the comparison's formula).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "chartkit/comparison/chart_check.h"

namespace chartkit {

struct ReportOptions {
    std::size_t worst = 10;  ///< the worst patches listed
    std::size_t spectra = 5; ///< the worst patches whose spectra are plotted
    std::string made;        ///< when the page was made; empty: ReportTime()
};

/// The page of one or more checks of measured charts against one reference;
/// several begin with a line per measured chart. `checks` holds one at least.
std::string ReportPage(const std::vector<ChartCheck>& checks, const ReportOptions& options = {});

} // namespace chartkit
