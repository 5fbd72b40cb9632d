/*
 * Draws an SVG line chart of several series, or returns an empty string when no series has a
 * finite point. LineChart takes the y range from RangeOf and maps data onto the layout's plot box.
 * It draws horizontal gridlines with labels, the x axis through XAxis (named categories at 1, 2,
 * ... or numeric ticks) and both axis titles. For each series it draws a polyline, a marker with
 * hover text per finite point, and a legend entry. AxisStep chooses round steps for both axes.
 */
#include "chartkit/pictures/line_chart.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <locale>
#include <sstream>

#include "chartkit/pictures/markup.h"
#include "chartkit/text/number_format.h"

namespace chartkit {
namespace {

// The plot box starts at (kLeft, kTop). To its right, 20 units of gap and kLegendWidth hold the
// legend.
constexpr int kLeft = 52;
constexpr int kTop = 26;
constexpr int kLegendWidth = 150;

bool Finite(const std::pair<double, double>& point) {
    return std::isfinite(point.first) && std::isfinite(point.second);
}

// The y range of the finite points, widened to whole steps and to 0.
struct YRange {
    double low = 0.0;
    double high = 1.0;
    double step = 0.2;
};

// low and high start at 0, so the range always includes 0. A flat range is widened by 1 so that
// yOf never divides by zero. Example: values from 3 to 17 give step AxisStep(0, 17, 6) = 5 (raw
// 2.83, factor 5) and a range of 0 to 20.
YRange RangeOf(const std::vector<LineSeries>& series) {
    double low = 0.0;
    double high = 0.0;
    for (const LineSeries& line : series) {
        for (const auto& point : line.points) {
            if (Finite(point)) {
                low = std::min(low, point.second);
                high = std::max(high, point.second);
            }
        }
    }
    if (high - low < 1e-9) {
        high = low + 1.0;
    }
    YRange range;
    range.step = AxisStep(low, high, 6);
    range.low = std::floor(low / range.step) * range.step;
    range.high = std::ceil(high / range.step) * range.step;
    return range;
}

void XAxis(std::ostringstream& svg, const LineChartLayout& layout, double bottom,
           const std::function<double(double)>& xOf) {
    const auto mark = [&](double x, const std::string& text) {
        svg << "<line x1=\"" << Coordinate(xOf(x)) << "\" x2=\"" << Coordinate(xOf(x)) << "\" y1=\""
            << kTop << "\" y2=\"" << Coordinate(bottom)
            << "\" stroke=\"#d8d8d8\" stroke-width=\"0.5\"/><text x=\"" << Coordinate(xOf(x))
            << "\" y=\"" << Coordinate(bottom + 14) << "\" text-anchor=\"middle\" font-size=\"10\">"
            << XmlText(text) << "</text>\n";
    };
    // Named category i sits at x = i + 1, and LineChart sets the x range to 0.5 .. n + 0.5, so
    // each category has half a unit on either side.
    if (!layout.xNames.empty()) {
        for (std::size_t i = 0; i < layout.xNames.size(); ++i) {
            mark(static_cast<double>(i + 1), layout.xNames[i]);
        }
        return;
    }
    const double step = AxisStep(layout.xLow, layout.xHigh, 10);
    // Ticks start at the first multiple of step at or above xLow. The 1e-9 keeps a last tick that
    // equals xHigh despite drift, and RoundToDecimals trims the accumulated drift from each label.
    for (double x = std::ceil(layout.xLow / step) * step; x <= layout.xHigh + 1e-9; x += step) {
        mark(x, FormatShortest(RoundToDecimals(x, 6)));
    }
}

} // namespace

double AxisStep(double low, double high, int marks) {
    const double span = std::max(high - low, 1e-12);
    const double raw = span / std::max(marks, 1);
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double factor : {1.0, 2.0, 5.0, 10.0}) {
        if (factor * power >= raw) {
            return factor * power;
        }
    }
    return 10.0 * power;
}

