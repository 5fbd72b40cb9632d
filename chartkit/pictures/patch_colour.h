// The screen colour of a chart's patch and where it came from: the file's own
// L*a*b* first (no round trip through a derived XYZ), then XYZ, then a derived
// L*a*b*, each through ScreenColour against the white of the colour's
// condition; device values only where the patch has no colorimetry.
#pragma once

#include <cstddef>
#include <string>

#include "chartkit/conditions/chart_colour.h"
#include "chartkit/model/chart_model.h"
#include "chartkit/pictures/display_colour.h"

namespace chartkit {

struct PatchColour {
    Rgb8 rgb;
    std::string source; ///< "sRGB from L*a*b*", "device CMYK, not colour-managed" ...
};

/// Patch `index` (0-based) of `chart` under `colour`.
PatchColour ScreenColourOf(const Chart& chart, const ChartColour& colour, std::size_t index);

/// The white a chart's colour is relative to: its condition's, D50/2° where
/// there is none (emitted light given as XYZ).
Xyz ScreenWhite(const ChartColour& colour);

} // namespace chartkit
