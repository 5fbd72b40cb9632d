/*
 * Draws a standalone SVG page for a chart: a title, a grid of coloured patch squares with tooltips
 * and, when any patch has at least two spectral values, a plot of those spectra below the grid.
 * ChooseLayout decides the grid's rows and columns; DrawChartSvg sizes the page from that layout
 * and the spectrum test, then calls DrawPatches and DrawSpectra into one stream. Text goes through
 * XmlText and colours through HexColor. The stream uses the classic locale so integer coordinates
 * are written the same way whatever the global locale is.
 */
#include "formats/svg_writer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <locale>
#include <sstream>

#include "chartkit/text/number_format.h"
#include "chartkit/text/utf8_text.h"

namespace swatchlog {

using chartkit::FormatFixed;
using chartkit::RepairUtf8;

namespace {

// Pixel sizes: patch square side, space between squares, page margin, and the spectrum plot area.
constexpr int kCell = 44;
constexpr int kGap = 4;
constexpr int kMargin = 40;
constexpr int kPlotWidth = 640;
constexpr int kPlotHeight = 300;

std::string Num(double value) {
    return FormatFixed(value, 1);
}

// Black or white, whichever reads better on the patch.
const char* LabelColor(const Rgb8& color) {
    // Weighted brightness of the patch with a threshold of 140; mid grey (128, 128, 128) gives 128
    // and so gets white text.
    const double luma = 0.299 * color.r + 0.587 * color.g + 0.114 * color.b;
    return luma > 140.0 ? "#000" : "#fff";
}

void DrawPatches(std::ostringstream& svg, const std::vector<PicturePatch>& patches,
                 const PictureLayout& layout, int top) {
    svg << "<g class=\"patches\">\n";
    for (std::size_t i = 0; i < patches.size(); ++i) {
        const auto& patch = patches[i];
        // Patches fill the grid row by row; with 6 columns, index 7 lands in row 1, column 1, at x
        // = 40 + 48 = 88.
        const int row = static_cast<int>(i) / layout.columns;
        const int column = static_cast<int>(i) % layout.columns;
        const int x = kMargin + column * (kCell + kGap);
        const int y = top + row * (kCell + kGap);
        svg << "<g><title>" << patch.sample << " " << XmlText(patch.name) << "\n"
            << XmlText(patch.details) << "</title>";
        svg << "<rect x=\"" << x << "\" y=\"" << y << "\" width=\"" << kCell << "\" height=\""
            << kCell << "\" fill=\"" << HexColor(patch.color) << "\"/>";
        svg << "<text x=\"" << x + 3 << "\" y=\"" << y + 11 << "\" fill=\""
            << LabelColor(patch.color) << "\">" << patch.sample << "</text></g>\n";
    }
    svg << "</g>\n";
    // Row numbers are drawn only when the grid follows the chart's own strips.
    if (layout.fromChart) {
        for (int row = 0; row < layout.rows; ++row) {
            svg << "<text class=\"axis\" x=\"" << kMargin - 6 << "\" y=\""
                << top + row * (kCell + kGap) + kCell / 2 + 4 << "\" text-anchor=\"end\">"
                << row + 1 << "</text>\n";
        }
    }
}

void DrawSpectra(std::ostringstream& svg, const std::vector<PicturePatch>& patches, int top) {
    // The wavelength range starts inverted so the first usable spectrum sets it. highValue starts
    // at 1.0, so the scale covers at least 0 to 1 and only values above 1 stretch it.
    double lowNm = 1e9;
    double highNm = -1e9;
    double highValue = 1.0;
    for (const auto& patch : patches) {
        // Spectra with fewer than two values are skipped here and again when the lines are drawn.
        if (patch.spectrum.size() < 2) {
            continue;
        }
        lowNm = std::min(lowNm, static_cast<double>(patch.startNm));
        highNm =
            std::max(highNm, static_cast<double>(patch.startNm) +
                                 patch.stepNm * static_cast<double>(patch.spectrum.size() - 1));
        for (const double v : patch.spectrum) {
            if (std::isfinite(v)) {
                highValue = std::max(highValue, v);
            }
        }
    }
    // When no spectrum contributed, or all of them span zero width, there is no range to draw and
    // nothing is added.
    if (highNm <= lowNm) {
        return;
    }
    const int left = kMargin + 10;
    // xOf maps lowNm to highNm across the plot width; yOf puts 0 at the plot's bottom edge and
    // highValue at its top.
    auto xOf = [&](double nm) { return left + (nm - lowNm) / (highNm - lowNm) * kPlotWidth; };
    auto yOf = [&](double v) { return top + kPlotHeight - v / highValue * kPlotHeight; };
    svg << "<text class=\"heading\" x=\"" << kMargin << "\" y=\"" << top - 12
        << "\">Spectra (reflectance factor over wavelength)</text>\n";
    svg << "<rect class=\"plot\" x=\"" << left << "\" y=\"" << top << "\" width=\"" << kPlotWidth
        << "\" height=\"" << kPlotHeight << "\"/>\n";
    // Horizontal grid lines every 0.2. The 1e-9 allowance keeps the last line when repeated
    // additions of 0.2 do not land exactly on highValue.
    for (double v = 0.0; v <= highValue + 1e-9; v += 0.2) {
        svg << "<line class=\"grid\" x1=\"" << left << "\" x2=\"" << left + kPlotWidth << "\" y1=\""
            << Num(yOf(v)) << "\" y2=\"" << Num(yOf(v)) << "\"/>"
            << "<text class=\"axis\" x=\"" << left - 4 << "\" y=\"" << Num(yOf(v) + 4)
            << "\" text-anchor=\"end\">" << FormatFixed(v, 1) << "</text>\n";
    }
    // Vertical lines at multiples of 50 nm, starting at the first one not below lowNm; 380 to 730
    // nm gives 400, 450 and so on up to 700.
    for (int nm = static_cast<int>(std::ceil(lowNm / 50.0)) * 50; nm <= highNm; nm += 50) {
        svg << "<line class=\"grid\" x1=\"" << Num(xOf(nm)) << "\" x2=\"" << Num(xOf(nm))
            << "\" y1=\"" << top << "\" y2=\"" << top + kPlotHeight << "\"/>"
            << "<text class=\"axis\" x=\"" << Num(xOf(nm)) << "\" y=\"" << top + kPlotHeight + 16
            << "\" text-anchor=\"middle\">" << nm << " nm</text>\n";
    }
    svg << "<g class=\"spectra\">\n";
    for (const auto& patch : patches) {
        if (patch.spectrum.size() < 2) {
            continue;
        }
        svg << "<polyline stroke=\"" << HexColor(patch.color) << "\" points=\"";
        for (std::size_t i = 0; i < patch.spectrum.size(); ++i) {
            // A non-finite value is drawn at 0 so the polyline stays one continuous line.
            const double v = std::isfinite(patch.spectrum[i]) ? patch.spectrum[i] : 0.0;
            svg << (i ? " " : "") << Num(xOf(patch.startNm + patch.stepNm * static_cast<double>(i)))
                << "," << Num(yOf(v));
        }
        svg << "\"><title>" << patch.sample << " " << XmlText(patch.name)
            << "</title></polyline>\n";
    }
    svg << "</g>\n";
}

} // namespace

std::string XmlText(std::string_view text) {
    std::string out;
    // After repair, the five XML special characters are escaped, and control characters other than
    // newline and tab are dropped, since XML 1.0 does not allow them; a carriage return is dropped
    // too.
    for (const char c : RepairUtf8(text)) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&apos;";
            break;
        default:
            if (static_cast<unsigned char>(c) >= 0x20 || c == '\n' || c == '\t') {
                out += c;
            }
        }
    }
    return out;
}

