/*
 * Picks the RGB scale from the largest finite RGB value across all patches and, for values between
 * 1 and 100, from the chart's identification.
 */
#include "chartkit/model/rgb_scale.h"

#include <algorithm>
#include <cmath>

#include "chartkit/text/number_format.h"

namespace chartkit {

std::optional<RgbScale> FileRgbScale(const Chart& chart, const ChartColour& colour) {
    // RGB the chart derives is not the file's, so it gets no scale.
    if (!chart.Has(Space::Rgb) || chart.Derived(Space::Rgb)) {
        return std::nullopt;
    }
    // Starting at 0, a chart with no patches, or whose RGB values are all NaN or negative, gets
    // scale 1.
    double largest = 0.0;
    for (std::size_t i = 0; i < chart.Patches().size(); ++i) {
        for (const double value : colour.Numbers(i, Space::Rgb, 3)) {
            if (std::isfinite(value)) {
                largest = std::max(largest, value);
            }
        }
    }
    const std::string most = "the largest value is " + FormatShortest(largest);
    if (largest <= 1.0) {
        return RgbScale{1.0, most + ", so full intensity is 1"};
    }
    // This is a prefix match. A largest value of 95 with identification CTI3 gives 100; the same
    // 95 with any other identification gives 255.
    if (largest <= 100.0 && chart.Identification().rfind("CTI", 0) == 0) {
        return RgbScale{100.0, most + " in an Argyll " + chart.Identification() +
                                   " file, whose RGB runs to 100"};
    }
    return RgbScale{255.0, most + ", so full intensity is 255"};
}

} // namespace chartkit
