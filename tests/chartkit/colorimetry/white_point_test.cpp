// White points: the chromaticities the CIE publishes for its illuminants, and
// the perfect reflector giving exactly the white point, L* 100 and a* = b* = 0,
// on any wavelength grid.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chartkit/colorimetry/cielab.h"
#include "chartkit/colorimetry/spectral_weights.h"
#include "chartkit/colorimetry/summation_weights.h"

namespace {

using namespace chartkit;

// Builds the wavelengths from first up to last inclusive, step apart. The 1e-9 slack keeps the
// last point when repeated addition of a step such as 3.3 lands a hair above last. Grid(380, 730,
// 10) gives 36 points. A last that is not on the step is never reached: Grid(381.7, 779.3, 3.3)
// stops at 777.7.
std::vector<double> Grid(double first, double last, double step) {
    std::vector<double> nm;
    for (double at = first; at <= last + 1e-9; at += step) {
        nm.push_back(at);
    }
    return nm;
}

// Each row names an illuminant and an observer by text and carries its own tolerance. The F rows
// exist only for the 2 degree observer because their table gives no 10 degree values.
TEST(WhitePoint, ChromaticitiesAreTheCiePublishedOnes) {
    // CIE 15:2004, tables T.3 (5 decimals; B from CIE 15.2) and T.8 (4 decimals,
    // 2 degree observer only); E is x = y = 1/3 by definition.
    struct Published {
        const char* illuminant;
        const char* observer;
        double x, y, tolerance;
    };
    const Published published[] = {
        {"A", "2", 0.44757, 0.40745, 5e-5},   {"A", "10", 0.45117, 0.40594, 5e-5},
        {"B", "2", 0.34842, 0.35161, 5e-5},   {"B", "10", 0.34980, 0.35270, 5e-5},
        {"C", "2", 0.31006, 0.31616, 5e-5},   {"C", "10", 0.31039, 0.31905, 5e-5},
        {"D50", "2", 0.34567, 0.35850, 5e-5}, {"D50", "10", 0.34773, 0.35952, 5e-5},
        {"D55", "2", 0.33242, 0.34743, 5e-5}, {"D55", "10", 0.33411, 0.34877, 5e-5},
        {"D65", "2", 0.31271, 0.32902, 5e-5}, {"D65", "10", 0.31382, 0.33100, 5e-5},
        {"E", "2", 1.0 / 3, 1.0 / 3, 5e-5},   {"E", "10", 1.0 / 3, 1.0 / 3, 5e-5},
        {"F1", "2", 0.3131, 0.3371, 1e-4},    {"F2", "2", 0.3721, 0.3751, 1e-4},
        {"F3", "2", 0.4091, 0.3941, 1e-4},    {"F4", "2", 0.4402, 0.4031, 1e-4},
        {"F5", "2", 0.3138, 0.3452, 1e-4},    {"F6", "2", 0.3779, 0.3882, 1e-4},
        {"F7", "2", 0.3129, 0.3292, 1e-4},    {"F8", "2", 0.3458, 0.3586, 1e-4},
        {"F9", "2", 0.3741, 0.3727, 1e-4},    {"F11", "2", 0.3805, 0.3769, 1e-4},
        {"F12", "2", 0.4370, 0.4042, 1e-4},
    };
    for (const Published& p : published) {
        const Computed<Condition> condition = MakeCondition(p.illuminant, p.observer);
        ASSERT_TRUE(condition) << p.illuminant;
        const Computed<Xyz> white = WhitePoint(*condition);
        ASSERT_TRUE(white) << p.illuminant;
        // Chromaticity divides by X + Y + Z, so x = X / sum and y = Y / sum. This makes the check
        // independent of how the white is scaled.
        const double sum = white->x + white->y + white->z;
        // The white is scaled so that Y is 100, and this is checked separately from its
        // chromaticity.
        EXPECT_NEAR(white->y, 100.0, 1e-9) << ConditionName(*condition);
        EXPECT_NEAR(white->x / sum, p.x, p.tolerance) << ConditionName(*condition);
        EXPECT_NEAR(white->y / sum, p.y, p.tolerance) << ConditionName(*condition);
    }
}

// Every computable condition is met with eight grids. They include grids reaching beyond 380 to
// 780 nm, a 100 nm grid, a shifted 3.3 nm grid and an unsorted four-point list. On each of them
// the weights must sum so that a reflectance of 1 gives Y 100. Since L* = 116 f(Y/Yn) - 16 with
// f(1) = 1, and a* and b* are differences of f at X and Z, matching the white exactly gives L* 100
// and a* = b* = 0.
TEST(WhitePoint, ThePerfectReflectorIsTheWhiteOnEveryGridUnderEveryCondition) {
    std::vector<std::vector<double>> grids = {
        Grid(380, 780, 5),  Grid(380, 730, 10),   Grid(400, 700, 10),      Grid(360, 830, 1),
        Grid(380, 780, 20), Grid(300, 1000, 100), Grid(381.7, 779.3, 3.3), {700, 380, 555.5, 410}};
    for (const Condition& condition : ComputableConditions()) {
        for (const std::vector<double>& grid : grids) {
            const Computed<SpectralWeights> weights = SpectralWeights::Make(grid, condition);
            ASSERT_TRUE(weights) << ConditionName(condition);
            // A reflectance of 1 at every wavelength is the perfect reflector.
            const Computed<Xyz> xyz = weights->ToXyz(std::vector<double>(grid.size(), 1.0));
            ASSERT_TRUE(xyz);
            EXPECT_NEAR(xyz->y, 100.0, 1e-9) << ConditionName(condition);
            const Lab lab = XyzToLab(*xyz, *WhitePoint(condition));
            EXPECT_NEAR(lab.l, 100.0, 1e-9) << ConditionName(condition) << " " << grid.size();
            EXPECT_NEAR(lab.a, 0.0, 1e-9) << ConditionName(condition) << " " << grid.size();
            EXPECT_NEAR(lab.b, 0.0, 1e-9) << ConditionName(condition) << " " << grid.size();
        }
    }
}

} // namespace
