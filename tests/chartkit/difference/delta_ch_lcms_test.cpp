// The chromatic part of CIEDE2000 (dCh, CIEDE2000 without its lightness term)
// against Little CMS's CIEDE2000 with a lightness factor so large that its
// lightness term vanishes.
#include <gtest/gtest.h>

#include <lcms2.h>

#include "chartkit/difference/color_difference.h"

namespace chartkit {
namespace {

TEST(DeltaCh2000, IsLittleCmsCiede2000WithoutItsLightnessTerm) {
    // Some of the Sharma, Wu and Dalal pairs (both hue branches, neutral
    // colours, large lightness differences) and press greys.
    const double pairs[][6] = {
        {50, 2.6772, -79.7751, 50, 0, -82.7485},
        {50, 0, 0, 50, -1, 2},
        {50, 2.49, -0.001, 50, -2.49, 0.0011},
        {50, -0.001, 2.49, 50, 0.0009, -2.49},
        {50, 2.5, 0, 73, 25, -18},
        {60.2574, -34.0099, 36.2677, 60.4626, -34.1751, 39.4387},
        {22.7233, 20.0904, -46.694, 23.0331, 14.973, -42.5619},
        {2.0776, 0.0795, -1.135, 0.9033, -0.0636, -0.5514},
        {16.80, 2.24, -17.58, 17.69, 7.31, -15.69},
        {54.1, -1.2, 0.8, 59.4, 0.9, -1.6},
    };
    for (const auto& p : pairs) {
        cmsCIELab first{p[0], p[1], p[2]};
        cmsCIELab second{p[3], p[4], p[5]};
        const double expected = cmsCIE2000DeltaE(&first, &second, 1e12, 1.0, 1.0);
        EXPECT_NEAR(DeltaCh2000({p[0], p[1], p[2]}, {p[3], p[4], p[5]}), expected, 1e-9)
            << p[0] << " " << p[1] << " " << p[2];
        EXPECT_NEAR(DeltaCh2000({p[3], p[4], p[5]}, {p[0], p[1], p[2]}), expected, 1e-9);
    }
    // Lightness alone is no chromatic difference.
    EXPECT_EQ(DeltaCh2000({40, 3, -4}, {70, 3, -4}), 0.0);
}

} // namespace
} // namespace chartkit
