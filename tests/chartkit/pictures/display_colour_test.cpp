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
    const Xyz white{96.422, 100.0, 82.521};
    const Xyz grey{0.2 * white.x, 20.0, 0.2 * white.z};
    EXPECT_EQ(Channels(ScreenColour(grey, white)), (std::vector<int>{124, 124, 124}));
    // The same grey as L*a*b* (a* = b* = 0 against that white).
    EXPECT_EQ(Channels(ScreenColour(Lab{51.8372, 0.0, 0.0}, white)),
              (std::vector<int>{124, 124, 124}));
    // A saturated green has negative linear red and blue: clipped to 0, not wrapped.
    const Rgb8 green = ScreenColour(Xyz{10.0, 50.0, 5.0}, white);
    EXPECT_EQ(green.r + green.b, 0);
    EXPECT_GT(green.g, 200);
}

} // namespace
} // namespace chartkit
