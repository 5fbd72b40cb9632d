// Tone values of the inks: Murray-Davies and SCTV by hand, the sorting of tints,
// solids and paper, and the Murray-Davies TVI of the press sheets against the
// one computed from python3-colormath's densities (tests/data/press/).
#include <gtest/gtest.h>

#include <cmath>
#include <iostream>

#include "chartkit/conditions/chart_colour.h"
#include "chartkit/press/chart_tone_values.h"
#include "chartkit/press/tone_comparison.h"
#include "chartkit/press/tone_values.h"
#include "press_figures.h"

namespace chartkit {
namespace {

// MurrayDavies takes the tint's and the solid's density and returns a percentage, so a tint as
// dense as its solid gives exactly 100.
TEST(ToneValues, MurrayDaviesAndSpotColourToneValueByHand) {
    // (1 - 10^-0.3) / (1 - 10^-1.5) = 0.498813 / 0.968377 = 0.515102.
    EXPECT_NEAR(MurrayDavies(0.3, 1.5), 51.5102, 1e-4);
    EXPECT_NEAR(MurrayDavies(1.5, 1.5), 100.0, 1e-12);
    // Paper at the white gives V = 100 for X, Y and Z; a solid at 0.125 of the
    // white gives f = 0.5, V = 116 * 0.5 - 16 = 42; a tint at 0.421875 of it
    // gives f = 0.75, V = 71: (100 - 71) / (100 - 42) = 50 %.
    const Xyz white{96.4125, 100.0, 82.4986};
    // Scales every component of the white by k, so each patch is a neutral at a fraction of the
    // white's luminance.
    const auto times = [&white](double k) { return Xyz{k * white.x, k * white.y, k * white.z}; };
    EXPECT_NEAR(SpotColourToneValue(times(0.421875), times(0.125), white, white), 50.0, 1e-9);
}

TEST(ToneValues, TintsSolidsAndPaperAreSortedAveragedAndNamed) {
    // Densities through red, green, blue, visual; cyan is read in red, black in visual.
    ToneInput input;
    input.channelNames = {"C", "M", "Y", "K"};
    // Patch rows, in order: two papers, a cyan solid, cyan tints of 50 and 50.2, a black tint of
    // 40, a magenta tint of 40 and a black solid; magenta has no solid and yellow has no patch at
    // all.
    input.device = {DeviceKind::Cmyk,
                    100,
                    {{0, 0, 0, 0},
                     {0, 0, 0, 0},
                     {100, 0, 0, 0},
                     {50, 0, 0, 0},
                     {50.2, 0, 0, 0},
                     {0, 0, 0, 40},
                     {0, 40, 0, 0},
                     {0, 0, 0, 100}}};
    // Each density row belongs to the device row at the same index: cyan's tints read 0.35 and
    // 0.45 in red, a mean of 0.40, which is 0.35 above the 0.05 paper.
    input.densities = {{0.04, 0, 0, 0.02}, {0.06, 0, 0, 0.02}, {1.55, 0, 0, 0.5}, {0.35, 0, 0, 0.1},
                       {0.45, 0, 0, 0.1},  {0, 0, 0, 0.52},    {0, 0.4, 0, 0},    {0, 0, 0, 1.82}};
    const ToneValues values = ComputeToneValues(input, ToneMethod::MurrayDavies);
    ASSERT_TRUE(values.why.empty());
    ASSERT_EQ(values.inks.size(), 4u);
    // Paper 0.05 (mean of two), solid 1.5 above it, the tints of 50 and 50.2 %
    // (one step of 50.1 %) 0.35 above it on average:
    // 100 (1 - 10^-0.35) / (1 - 10^-1.5) = 100 x 0.553316 / 0.968377 = 57.1385 %.
    ASSERT_EQ(values.inks[0].steps.size(), 1u);
    // The nominals 50 and 50.2 fall in one step, whose nominal is their mean.
    EXPECT_NEAR(values.inks[0].steps[0].nominal, 50.1, 1e-9);
    EXPECT_EQ(values.inks[0].steps[0].patches, 2u);
    EXPECT_NEAR(values.inks[0].steps[0].toneValue, 57.1385, 1e-4);
    // The increase is the tone value less the nominal.
    EXPECT_NEAR(values.inks[0].steps[0].increase, 57.1385 - 50.1, 1e-4);
    // Black, visual: 0.5 above paper, solid 1.8 above it:
    // (1 - 10^-0.5) / (1 - 10^-1.8) = 0.683772 / 0.984151 = 69.4784 %.
    EXPECT_EQ(values.inks[3].filter, 3);
    EXPECT_NEAR(values.inks[3].steps[0].toneValue, 69.4784, 1e-4);
    // Magenta's tint of 40 is not computed without a solid to scale it by.
    EXPECT_EQ(values.inks[1].why, "no solid");
    // Yellow has neither tint nor solid; the reason given is the missing tints.
    EXPECT_EQ(values.inks[2].why, "no tints");

    ToneInput noPaper = input;
    // With both all-zero patches replaced by cyan tints of 5, no patch of the chart is paper.
    noPaper.device.patches[0] = {5, 0, 0, 0};
    noPaper.device.patches[1] = {5, 0, 0, 0};
    EXPECT_NE(ComputeToneValues(noPaper, ToneMethod::MurrayDavies).why.find("paper"),
              std::string::npos);
    // Only the kind is set; that alone decides the reason.
    ToneInput rgb;
    rgb.device.kind = DeviceKind::Rgb;
    EXPECT_EQ(ComputeToneValues(rgb, ToneMethod::MurrayDavies).why, "an RGB chart has no inks");
    // SCTV works from XYZ, and this input holds densities alone.
    EXPECT_FALSE(ComputeToneValues(input, ToneMethod::Sctv).why.empty()); // no XYZ given
    EXPECT_EQ(ParseToneMethod("MD"), ToneMethod::MurrayDavies);
    // An unknown method name gives an empty result rather than a default.
    EXPECT_FALSE(ParseToneMethod("yule-nielsen"));
}

TEST(ToneValues, AnNColourInkIsReadThroughTheFilterOfItsDensestSolid) {
    ToneInput input;
    input.channelNames = {"ORANGE", "GREEN"};
    // Paper, orange solid and tint, green solid and tint; paper reads 0.05 in every filter.
    input.device = {DeviceKind::NColor, 100, {{0, 0}, {100, 0}, {50, 0}, {0, 100}, {0, 50}}};
    input.densities = {{0.05, 0.05, 0.05, 0.05},
                       {0.1, 0.9, 1.3, 0.6},
                       {0.07, 0.3, 0.45, 0.2},
                       {1.2, 0.2, 0.8, 0.5},
                       {0.5, 0.1, 0.3, 0.2}};
    const ToneValues values = ComputeToneValues(input, ToneMethod::MurrayDavies);
    ASSERT_EQ(values.inks.size(), 2u);
    // Orange solid less paper: 0.05, 0.85, 1.25 and 0.55, so blue (index 2) is largest.
    EXPECT_EQ(values.inks[0].filter, 2); // blue: 1.25 above paper
    // Green solid less paper: 1.15, 0.15, 0.75 and 0.45, so red (index 0) is largest.
    EXPECT_EQ(values.inks[1].filter, 0); // red: 1.15
    // Orange in blue: (1 - 10^-0.4) / (1 - 10^-1.25) = 0.601893 / 0.943766 = 63.7757 %.
    EXPECT_NEAR(values.inks[0].steps[0].toneValue, 63.7757, 2e-4);
}

TEST(ToneValues, MurrayDaviesOfThePressSheetsWithinAThirdOfAPercentOfColormath) {
    const test_support::PressFigures& figures = test_support::ReadPressFigures();
    double largest = 0.0;
    std::size_t compared = 0;
    for (const char* sheet : {"wedge_reference", "wedge_pass", "wedge_fail",
                              "idealliance_reference", "idealliance_sheet"}) {
        const Chart chart = Chart::Load(test_support::PressSheet(std::string(sheet) + ".it8"));
        for (const auto& [status, name] :
             {std::pair{DensityStatus::E, "E"}, std::pair{DensityStatus::T, "T"}}) {
            ToneOptions options;
            options.status = status;
            // Each sheet is read twice, through Status E and Status T, with the other options left
            // as they are by default.
            const ToneValues values = ChartToneValues(chart, ChartColour::Of(chart), options);
            ASSERT_TRUE(values.why.empty()) << values.why;
            for (const InkTones& ink : values.inks) {
                const auto& reference = figures.tvi.at({sheet, name, ink.name});
                ASSERT_EQ(ink.steps.size(), reference.size()) << sheet << " " << ink.name;
                for (const ToneStep& step : ink.steps) {
                    // at() throws unless the step's nominal is one colormath's figures hold, so
                    // the nominals must match exactly.
                    const double expected = reference.at(step.nominal);
                    EXPECT_NEAR(step.increase, expected, 0.3) << sheet << " " << ink.name;
                    largest = std::max(largest, std::fabs(step.increase - expected));
                    ++compared;
                }
            }
        }
    }
    std::cout << "largest TVI difference from colormath: " << largest << " % over " << compared
              << " tints\n";
}

TEST(ToneComparison, DeviationsPerInkAndTheSpreadOfCyanMagentaYellow) {
    // Builds an ink whose steps each hold one patch, with a tone value of the nominal plus the
    // given increase.
    const auto steps = [](std::vector<std::pair<double, double>> tvi) {
        InkTones ink;
        for (const auto& [nominal, increase] : tvi) {
            ink.steps.push_back({nominal, nominal + increase, increase, 1});
        }
        return ink;
    };
    ToneValues reference;
    reference.kind = DeviceKind::Cmyk;
    ToneValues measured = reference;
    const std::vector<std::vector<std::pair<double, double>>> ref{
        {{40, 14}, {80, 10}}, {{40, 14}}, {{40, 13}}, {{40, 16}}};
    const std::vector<std::vector<std::pair<double, double>>> meas{
        {{40, 13}, {80, 11}}, {{40, 19.5}}, {{40, 13.5}}, {{50, 17}}};
    for (std::size_t c = 0; c < 4; ++c) {
        reference.inks.push_back(steps(ref[c]));
        measured.inks.push_back(steps(meas[c]));
        // Both sheets give an ink the same channel and name, so each ink finds its counterpart.
        reference.inks[c].channel = measured.inks[c].channel = c;
        reference.inks[c].name = measured.inks[c].name = std::string(1, "CMYK"[c]);
    }
    const ToneComparison tones = CompareToneValues(reference, measured);
    // Cyan 40 and 80, magenta 40, yellow 40; black has no tint on both sheets.
    ASSERT_EQ(tones.rows.size(), 4u);
    // Deviations are measured less reference: 13 - 14 = -1 at 40, 11 - 10 = 1 at 80.
    EXPECT_EQ(tones.deviations.inks[0], (std::vector<double>{-1, 1}));
    // 19.5 - 14 = 5.5.
    EXPECT_EQ(tones.deviations.inks[1], (std::vector<double>{5.5}));
    EXPECT_TRUE(tones.deviations.inks[3].empty());
    // At 40 %: deviations -1, 5.5, 0.5: spread 6.5.
    EXPECT_EQ(tones.deviations.spread, (std::vector<double>{6.5}));
    // The tints listed run parallel to the spreads above, one per spread.
    EXPECT_EQ(tones.deviations.spreadTints, (std::vector<double>{40}));
}

} // namespace
} // namespace chartkit
