// The display colours of measured patches.
#include <gtest/gtest.h>

#include <vector>

#include "chartkit/pictures/display_colour.h"

namespace chartkit {
namespace {

std::vector<int> Channels(const Rgb8& c) {
    return {c.r, c.g, c.b};
}

TEST(Srgb, DisplayColoursOfXyzAdaptedAndClipped) {
    // A grey of Y = 0.2 (D50 white adapts to D65 white): 1.055 * 0.2^(1/2.4) - 0.055 =
    // 0.4845292, times 255 = 123.555.
    const XyzColor grey{0.2 * kWhiteD50.x, 0.2, 0.2 * kWhiteD50.z};
    EXPECT_EQ(Channels(SrgbFromXyz(grey, kWhiteD50)), (std::vector<int>{124, 124, 124}));
    // A saturated green has negative linear red and blue: clipped to 0, not wrapped.
    const Rgb8 green = SrgbFromXyz({0.1, 0.5, 0.05}, kWhiteD50);
    EXPECT_EQ(green.r + green.b, 0);
    EXPECT_GT(green.g, 200);
}

} // namespace
} // namespace chartkit
