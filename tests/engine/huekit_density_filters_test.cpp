// The engine's copy of the density filters against the library's own tables:
// for spectra on the 380-730 nm grid, the engine's red, green, blue and visual
// densities are the density-based CMYK a patch works out from the same
// spectrum through filter set 0 and the visual weights.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "color_patch_probe.h"
#include "huekit.h"

namespace {

constexpr int kCount = 36; // 380 nm to 730 nm in 10 nm steps

// Both densities of `values`: the engine's (float) and the patch tables' (CMYK).
void ExpectSameDensities(const std::vector<double>& values, const std::string& what) {
    std::vector<float> spectrum(values.begin(), values.end());
    float engine[4] = {};
    ASSERT_EQ(HUEKIT_fromSpectralToDensity(spectrum.data(), 380, kCount, engine, 0), 0) << what;

    SpectralDataStruct grid;
    grid.startNm = 380;
    grid.stepNm = 10;
    grid.count = kCount;
    for (int i = 0; i < kCount; ++i) {
        // The engine reads floats: hand the patch the same values.
        grid.values[i] = static_cast<double>(spectrum[static_cast<std::size_t>(i)]);
    }
    CColorPatch patch;
    const tagCMYK tables = ColorPatchProbe::GetCMYKfromSPECTRAL(patch, 0, grid);
    const double expected[4] = {tables.c, tables.m, tables.y, tables.k};
    for (int d = 0; d < 4; ++d) {
        // float results: about seven significant digits.
        EXPECT_NEAR(engine[d], expected[d], 2e-6 * (1.0 + expected[d])) << what << " density " << d;
    }
}

TEST(HuekitDensityFilters, AgreeWithTheLibraryTablesAtEveryWavelength) {
    // A white with one dark point: a wrong or misplaced entry of any filter, or
    // a wrong visual weight, moves the densities of the spectrum dark there.
    for (int dark = 0; dark < kCount; ++dark) {
        std::vector<double> values(kCount, 0.9);
        values[static_cast<std::size_t>(dark)] = 0.02;
        ExpectSameDensities(values, "dark at " + std::to_string(380 + 10 * dark) + " nm");
    }
    // Smooth spectra as prints have: a ramp up (a red) and a ramp down (a blue).
    std::vector<double> up(kCount), down(kCount);
    for (int i = 0; i < kCount; ++i) {
        up[static_cast<std::size_t>(i)] = 0.05 + 0.025 * i;
        down[static_cast<std::size_t>(i)] = 0.925 - 0.025 * i;
    }
    ExpectSameDensities(up, "rising ramp");
    ExpectSameDensities(down, "falling ramp");
}

} // namespace
