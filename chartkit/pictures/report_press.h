// The press-control parts of the report page: what the check was (when, by
// which version, against which tolerance set and its source, under which
// conditions), the tone value increase curves of both sheets, and with several
// measured sheets the trend of their figures.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "chartkit/comparison/chart_check.h"

namespace chartkit {

/// "2026-03-05 14:03 UTC": the time SOURCE_DATE_EPOCH gives (seconds since
/// 1970, for pages made again byte for byte), else the present time.
std::string ReportTime();
/// "2026-03-05 14:03 UTC" of `seconds` since 1970-01-01 00:00 UTC (from 0).
std::string UtcText(long long seconds);
/// "Redavudeva 0.1.0".
std::string ProjectVersionText();

/// A table of the check's facts: made when and by what, the tolerance set,
/// both charts' measurement conditions and colour, absolute or media-relative.
void ReportFacts(std::ostringstream& html, const ChartCheck& check, const std::string& made);
/// The TVI curve of every ink with tone values on both sheets (reference
/// solid, measured dashed), one small plot per ink; nothing without them.
void ToneCurves(std::ostringstream& html, const ChartCheck& check);
/// For several measured sheets: mean CIEDE2000 and each solid's CIEDE2000
/// per sheet, and each solid's density per sheet.
void SheetTrend(std::ostringstream& html, const std::vector<ChartCheck>& checks);

} // namespace chartkit
