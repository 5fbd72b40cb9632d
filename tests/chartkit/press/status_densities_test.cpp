// Status densities against python3-colormath: its ANSI Status A, M, T, E and ISO
// visual products, and the densities it computes through them from the spectra of
// the press sheets in tests/data/press/ (make_press_sheets.py there).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <limits>

#include "chartkit/model/chart_model.h"
#include "chartkit/press/chart_densities.h"
#include "chartkit/press/density_status.h"
#include "chartkit/press/spectral_densities.h"
#include "press_figures.h"

namespace chartkit {
namespace {

constexpr DensityStatus kStatuses[] = {DensityStatus::A, DensityStatus::M, DensityStatus::T,
                                       DensityStatus::E};
const char* const kFilters[] = {"red", "green", "blue"};

TEST(DensityProducts, AreColormathsStatusAndIsoVisualProducts) {
    const test_support::PressFigures& figures = test_support::ReadPressFigures();
    for (const DensityStatus status : kStatuses) {
        for (std::size_t f = 0; f < 4; ++f) {
            const ProductRow& row = ProductsOf(status).rows[f];
            const double peak = *std::max_element(row.begin(), row.end());
            const auto& reference = figures.products.at(
                f == 3 ? std::pair<std::string, std::string>{"ISO", "visual"}
                       : std::pair<std::string, std::string>{StatusName(status), kFilters[f]});
            double total = 0.0;
            double outside = 0.0;
            for (const auto& [nm, value] : reference) {
                total += value;
                if (nm < kProductStartNm || nm > 730) {
                    outside += value;
                    continue;
                }
                const double ours = 100.0 * row[static_cast<std::size_t>(nm - 380) / 10] / peak;
                // colormath gives two decimals, and a few values up to 0.04 just
                // beyond where the library's tables begin (Status A green 500 nm,
                // E red 560 nm, E green 470 nm), which are 0 here. Where the tables
                // differ by more, the
                // library's logarithms give 100 x 10^(2.989 - 5) = 0.975 (Status A
                // blue, 480 nm) and 100 x 10^(4.477 - 5) = 29.99 (T and E green,
                // 500 nm) against colormath's 0.79 and 27.99; the visual product is
                // illuminant A times y-bar from colord's tables against colormath's
                // rounded table.
                const bool knownDifference =
                    (status == DensityStatus::A && f == 2 && nm == 480) ||
                    ((status == DensityStatus::T || status == DensityStatus::E) && f == 1 &&
                     nm == 500);
                const double allowed = knownDifference ? 2.1
                                       : f == 3        ? 0.25
                                       : ours == 0.0   ? 0.045
                                                       : 0.006;
                EXPECT_NEAR(ours, value, allowed) << StatusName(status) << " " << f << " " << nm;
            }
            // What colormath weighs beyond 380-730 nm is below 0.05 % of the product.
            EXPECT_LT(outside, 5e-4 * total) << StatusName(status) << " " << f;
        }
    }
}

TEST(DensityWeights, FlatSpectraAndGridsByHand) {
    std::string failure;
    std::vector<double> nm;
    for (int w = 380; w <= 730; w += 10) {
        nm.push_back(w);
    }
    const auto weights = DensityWeights::Make(nm, DensityStatus::T, failure);
    ASSERT_TRUE(weights) << failure;
    // A flat reflectance R reads -log10(R) through every filter.
    const std::vector<double> tenth(nm.size(), 0.1);
    for (const double d : weights->Of(tenth.data())) {
        EXPECT_NEAR(d, 1.0, 1e-12);
    }
    const std::vector<double> white(nm.size(), 1.0);
    for (const double d : weights->Of(white.data())) {
        EXPECT_NEAR(d, 0.0, 1e-12);
    }
    // The same spectrum on a grid given backwards reads the same.
    std::vector<double> ramp;
    for (const double w : nm) {
        ramp.push_back(0.05 + (w - 380.0) / 500.0);
    }
    std::vector<double> backNm(nm.rbegin(), nm.rend());
    std::vector<double> backRamp(ramp.rbegin(), ramp.rend());
    const auto back = DensityWeights::Make(backNm, DensityStatus::T, failure);
    ASSERT_TRUE(back);
    const Densities forward = weights->Of(ramp.data());
    const Densities reversed = back->Of(backRamp.data());
    for (std::size_t f = 0; f < 4; ++f) {
        EXPECT_NEAR(forward[f], reversed[f], 1e-12);
    }
    // No reflectance, or one that is not a number, has no density.
    std::vector<double> black(nm.size(), 0.0);
    EXPECT_TRUE(std::isnan(weights->Of(black.data())[0]));
    ramp[20] = std::numeric_limits<double>::quiet_NaN();
    EXPECT_TRUE(std::isnan(weights->Of(ramp.data())[1]));
    // A grid needs two distinct, finite wavelengths.
    EXPECT_FALSE(DensityWeights::Make({550}, DensityStatus::E, failure));
    EXPECT_FALSE(DensityWeights::Make({550, 550}, DensityStatus::E, failure));
    EXPECT_FALSE(DensityWeights::Make({500, std::nan("")}, DensityStatus::E, failure));
    EXPECT_EQ(ParseStatus("Status t"), DensityStatus::T);
    EXPECT_EQ(ParseStatus("e"), DensityStatus::E);
    EXPECT_FALSE(ParseStatus("I"));
}

TEST(ChartDensities, PressSheetsAgreeWithColormathWithinAHundredthAbsoluteAndMinusPaper) {
    const test_support::PressFigures& figures = test_support::ReadPressFigures();
    double largest = 0.0;
    for (const char* sheet : {"wedge_reference", "wedge_pass", "wedge_fail",
                              "idealliance_reference", "idealliance_sheet"}) {
        const Chart chart = Chart::Load(test_support::PressSheet(std::string(sheet) + ".it8"));
        const std::vector<std::size_t> paper = PaperPatches(chart, "");
        ASSERT_EQ(paper.size(), 1u) << sheet;
        for (const DensityStatus status : kStatuses) {
            const auto& reference = figures.densities.at({sheet, StatusName(status)});
            const std::vector<Densities> absolute = DensitiesOf(chart, status);
            const std::vector<Densities> relative =
                DensitiesMinusPaper(absolute, paper, chart.Name());
            ASSERT_EQ(absolute.size(), reference.size());
            for (std::size_t i = 0; i < absolute.size(); ++i) {
                for (std::size_t f = 0; f < 4; ++f) {
                    const double minusPaper = reference[i][f] - reference[paper[0]][f];
                    EXPECT_NEAR(absolute[i][f], reference[i][f], 0.01) << sheet << " " << i;
                    EXPECT_NEAR(relative[i][f], minusPaper, 0.01) << sheet << " " << i;
                    largest = std::max({largest, std::fabs(absolute[i][f] - reference[i][f]),
                                        std::fabs(relative[i][f] - minusPaper)});
                }
            }
        }
    }
    std::cout << "largest density difference from colormath: " << largest << " D\n";
}

TEST(ChartDensities, PaperByDeviceValuesOrByIdAndChartsWithoutSpectra) {
    const Chart chart = Chart::Load(test_support::PressSheet("wedge_reference.it8"));
    EXPECT_EQ(PaperPatches(chart, ""), (std::vector<std::size_t>{68})); // SAMPLE_ID 69
    EXPECT_EQ(PaperPatches(chart, "0021"), (std::vector<std::size_t>{20}));
    EXPECT_THROW(PaperPatches(chart, "99"), std::exception);
    EXPECT_THROW(DensitiesMinusPaper(DensitiesOf(chart, DensityStatus::E), {}, chart.Name()),
                 std::exception);
    const std::vector<double> nm{400, 500, 600, 700};
    EXPECT_THROW(DensitiesOfSpectra({500}, nm.data(), 1, DensityStatus::E), std::exception);
}

} // namespace
} // namespace chartkit