std::string HexColor(const Rgb8& color) {
    std::array<char, 8> text{};
    // Components are clamped to 0 to 255, so the text is always "#rrggbb" and fits the 8-byte
    // buffer with its terminating NUL.
    auto byte = [](int v) { return static_cast<unsigned>(std::clamp(v, 0, 255)); };
    std::snprintf(text.data(), text.size(), "#%02x%02x%02x", byte(color.r), byte(color.g),
                  byte(color.b));
    return text.data();
}

PictureLayout ChooseLayout(int patchCount, int strips, int columns) {
    PictureLayout layout;
    // The chart's strips and columns are used when they hold every patch and the column count is
    // at most 1000. Otherwise a near-square grid is chosen: 10 patches give side 4 and 3 rows, and
    // 0 patches give a 1 by 1 grid.
    if (strips >= 1 && columns >= 1 && static_cast<long long>(strips) * columns >= patchCount &&
        columns <= 1000) {
        layout.rows = strips;
        layout.columns = columns;
        layout.fromChart = true;
        return layout;
    }
    const int side = std::max(1, static_cast<int>(std::ceil(std::sqrt(std::max(patchCount, 1)))));
    layout.columns = side;
    layout.rows = (std::max(patchCount, 1) + side - 1) / side;
    return layout;
}

