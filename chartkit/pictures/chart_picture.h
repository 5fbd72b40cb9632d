// The SVG picture of a chart as it is printed: every patch in its place of the
// chart's layout and in its screen colour, labelled with its id, the row and
// column names around the sheet; below, the plot of the spectra given.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "chartkit/layout/chart_layout.h"
#include "chartkit/pictures/display_colour.h"
#include "chartkit/pictures/spectra_plot.h"

namespace chartkit {

struct PicturePatch {
    std::string name; ///< the sample name, shown on hover after the id
    Rgb8 colour;
    std::string details; ///< shown on hover after the name
};

/// The whole SVG document. `patches` holds one entry per place of the layout.
/// The picture stays within PictureSizeLimit(chartBytes), the size of the
/// chart's file: where every patch would not fit, it draws the first that
/// do and says how many it left out.
std::string ChartPicture(const std::string& title, const ChartLayout& layout,
                         const std::vector<PicturePatch>& patches,
                         const std::vector<SpectrumLine>& spectra, std::uint64_t chartBytes);

/// Black or white, whichever reads better on the colour.
const char* LabelColour(const Rgb8& colour);

} // namespace chartkit
