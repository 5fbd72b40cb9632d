// A plot of spectra: reflectance factor over wavelength, with both axes
// titled and scaled, and a legend naming each line (or, for more lines than a
// legend can list, saying how they are drawn).
#pragma once

#include <string>
#include <vector>

#include "chartkit/pictures/display_colour.h"

namespace chartkit {

struct SpectrumLine {
    std::string label; ///< the legend's and the hover text's name of the line
    Rgb8 colour;
    bool dashed = false;
    double startNm = 0.0;
    double stepNm = 0.0;
    std::vector<double> values; ///< reflectance factors; non-finite ones are left out
};

/// Whether a line can be drawn: two values or more on a positive step.
bool Plottable(const SpectrumLine& line);

/// An <svg> element holding the plot with its top left corner at (x, y);
/// empty when no line is plottable. `height` receives its height.
std::string SpectraPlot(const std::vector<SpectrumLine>& lines, int x, int y, int& width,
                        int& height);

} // namespace chartkit
