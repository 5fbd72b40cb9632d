// A chart of lines through points: both axes titled and scaled, each point
// marked with its value as hover text, a legend naming each line. For tone
// value curves and the trend of figures over a day's sheets.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "chartkit/pictures/display_colour.h"

namespace chartkit {

struct LineSeries {
    std::string label;
    Rgb8 colour;
    bool dashed = false;
    std::vector<std::pair<double, double>> points; ///< x, y; non-finite ones are left out
};

struct LineChartLayout {
    std::string title;  ///< above the plot; may be empty
    std::string xTitle; ///< below the x axis
    std::string yTitle; ///< beside the y axis
    /// Names of the whole-numbered x positions 1, 2 ... (sheets); empty: the
    /// x axis is numeric, marked in steps of 10 from `xLow` to `xHigh`.
    std::vector<std::string> xNames;
    double xLow = 0.0;
    double xHigh = 100.0;
    int width = 420; ///< of the plot area
    int height = 220;
};

/// An <svg> element of the lines; empty when no series has a finite point.
std::string LineChart(const std::vector<LineSeries>& series, const LineChartLayout& layout);

/// "Nice" steps for an axis from `low` to `high`: 1, 2 or 5 times a power of
/// ten giving at most `marks` intervals.
double AxisStep(double low, double high, int marks);

} // namespace chartkit
