// The scale a file writes its RGB on. Values are always shown as the file
// writes them; the scale says how to read them: 0-1 when no value exceeds 1
// (calibration files), 0-100 when an Argyll file (identification CTI1, CTI2
// or CTI3) keeps every value within 100, 0-255 otherwise.
#pragma once

#include <optional>
#include <string>

#include "chartkit/conditions/chart_colour.h"

namespace chartkit {

struct RgbScale {
    double top = 255;   ///< the value of full intensity: 1, 100 or 255
    std::string reason; ///< how it was told, in words
};

/// The scale of the RGB the file supplies; nothing when it supplies none.
std::optional<RgbScale> FileRgbScale(const Chart& chart, const ChartColour& colour);

} // namespace chartkit
