// The press-control parts of the report page: the UTC time it states and the
// line charts of its TVI curves and sheet trends.
#include <gtest/gtest.h>

#include <cmath>

#include "chartkit/pictures/line_chart.h"
#include "chartkit/pictures/report_press.h"

namespace chartkit {
namespace {

TEST(ReportTime, CivilDatesInUtc) {
    // Python: datetime.fromtimestamp(s, timezone.utc).strftime("%Y-%m-%d %H:%M UTC").
    EXPECT_EQ(UtcText(0), "1970-01-01 00:00 UTC");
    EXPECT_EQ(UtcText(951782400), "2000-02-29 00:00 UTC");
    EXPECT_EQ(UtcText(951868799), "2000-02-29 23:59 UTC");
    EXPECT_EQ(UtcText(4107542399), "2100-02-28 23:59 UTC");
    EXPECT_EQ(UtcText(1767311999), "2026-01-01 23:59 UTC");
}

TEST(LineChart, StepsPointsAndNothingWithoutAFinitePoint) {
    EXPECT_EQ(AxisStep(0, 17, 6), 5.0); // 17 / 6 = 2.83: 5
    EXPECT_EQ(AxisStep(0, 100, 10), 10.0);
    EXPECT_EQ(AxisStep(0, 0.9, 6), 0.2); // 0.15: 0.2
    const double nan = std::nan("");
    EXPECT_EQ(LineChart({{"none", {0, 0, 0}, false, {{1, nan}, {nan, 2}}}}, {}), "");
    LineChartLayout layout;
    layout.title = "TVI <M>";
    const std::string svg =
        LineChart({{"measured M", {210, 0, 120}, true, {{0, 0}, {40, 15.3}, {100, 0}}}}, layout);
    EXPECT_NE(svg.find("TVI &lt;M&gt;"), std::string::npos);
    EXPECT_NE(svg.find("stroke-dasharray"), std::string::npos);
    EXPECT_NE(svg.find("<title>measured M: 15.30</title>"), std::string::npos);
    EXPECT_NE(svg.find("#d20078"), std::string::npos);
}

} // namespace
} // namespace chartkit
