/*
 * Writes one chart as a standalone SVG document: a title, a line on the layout, the patches at
 * their grid places with a tooltip and label each, and an optional spectra plot below. Patch
 * markup is added only while the document stays under a limit derived from the chart's byte count,
 * with room kept for the plot. Patches that do not fit are dropped, and a red note says so.
 */
#include "chartkit/pictures/chart_picture.h"

#include <algorithm>
#include <locale>
#include <sstream>

#include "chartkit/pictures/markup.h"
#include "chartkit/pictures/picture_size.h"
#include "chartkit/pictures/sheet_grid.h"

namespace chartkit {

namespace {

constexpr int kMargin = 20;

} // namespace

const char* LabelColour(const Rgb8& colour) {
    // Rec. 601 luma chooses the label colour: pure yellow gives about 226 and gets black, while
    // pure red (about 76) and pure blue (about 29) get white.
    const double luma = 0.299 * colour.r + 0.587 * colour.g + 0.114 * colour.b;
    return luma > 140.0 ? "#000" : "#fff";
}

std::string ChartPicture(const std::string& title, const ChartLayout& layout,
                         const std::vector<PicturePatch>& patches,
                         const std::vector<SpectrumLine>& spectra, std::uint64_t chartBytes) {
    // The title's baseline is at 24, the layout line at 42 and a left-out note at 54. The grid
    // starts at 60, and the plot starts 30 below the grid.
    const SheetGrid grid(layout, kMargin, kMargin + 40);
    const int plotTop = kMargin + 40 + grid.Height() + 30;
    int plotWidth = 0;
    int plotHeight = 0;
    const std::string plot = SpectraPlot(spectra, kMargin, plotTop, plotWidth, plotHeight);
    const int width = std::max(grid.Width(), plotWidth) + 2 * kMargin;
    const int height =
        (plot.empty() ? kMargin + 40 + grid.Height() : plotTop + plotHeight) + kMargin;
    // Room kept for what follows the patches: the plot, the note and the ends.
    const std::size_t limit = PictureSizeLimit(chartBytes);
    // The plot plus 1024 bytes is reserved. A limit of 100000 with a 20000-byte plot lets patches
    // end by 78976, and a limit at or below the reserve gives 0, so no patch is drawn.
    const std::size_t patchesEnd = limit > plot.size() + 1024 ? limit - plot.size() - 1024 : 0;

    std::ostringstream svg;
    // The classic locale keeps numbers free of digit grouping, whatever the global locale is.
    svg.imbue(std::locale::classic());
    svg << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\"" << height
        << "\" viewBox=\"0 0 " << width << " " << height << "\" font-family=\"sans-serif\">\n"
        << "<style>.patches rect{stroke:#888;stroke-width:0.5}"
        << ".patches g:hover rect{stroke:#000;stroke-width:2}"
        << ".lines polyline:hover{stroke-width:4}</style>\n"
        << "<rect width=\"100%\" height=\"100%\" fill=\"#fff\"/>\n"
        << "<text x=\"" << kMargin << "\" y=\"" << kMargin + 4 << "\" font-size=\"14\">"
        << XmlText(title) << "</text>\n"
        << "<text x=\"" << kMargin << "\" y=\"" << kMargin + 22
        << "\" font-size=\"10\" fill=\"#444\">" << layout.rows << " rows \xc3\x97 "
        << layout.columns << " columns, laid out by " << XmlText(layout.source) << "</text>\n"
        << grid.Axes() << "<g class=\"patches\">\n";
    const std::size_t count = std::min(layout.places.size(), patches.size());
    std::size_t drawn = 0;
    std::string markup;
    for (; drawn < count; ++drawn) {
        const PatchPlace& place = layout.places[drawn];
        const PicturePatch& patch = patches[drawn];
        const std::string label = XmlText(layout.labels[drawn]);
        const int x = grid.X(place.column);
        const int y = grid.Y(place.row);
        markup = "<g data-sample-id=\"" + label + "\"><title>" + label + " " + XmlText(patch.name) +
                 "\n" + XmlText(patch.details) + "</title><rect x=\"" + std::to_string(x) +
                 "\" y=\"" + std::to_string(y) + "\" width=\"" + std::to_string(grid.Cell()) +
                 "\" height=\"" + std::to_string(grid.Cell()) + "\" fill=\"" +
                 HexColour(patch.colour) + "\"/><text x=\"" + std::to_string(x + 2) + "\" y=\"" +
                 std::to_string(y + grid.LabelSize() + 2) + "\" font-size=\"" +
                 std::to_string(grid.LabelSize()) + "\" fill=\"" + LabelColour(patch.colour) +
                 "\">" + label + "</text></g>\n";
        // Each group is measured before it is written, so a patch appears whole or not at all. The
        // first patch that does not fit ends the loop, and later, smaller ones are not tried.
        if (static_cast<std::size_t>(svg.tellp()) + markup.size() > patchesEnd) {
            break;
        }
        svg << markup;
    }
    // The group is closed even when nothing was drawn, so the markup stays well formed.
    svg << "</g>\n";
    if (drawn < count) {
        svg << "<text class=\"left-out\" x=\"" << kMargin << "\" y=\"" << kMargin + 34
            << "\" font-size=\"10\" fill=\"#a00\">" << XmlText(LeftOutText(drawn, count))
            << "</text>\n";
    }
    if (!plot.empty()) {
        svg << "<text x=\"" << kMargin << "\" y=\"" << plotTop - 4
            << "\" font-size=\"14\">Spectra</text>\n"
            << plot;
    }
    svg << "</svg>\n";
    return svg.str();
}

} // namespace chartkit