std::string LineChart(const std::vector<LineSeries>& series, const LineChartLayout& layout) {
    const bool any = std::any_of(series.begin(), series.end(), [](const LineSeries& line) {
        return std::any_of(line.points.begin(), line.points.end(), Finite);
    });
    if (!any) {
        // An empty string, not an empty SVG, when nothing finite can be drawn.
        return "";
    }
    const YRange range = RangeOf(series);
    const double xLow = layout.xNames.empty() ? layout.xLow : 0.5;
    const double xHigh =
        layout.xNames.empty() ? layout.xHigh : static_cast<double>(layout.xNames.size()) + 0.5;
    const std::function<double(double)> xOf = [&](double x) {
        return kLeft + (x - xLow) / (xHigh - xLow) * layout.width;
    };
    // range.low maps to the bottom of the plot and range.high to its top.
    const auto yOf = [&](double y) {
        return kTop + layout.height - (y - range.low) / (range.high - range.low) * layout.height;
    };
    const int width = kLeft + layout.width + 20 + kLegendWidth;
    const int height = kTop + layout.height + 44;
    std::ostringstream svg;
    svg.imbue(std::locale::classic());
    svg << "<svg class=\"line-chart\" width=\"" << width << "\" height=\"" << height
        << "\" viewBox=\"0 0 " << width << " " << height
        << "\" xmlns=\"http://www.w3.org/2000/svg\">\n<text x=\"" << kLeft << "\" y=\"14\" "
        << "font-size=\"12\" font-weight=\"bold\">" << XmlText(layout.title) << "</text>\n"
        << "<rect x=\"" << kLeft << "\" y=\"" << kTop << "\" width=\"" << layout.width
        << "\" height=\"" << layout.height << "\" fill=\"#fafafa\" stroke=\"#999\"/>\n";
    // Decimals follow the step: 0 for a step of 1 or more, 1 from 0.1 up to 1, and 2 below 0.1.
    // Example: step 0.05 labels with 2 decimals.
    const int decimals = range.step < 1.0 ? (range.step < 0.1 ? 2 : 1) : 0;
    // The tolerance of a millionth of a step keeps the top gridline despite floating-point
    // accumulation.
    for (double y = range.low; y <= range.high + range.step * 1e-6; y += range.step) {
        svg << "<line x1=\"" << kLeft << "\" x2=\"" << kLeft + layout.width << "\" y1=\""
            << Coordinate(yOf(y)) << "\" y2=\"" << Coordinate(yOf(y))
            << "\" stroke=\"#d8d8d8\" stroke-width=\"0.5\"/><text x=\"" << kLeft - 4 << "\" y=\""
            << Coordinate(yOf(y) + 4) << "\" text-anchor=\"end\" font-size=\"10\">"
            << FormatFixed(y, decimals) << "</text>\n";
    }
    XAxis(svg, layout, kTop + layout.height, xOf);
    svg << "<text x=\"" << kLeft + layout.width / 2 << "\" y=\"" << height - 6
        << "\" text-anchor=\"middle\" font-size=\"11\">" << XmlText(layout.xTitle)
        << "</text>\n<text x=\"12\" y=\"" << kTop + layout.height / 2
        << "\" text-anchor=\"middle\" font-size=\"11\" transform=\"rotate(-90 12 "
        << kTop + layout.height / 2 << ")\">" << XmlText(layout.yTitle) << "</text>\n";
    int entry = 0;
    for (const LineSeries& line : series) {
        const std::string colour = HexColour(line.colour);
        const std::string dash = line.dashed ? " stroke-dasharray=\"5 3\"" : "";
        svg << "<g class=\"series\"><polyline fill=\"none\" stroke=\"" << colour
            << "\" stroke-width=\"1.5\"" << dash << " points=\"";
        // Non-finite points are left out of the polyline, so the line joins across them instead of
        // breaking.
        bool first = true;
        for (const auto& point : line.points) {
            if (Finite(point)) {
                svg << (first ? "" : " ") << Coordinate(xOf(point.first)) << ","
                    << Coordinate(yOf(point.second));
                first = false;
            }
        }
        svg << "\"/>\n";
        for (const auto& point : line.points) {
            if (Finite(point)) {
                svg << "<circle cx=\"" << Coordinate(xOf(point.first)) << "\" cy=\""
                    << Coordinate(yOf(point.second)) << "\" r=\"2.5\" fill=\"" << colour
                    << "\"><title>" << XmlText(line.label) << ": " << FormatFixed(point.second, 2)
                    << "</title></circle>\n";
            }
        }
        // Legend entries stack 14 units apart in series order. A dashed series is also dashed in
        // its legend line.
        const int ly = kTop + 8 + entry++ * 14;
        const int lx = kLeft + layout.width + 20;
        svg << "<line x1=\"" << lx << "\" x2=\"" << lx + 22 << "\" y1=\"" << ly - 3 << "\" y2=\""
            << ly - 3 << "\" stroke=\"" << colour << "\" stroke-width=\"2.5\"" << dash
            << "/><text x=\"" << lx + 28 << "\" y=\"" << ly << "\" font-size=\"10\">"
            << XmlText(line.label) << "</text></g>\n";
    }
    svg << "</svg>\n";
    return svg.str();
}

} // namespace chartkit
