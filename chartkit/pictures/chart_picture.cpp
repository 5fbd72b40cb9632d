#include "chartkit/pictures/chart_picture.h"

#include <algorithm>
#include <locale>
#include <sstream>

#include "chartkit/pictures/markup.h"
#include "chartkit/pictures/sheet_grid.h"

namespace chartkit {

namespace {

constexpr int kMargin = 20;

} // namespace

const char* LabelColour(const Rgb8& colour) {
    const double luma = 0.299 * colour.r + 0.587 * colour.g + 0.114 * colour.b;
    return luma > 140.0 ? "#000" : "#fff";
}

std::string ChartPicture(const std::string& title, const ChartLayout& layout,
                         const std::vector<PicturePatch>& patches,
                         const std::vector<SpectrumLine>& spectra) {
    const SheetGrid grid(layout, kMargin, kMargin + 40);
    const int plotTop = kMargin + 40 + grid.Height() + 30;
    int plotWidth = 0;
    int plotHeight = 0;
    const std::string plot = SpectraPlot(spectra, kMargin, plotTop, plotWidth, plotHeight);
    const int width = std::max(grid.Width(), plotWidth) + 2 * kMargin;
    const int height =
        (plot.empty() ? kMargin + 40 + grid.Height() : plotTop + plotHeight) + kMargin;

    std::ostringstream svg;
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
    for (std::size_t i = 0; i < layout.places.size() && i < patches.size(); ++i) {
        const PatchPlace& place = layout.places[i];
        const PicturePatch& patch = patches[i];
        const std::string& label = layout.labels[i];
        const int x = grid.X(place.column);
        const int y = grid.Y(place.row);
        svg << "<g data-sample-id=\"" << XmlText(label) << "\"><title>" << XmlText(label) << " "
            << XmlText(patch.name) << "\n"
            << XmlText(patch.details) << "</title><rect x=\"" << x << "\" y=\"" << y
            << "\" width=\"" << grid.Cell() << "\" height=\"" << grid.Cell() << "\" fill=\""
            << HexColour(patch.colour) << "\"/><text x=\"" << x + 2 << "\" y=\""
            << y + grid.LabelSize() + 2 << "\" font-size=\"" << grid.LabelSize() << "\" fill=\""
            << LabelColour(patch.colour) << "\">" << XmlText(label) << "</text></g>\n";
    }
    svg << "</g>\n";
    if (!plot.empty()) {
        svg << "<text x=\"" << kMargin << "\" y=\"" << plotTop - 4
            << "\" font-size=\"14\">Spectra</text>\n"
            << plot;
    }
    svg << "</svg>\n";
    return svg.str();
}

} // namespace chartkit
