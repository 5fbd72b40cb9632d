/*
 * Draws spectra as one SVG plot of reflectance factor over wavelength. RangeOf takes the
 * wavelength span and highest value of the plottable lines, and PlotScale maps both onto a 640 by
 * 300 px field. SpectraPlot sizes the picture from its legend, then PlotAxes, PlotLines and
 * PlotLegend write into one stream in that order, so the lines lie over the grey field and grid.
 * Values that are not finite or are 1e6 or more in size take no part in the lines, nor non-finite
 * or large positive ones in the scale.
 */
#include "chartkit/pictures/spectra_plot.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "chartkit/pictures/markup.h"
#include "chartkit/text/number_format.h"

namespace chartkit {

namespace {

constexpr int kPlotWidth = 640;
constexpr int kPlotHeight = 300;
constexpr int kLeft = 56;
constexpr int kTop = 24;
constexpr int kLegendRows = 20;
constexpr int kLegendColumnWidth = 150;
constexpr std::size_t kLegendLines = 40;

struct Range {
    // Starting beyond any wavelength lets the first plottable line set both ends; highValue only
    // grows from 1.0, so the value axis always reaches at least 1.0.
    double lowNm = 1e9;
    double highNm = -1e9;
    double highValue = 1.0;
};

Range RangeOf(const std::vector<SpectrumLine>& lines) {
    Range range;
    for (const auto& line : lines) {
        if (!Plottable(line)) {
            continue;
        }
        range.lowNm = std::min(range.lowNm, line.startNm);
        // Plottable guarantees two values or more, so size() - 1 cannot wrap; 31 values every 10
        // nm from 400 nm end at 700 nm.
        range.highNm = std::max(
            range.highNm, line.startNm + line.stepNm * static_cast<double>(line.values.size() - 1));
        for (const double v : line.values) {
            if (std::isfinite(v) && v < 1e6) {
                range.highValue = std::max(range.highValue, v);
            }
        }
    }
    return range;
}

// Where wavelengths and values stand in the plot.
struct PlotScale {
    Range range;
    double X(double nm) const {
        return kLeft + (nm - range.lowNm) / (range.highNm - range.lowNm) * kPlotWidth;
    }
    // Value 0 is the field's bottom (y 324) and highValue its top (y 24); with highValue 1.0, a
    // value of 0.5 lands at y 174.
    double Y(double v) const { return kTop + kPlotHeight - v / range.highValue * kPlotHeight; }
};

// The grey field, the value grid with its labels and the wavelength marks.
void PlotAxes(const PlotScale& scale, std::ostringstream& svg) {
    const Range& range = scale.range;
    svg << "<rect x=\"" << kLeft << "\" y=\"" << kTop << "\" width=\"" << kPlotWidth
        << "\" height=\"" << kPlotHeight << "\" fill=\"#a0a0a0\"/>\n";
    // Up to a value of 2 the grid runs every 0.2 with one decimal; above it, every ceil(highValue
    // / 5), so 7.3 gives lines at 0, 2, 4 and 6. The 1e-9 lets the top line through although the
    // summed 0.2 steps drift.
    const double step = range.highValue > 2.0 ? std::ceil(range.highValue / 5.0) : 0.2;
    for (double v = 0.0; v <= range.highValue + 1e-9; v += step) {
        svg << "<line x1=\"" << kLeft << "\" x2=\"" << kLeft + kPlotWidth << "\" y1=\""
            << Coordinate(scale.Y(v)) << "\" y2=\"" << Coordinate(scale.Y(v))
            << "\" stroke=\"#c8c8c8\" stroke-width=\"0.5\"/><text x=\"" << kLeft - 4 << "\" y=\""
            << Coordinate(scale.Y(v) + 4) << "\" text-anchor=\"end\" font-size=\"10\">"
            << FormatFixed(v, step < 1.0 ? 1 : 0) << "</text>\n";
    }
    // Every 50 nm, or a wider multiple of 50 nm that keeps to 16 marks.
    const double nmStep = 50.0 * std::max(1.0, std::ceil((range.highNm - range.lowNm) / 750.0));
    // Marks start at the first multiple of the step at or above lowNm: 380 to 730 nm gives a 50 nm
    // step and marks 400 to 700, while a 1600 nm span gives ceil(2.13) = 3, a 150 nm step.
    const double firstMark = std::ceil(range.lowNm / nmStep) * nmStep;
    for (int mark = 0; mark <= 16 && firstMark + mark * nmStep <= range.highNm; ++mark) {
        const double nm = firstMark + mark * nmStep;
        svg << "<line x1=\"" << Coordinate(scale.X(nm)) << "\" x2=\"" << Coordinate(scale.X(nm))
            << "\" y1=\"" << kTop << "\" y2=\"" << kTop + kPlotHeight
            << "\" stroke=\"#c8c8c8\" stroke-width=\"0.5\"/><text x=\"" << Coordinate(scale.X(nm))
            << "\" y=\"" << kTop + kPlotHeight + 14 << "\" text-anchor=\"middle\" font-size=\"10\">"
            << FormatShortest(nm) << "</text>\n";
    }
    svg << "<text x=\"" << kLeft + kPlotWidth / 2 << "\" y=\"" << kTop + kPlotHeight + 34
        << "\" text-anchor=\"middle\" font-size=\"11\">wavelength (nm)</text>\n"
        << "<text x=\"14\" y=\"" << kTop + kPlotHeight / 2 << "\" text-anchor=\"middle\" "
        << "font-size=\"11\" transform=\"rotate(-90 14 " << kTop + kPlotHeight / 2
        << ")\">reflectance factor</text>\n";
}

// One polyline per plottable spectrum, its label as its title.
void PlotLines(const std::vector<SpectrumLine>& lines, const PlotScale& scale,
               std::ostringstream& svg) {
    svg << "<g class=\"lines\" fill=\"none\">\n";
    for (const auto& line : lines) {
        if (!Plottable(line)) {
            continue;
        }
        svg << "<polyline stroke=\"" << HexColour(line.colour) << "\" stroke-width=\"1.5\""
            << (line.dashed ? " stroke-dasharray=\"5 3\"" : "") << " points=\"";
        bool first = true;
        for (std::size_t i = 0; i < line.values.size(); ++i) {
            const double v = line.values[i];
            // A left-out value leaves no break; the polyline joins the points on either side of
            // it.
            if (!std::isfinite(v) || v >= 1e6 || v <= -1e6) {
                continue;
            }
            svg << (first ? "" : " ")
                << Coordinate(scale.X(line.startNm + line.stepNm * static_cast<double>(i))) << ","
                << Coordinate(scale.Y(v));
            first = false;
        }
        svg << "\"><title>" << XmlText(line.label) << "</title></polyline>\n";
    }
    svg << "</g>\n";
}

// The legend: a sample and the label of each line where they are few, else a
// sentence on how to tell them apart.
void PlotLegend(const std::vector<SpectrumLine>& lines, std::size_t plotted, bool listed,
                std::ostringstream& svg) {
    svg << "<g class=\"legend\" font-size=\"10\">\n";
    const int legendX = kLeft + kPlotWidth + 24;
    if (listed) {
        int entry = 0;
        for (const auto& line : lines) {
            if (!Plottable(line)) {
                continue;
            }
            // Entries fill columns of 20 rows, 14 px apart and 150 px wide, so entry 25 stands in
            // the second column, sixth row.
            const int lx = legendX + entry / kLegendRows * kLegendColumnWidth;
            const int ly = kTop + 8 + entry % kLegendRows * 14;
            svg << "<line x1=\"" << lx << "\" x2=\"" << lx + 22 << "\" y1=\"" << ly - 3
                << "\" y2=\"" << ly - 3 << "\" stroke=\"" << HexColour(line.colour)
                << "\" stroke-width=\"2.5\"" << (line.dashed ? " stroke-dasharray=\"5 3\"" : "")
                << "/><text x=\"" << lx + 28 << "\" y=\"" << ly << "\">" << XmlText(line.label)
                << "</text>\n";
            ++entry;
        }
    } else {
        svg << "<text x=\"" << legendX << "\" y=\"" << kTop + 8 << "\">" << plotted
            << " spectra, each line</text><text x=\"" << legendX << "\" y=\"" << kTop + 22
            << "\">in its patch's colour;</text><text x=\"" << legendX << "\" y=\"" << kTop + 36
            << "\">hover a line for its id</text>\n";
    }
    svg << "</g>\n";
}

} // namespace

bool Plottable(const SpectrumLine& line) {
    return line.values.size() >= 2 && line.stepNm > 0.0 && std::isfinite(line.startNm) &&
           std::isfinite(line.stepNm);
}

std::string SpectraPlot(const std::vector<SpectrumLine>& lines, int x, int y, int& width,
                        int& height) {
    const PlotScale scale{RangeOf(lines)};
    // Also true when no line is plottable, as lowNm then stays above highNm; the caller gets empty
    // text and a 0 by 0 size.
    if (!(scale.range.highNm > scale.range.lowNm)) {
        width = 0;
        height = 0;
        return "";
    }
    const std::size_t plotted = static_cast<std::size_t>(std::count_if(
        lines.begin(), lines.end(), [](const SpectrumLine& l) { return Plottable(l); }));
    const bool listed = plotted <= kLegendLines;
    // Whole columns of 20 rounded up, so 21 lines take two columns (300 px). An unlisted legend
    // gets one column plus 120 px for its three sentences.
    const int legendColumns =
        listed ? static_cast<int>((plotted + kLegendRows - 1) / kLegendRows) : 1;
    const int legendWidth = legendColumns * kLegendColumnWidth + (listed ? 0 : 120);
    // With 15 lines the width is 56 + 640 + 24 + 150 = 870; the 48 px below the field hold the
    // wavelength labels and axis title.
    width = kLeft + kPlotWidth + 24 + legendWidth;
    height = kTop + kPlotHeight + 48;
    std::ostringstream svg;
    // A nested svg placed at (x, y) in the caller's picture, its viewBox equal to its size so one
    // unit is one pixel.
    svg << "<svg class=\"spectra-plot\" x=\"" << x << "\" y=\"" << y << "\" width=\"" << width
        << "\" height=\"" << height << "\" viewBox=\"0 0 " << width << " " << height
        << "\" xmlns=\"http://www.w3.org/2000/svg\">\n";
    PlotAxes(scale, svg);
    PlotLines(lines, scale, svg);
    PlotLegend(lines, plotted, listed, svg);
    svg << "</svg>\n";
    return svg.str();
}

} // namespace chartkit
