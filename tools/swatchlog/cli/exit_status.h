// Exit statuses of the tool: success, a chart or file failure (ChartError), a
// wrong command line (UsageError), and a comparison outside its tolerances.
#pragma once

namespace swatchlog {

constexpr int kExitSuccess = 0;
constexpr int kExitChartError = 1;
constexpr int kExitUsageError = 2;
/// compare with --tolerance: a rule was not met (or its group held no patch).
constexpr int kExitOutsideTolerance = 3;

} // namespace swatchlog
