// Exit statuses of the tool: success, a chart or file failure (ChartError), a
// wrong command line (UsageError).
#pragma once

namespace swatchlog {

constexpr int kExitSuccess = 0;
constexpr int kExitChartError = 1;
constexpr int kExitUsageError = 2;

} // namespace swatchlog
