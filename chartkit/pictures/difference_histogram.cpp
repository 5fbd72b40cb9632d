/*
 * Draws a fixed-size SVG histogram of colour differences. DifferenceHistogram takes the largest
 * finite difference and picks a bin width for it with BinWidth. It then counts the values in each
 * bin with BinCounts and writes count gridlines, one bar per bin, x labels, the formula title and
 * a legend of every difference class. Bar width is the plot width divided by the bin count, so the
 * bars always span the same 600 units.
 */
#include "chartkit/pictures/difference_histogram.h"

#include <algorithm>
#include <cmath>
#include <locale>
#include <sstream>

#include "chartkit/pictures/difference_classes.h"
#include "chartkit/pictures/markup.h"
#include "chartkit/text/number_format.h"

namespace chartkit {

namespace {

// Sizes are in SVG units, and the plot box starts at (kLeft, kTop). The extra 170 on the right
// holds the legend, and the extra 50 below holds the x labels and the axis title.
constexpr int kLeft = 50;
constexpr int kTop = 16;
constexpr int kPlotWidth = 600;
constexpr int kPlotHeight = 220;
constexpr int kWidth = kLeft + kPlotWidth + 170;
constexpr int kHeight = kTop + kPlotHeight + 50;

// Starts from 0 and skips non-finite values, so an empty list, or one with only negative or
// non-finite values, gives 0.
double Largest(const std::vector<double>& values) {
    double largest = 0.0;
    for (const double v : values) {
        if (std::isfinite(v)) {
            largest = std::max(largest, v);
        }
    }
    return largest;
}

} // namespace

double BinWidth(double largest) {
    // The test is negated so that a NaN takes this branch and, being non-finite, gets width 1.
    // Example: largest 100 gives ceil(2.5) = 3, and BinCounts then makes floor(100 / 3) + 1 = 34
    // bins.
    if (!(largest <= 5.0)) {
        if (largest <= 10.0) {
            return 0.5;
        }
        if (largest <= 20.0) {
            return 1.0;
        }
        return std::isfinite(largest) ? std::ceil(largest / 40.0) : 1.0;
    }
    return 0.25;
}

std::vector<std::size_t> BinCounts(const std::vector<double>& differences, double width) {
    const double largest = Largest(differences);
    // There is one bin per whole width up to the largest value, plus one, so the largest value
    // falls in the last bin. A largest of 0 gives a single bin. Example: largest 4.3 with width
    // 0.25 gives floor(17.2) + 1 = 18 bins.
    std::vector<std::size_t> counts(static_cast<std::size_t>(std::floor(largest / width)) + 1, 0);
    for (const double v : differences) {
        if (std::isfinite(v) && v >= 0.0) {
            // Negative and non-finite values are not counted. The min keeps the index inside the
            // vector whatever width the caller passes.
            ++counts[std::min(counts.size() - 1, static_cast<std::size_t>(std::floor(v / width)))];
        }
    }
    return counts;
}

std::string DifferenceHistogram(const std::vector<double>& differences,
                                const std::string& formula) {
    const double width = BinWidth(Largest(differences));
    const std::vector<std::size_t> counts = BinCounts(differences, width);
    // At least 1, so yOf never divides by zero when every bin is empty.
    const std::size_t highest =
        std::max<std::size_t>(1, *std::max_element(counts.begin(), counts.end()));
    const double barWidth = static_cast<double>(kPlotWidth) / static_cast<double>(counts.size());
    // Aims at about five gridlines up the count axis. Example: highest 23 gives tick 5, with lines
    // at 0, 5, 10, 15 and 20.
    const std::size_t tick = std::max<std::size_t>(1, (highest + 4) / 5);
    // A count of 0 maps to the axis at the plot bottom, and the highest count maps to the plot
    // top.
    auto yOf = [&](double count) {
        return kTop + kPlotHeight - count / static_cast<double>(highest) * kPlotHeight;
    };

    std::ostringstream svg;
    // The classic locale keeps numbers written with '.' and no digit grouping, as SVG attributes
    // need.
    svg.imbue(std::locale::classic());
    svg << "<svg class=\"histogram\" xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kWidth
        << "\" height=\"" << kHeight << "\" viewBox=\"0 0 " << kWidth << " " << kHeight
        << "\" font-family=\"sans-serif\" font-size=\"10\">\n";
    for (std::size_t count = 0; count <= highest; count += tick) {
        svg << "<line x1=\"" << kLeft << "\" x2=\"" << kLeft + kPlotWidth << "\" y1=\""
            << Coordinate(yOf(static_cast<double>(count))) << "\" y2=\""
            << Coordinate(yOf(static_cast<double>(count))) << "\" stroke=\"#ddd\"/><text x=\""
            << kLeft - 4 << "\" y=\"" << Coordinate(yOf(static_cast<double>(count)) + 4)
            << "\" text-anchor=\"end\">" << count << "</text>\n";
    }
    for (std::size_t bin = 0; bin < counts.size(); ++bin) {
        const double from = width * static_cast<double>(bin);
        // A bar takes the class of its lower edge, so a bin that straddles a class bound is
        // coloured by the lower class. Example: with width 3, the bin from 3 to 6 is coloured "3
        // to 5".
        const DifferenceClass& kind = DifferenceClasses()[DifferenceClassOf(from)];
        const double x = kLeft + barWidth * static_cast<double>(bin);
        // The bar is shifted half a unit and narrowed by one to leave a gap between bars. It is
        // kept at least 0.5 wide so that very narrow bars still show.
        svg << "<rect x=\"" << Coordinate(x + 0.5) << "\" y=\""
            << Coordinate(yOf(static_cast<double>(counts[bin]))) << "\" width=\""
            << Coordinate(std::max(barWidth - 1.0, 0.5)) << "\" height=\""
            << Coordinate(kTop + kPlotHeight - yOf(static_cast<double>(counts[bin])))
            << "\" fill=\"" << kind.colour << "\"><title>" << FormatShortest(from) << " to "
            << FormatShortest(from + width) << ": " << counts[bin] << " patches</title></rect>\n";
    }
    // Aims at about ten x labels. The loop runs up to counts.size() inclusive, so the right edge
    // of the last bin is labelled when it falls on a step.
    const std::size_t labelEvery = std::max<std::size_t>(1, counts.size() / 10);
    for (std::size_t bin = 0; bin <= counts.size(); bin += labelEvery) {
        const double x = kLeft + barWidth * static_cast<double>(bin);
        svg << "<text x=\"" << Coordinate(x) << "\" y=\"" << kTop + kPlotHeight + 14
            << "\" text-anchor=\"middle\">" << FormatShortest(width * static_cast<double>(bin))
            << "</text>";
    }
    svg << "\n<line x1=\"" << kLeft << "\" x2=\"" << kLeft + kPlotWidth << "\" y1=\""
        << kTop + kPlotHeight << "\" y2=\"" << kTop + kPlotHeight << "\" stroke=\"#444\"/>\n"
        << "<text x=\"" << kLeft + kPlotWidth / 2 << "\" y=\"" << kTop + kPlotHeight + 34
        << "\" text-anchor=\"middle\" font-size=\"11\">" << XmlText(formula) << " (bins of "
        << FormatShortest(width) << ")</text>\n<text x=\"12\" y=\"" << kTop + kPlotHeight / 2
        << "\" text-anchor=\"middle\" font-size=\"11\" transform=\"rotate(-90 12 "
        << kTop + kPlotHeight / 2 << ")\">patches</text>\n<g class=\"legend\">\n";
    // The legend lists every class, 16 units apart, whether or not any bar uses that class.
    for (std::size_t i = 0; i < DifferenceClasses().size(); ++i) {
        const int y = kTop + 8 + static_cast<int>(i) * 16;
        svg << "<rect x=\"" << kLeft + kPlotWidth + 20 << "\" y=\"" << y - 9
            << "\" width=\"12\" height=\"12\" fill=\"" << DifferenceClasses()[i].colour
            << "\"/><text x=\"" << kLeft + kPlotWidth + 38 << "\" y=\"" << y + 1 << "\">"
            << XmlText(DifferenceClasses()[i].name) << "</text>\n";
    }
    svg << "</g>\n</svg>\n";
    return svg.str();
}

} // namespace chartkit