std::string DrawChartSvg(const std::string& title, const std::vector<PicturePatch>& patches,
                         const PictureLayout& layout) {
    // The spectrum section exists only when some patch has at least two spectral values, the same
    // test DrawSpectra applies.
    const bool anySpectrum = std::any_of(patches.begin(), patches.end(), [](const PicturePatch& p) {
        return p.spectrum.size() >= 2;
    });
    const int gridTop = kMargin + 20;
    const int gridHeight = layout.rows * (kCell + kGap);
    const int plotTop = gridTop + gridHeight + 60;
    // The page is as wide as the wider of the patch grid and the spectrum plot, each with both
    // margins; the plot also gets its 10-pixel left offset and room for the axis labels.
    const int width = std::max(2 * kMargin + layout.columns * (kCell + kGap),
                               anySpectrum ? 2 * kMargin + kPlotWidth + 20 : 0);
    // With spectra, the page height runs past the plot to leave room for the wavelength labels;
    // without them it ends one margin below the grid.
    const int height = anySpectrum ? plotTop + kPlotHeight + 40 : gridTop + gridHeight + kMargin;
    std::ostringstream svg;
    svg.imbue(std::locale::classic());
    svg << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\"" << height
        << "\" viewBox=\"0 0 " << width << " " << height << "\">\n"
        << "<style>\n"
        << "text{font-family:sans-serif;font-size:9px}\n"
        << ".heading{font-size:14px;fill:#222}\n"
        << ".axis{font-size:10px;fill:#444}\n"
        << ".patches rect{stroke:#888;stroke-width:0.5}\n"
        << ".patches g:hover rect{stroke:#000;stroke-width:2}\n"
        << ".plot{fill:#a0a0a0}\n"
        << ".grid{stroke:#c8c8c8;stroke-width:0.5}\n"
        << ".spectra polyline{fill:none;stroke-width:1.5;opacity:0.9}\n"
        << ".spectra polyline:hover{stroke-width:4;opacity:1}\n"
        << "</style>\n"
        << "<rect width=\"100%\" height=\"100%\" fill=\"#fff\"/>\n"
        << "<text class=\"heading\" x=\"" << kMargin << "\" y=\"" << kMargin - 8 << "\">"
        << XmlText(title) << "</text>\n";
    DrawPatches(svg, patches, layout, gridTop);
    if (anySpectrum) {
        DrawSpectra(svg, patches, plotTop);
    }
    svg << "</svg>\n";
    return svg.str();
}

} // namespace swatchlog
