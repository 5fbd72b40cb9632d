// Under the library's condition (D50/2°) colour from spectra takes one path
// wherever it is asked for: a chart's L*a*b* and the colorimetry functions
// called on the same spectra agree to the last bits, on every grid a chart
// can name.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "chartkit/colorimetry/cielab.h"
#include "chartkit/colorimetry/spectral_weights.h"
#include "chartkit/colorimetry/summation_weights.h"
#include "chartkit/conditions/chart_colour.h"
#include "chartkit/model/chart_model.h"
#include "temp_files.h"

namespace chartkit {
namespace {

// A smooth reflectance that differs from patch to patch.
double Reflectance(int patch, int nm) {
    const double x = (nm - 380) / 400.0;
    return 0.05 + 0.85 * (0.5 + 0.5 * std::sin(6.0 * x + patch * 0.7)) * (0.4 + 0.6 * x);
}

std::string SpectralChart(int from, int to, int step, int patches) {
    std::string text = "CGATS.17\nBEGIN_DATA_FORMAT\nSAMPLE_ID";
    for (int nm = from; nm <= to; nm += step) {
        text += " SPECTRAL_NM_" + std::to_string(nm);
    }
    text += "\nEND_DATA_FORMAT\nNUMBER_OF_SETS " + std::to_string(patches) + "\nBEGIN_DATA\n";
    for (int p = 0; p < patches; ++p) {
        text += std::to_string(p + 1);
        for (int nm = from; nm <= to; nm += step) {
            text += " " + std::to_string(Reflectance(p, nm));
        }
        text += "\n";
    }
    return text + "END_DATA\n";
}

TEST(LibraryCondition, AChartsLabIsTheColorimetrysLabOfItsSpectra) {
    const test_support::TempDir dir;
    struct Grid {
        int from, to, step;
    };
    for (const Grid grid : {Grid{380, 730, 10}, Grid{380, 780, 20}, Grid{400, 700, 5},
                            Grid{360, 830, 5}, Grid{380, 780, 1}}) {
        SCOPED_TRACE(std::to_string(grid.from) + "-" + std::to_string(grid.to) + " step " +
                     std::to_string(grid.step));
        const Chart chart = Chart::Load(
            dir.write("grid.it8", SpectralChart(grid.from, grid.to, grid.step, 6)).u8string());
        const ChartColour colour = ChartColour::Of(chart);
        std::vector<double> nm;
        for (int w = grid.from; w <= grid.to; w += grid.step) {
            nm.push_back(w);
        }
        const Computed<SpectralWeights> weights = SpectralWeights::Make(nm, Condition{});
        ASSERT_TRUE(weights);
        const Xyz white = *WhitePoint(Condition{});
        for (int p = 0; p < 6; ++p) {
            std::vector<double> values;
            for (const double w : nm) {
                values.push_back(std::stod(std::to_string(Reflectance(p, static_cast<int>(w)))));
            }
            const Computed<Xyz> xyz = weights->ToXyz(values);
            ASSERT_TRUE(xyz);
            const Lab lab = XyzToLab(*xyz, white);
            const Lab chartLab = colour.LabOf(static_cast<std::size_t>(p));
            EXPECT_NEAR(lab.l, chartLab.l, 1e-9);
            EXPECT_NEAR(lab.a, chartLab.a, 1e-9);
            EXPECT_NEAR(lab.b, chartLab.b, 1e-9);
        }
    }
}

// The perfect reflector on whole and broken nanometres is the white under every
// condition (white_point_test.cpp); a spectrum the library takes no colour from
// (less than 10 nm of it) gives none here either, and says why.
TEST(LibraryCondition, ASpectrumTheLibraryTakesNoColourFromGivesNone) {
    const Computed<SpectralWeights> one = SpectralWeights::Make({500, 505}, Condition{});
    ASSERT_TRUE(one);
    EXPECT_EQ(one->ToXyz({0.5, 0.5}).failure(), ColorimetryFailure::kTooFewPoints);
}

} // namespace
} // namespace chartkit
