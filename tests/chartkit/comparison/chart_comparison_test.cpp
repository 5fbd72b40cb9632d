// The colour differences of two charts' paired patches: the pairs worst
// first, and the pairs left out for want of L*a*b*.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "chart_text.h"
#include "chartkit/comparison/chart_check.h"
#include "chartkit/comparison/chart_comparison.h"
#include "chartkit/errors/chart_error.h"
#include "temp_files.h"

namespace chartkit {
namespace {

struct FlatRow {
    const char* id;
    const char* name;
    const char* reflectance; ///< at every wavelength; "nan" gives no colour
};

// A chart of flat spectra every 20 nm from 380 to 780 nm. A flat reflectance r
// has the white's chromaticity and L* = 116 r^(1/3) - 16: 76.069261 for 0.5,
// 57.075421 for 0.25; two flat spectra differ in L* alone.
std::string FlatSpectra(const std::vector<FlatRow>& rows) {
    std::string fields = "SAMPLE_ID SAMPLE_NAME";
    for (int nm = 380; nm <= 780; nm += 20) {
        fields += " SPECTRAL_NM_" + std::to_string(nm);
    }
    std::vector<std::string> lines;
    for (const FlatRow& row : rows) {
        lines.push_back(std::string(row.id) + " " + row.name);
        for (int nm = 380; nm <= 780; nm += 20) {
            lines.back() += std::string(" ") + row.reflectance;
        }
    }
    return test_support::ChartText("CGATS.17\n", fields, lines);
}

TEST(ChartComparison, PairsWorstFirstAndNamesThePatchesWithoutLab) {
    const test_support::TempDir dir;
    const std::string referencePath = dir.write("ref.it8", FlatSpectra({{"1", "same", "0.5"},
                                                                        {"2", "unmeasured", "0.5"},
                                                                        {"3", "darker", "0.25"}}))
                                          .u8string();
    // The same ids in reverse order; id 2's spectrum gives no colour.
    const std::string measuredPath =
        dir.write("meas.it8",
                  FlatSpectra({{"3", "c", "0.5"}, {"2", "b", "nan"}, {"1", "a", "0.5"}}))
            .u8string();
    const Chart reference = Chart::Load(referencePath);
    const Chart measured = Chart::Load(measuredPath);

    const ChartComparison comparison = CompareCharts(reference, measured, PairBy::Auto);
    EXPECT_EQ(comparison.pairing.by, PairBy::Id);
    ASSERT_EQ(comparison.pairs.size(), 2u);
    // Id 3 first: L* differs by 18.993840. CIEDE2000 divides it by
    // SL = 1 + 0.015 (L' - 50)^2 / sqrt(20 + (L' - 50)^2) = 1.240000 at the
    // mean L' = 66.572341: 15.317613.
    const ComparedPair& worst = comparison.pairs[0];
    EXPECT_EQ(worst.reference, 2u);
    EXPECT_EQ(worst.measured, 0u);
    EXPECT_EQ(worst.referenceId, "3");
    EXPECT_EQ(worst.measuredId, "3");
    EXPECT_EQ(worst.name, "darker");
    EXPECT_NEAR(worst.referenceLab.l, 57.075421, 1e-3);
    EXPECT_NEAR(worst.measuredLab.l, 76.069261, 1e-3);
    EXPECT_NEAR(worst.de76, 18.993840, 1e-3);
    EXPECT_NEAR(worst.de2000, 15.317613, 1e-3);
    // Id 1: the same spectrum on both sides.
    EXPECT_EQ(comparison.pairs[1].referenceId, "1");
    EXPECT_EQ(comparison.pairs[1].de76, 0.0);
    EXPECT_EQ(comparison.pairs[1].de2000, 0.0);
    const std::vector<double> de76 = Differences(comparison, false);
    ASSERT_EQ(de76.size(), 2u);
    EXPECT_EQ(de76[0], worst.de76);

    // Id 2 pairs, but its measured spectrum gives no L*a*b*.
    EXPECT_TRUE(comparison.referenceWithoutLab.empty());
    EXPECT_EQ(comparison.measuredWithoutLab, (std::vector<std::size_t>{1}));
    EXPECT_EQ(WithoutLabText(reference, measured, comparison), measuredPath + " sample 2");
}

std::string LabRows(const std::vector<std::string>& rows) {
    return test_support::ChartText("CGATS.17\n", "SAMPLE_ID LAB_L LAB_A LAB_B", rows);
}

TEST(ChartComparison, APairWithoutAFiniteDifferenceIsWorstNamedAndFailsTheCheck) {
    const test_support::TempDir dir;
    // A2's a* of 1e45: dE*ab is 1e45, but CIEDE2000 raises the mean chroma to
    // the 7th power, which overflows, and comes out NaN. A3 differs by dL* 1:
    // dE*ab 1, CIEDE2000 1 / SL with SL = 1 + 0.015 * 0.5^2 / sqrt(20 + 0.5^2)
    // = 1.000833 at L' 50.5: 0.999167.
    const std::string reference =
        dir.write("ref.it8", LabRows({"A1 50 0 0", "A2 50 1e45 0", "A3 50 0 0"})).u8string();
    const std::string measured =
        dir.write("meas.it8", LabRows({"A1 50 0 0", "A2 50 0 0", "A3 51 0 0"})).u8string();
    CheckOptions options;
    options.rules = ParseRules("max<=2");
    const ChartCheck check = CheckCharts(reference, measured, options);
    const auto& pairs = check.comparison.pairs;
    ASSERT_EQ(pairs.size(), 3u);
    EXPECT_EQ(pairs[0].referenceId, "A2");
    EXPECT_TRUE(std::isnan(pairs[0].de2000));
    EXPECT_DOUBLE_EQ(pairs[0].de76, 1e45);
    EXPECT_EQ(pairs[1].referenceId, "A3");
    EXPECT_NEAR(pairs[1].de2000, 0.999167, 1e-6);
    EXPECT_EQ(NonFinitePairs(check.comparison), (std::vector<std::size_t>{0}));
    // Counted, left out of the statistics, failing the rule and the check.
    EXPECT_EQ(check.summary.de2000.statistics.count, 2u);
    EXPECT_EQ(check.summary.de2000.statistics.skipped, 1u);
    ASSERT_EQ(check.verdicts.size(), 1u);
    EXPECT_EQ(check.verdicts[0].outcome, Outcome::Fail);
    EXPECT_EQ(check.verdicts[0].nonFinite, 1u);
    EXPECT_FALSE(check.WithinTolerance());
    ASSERT_EQ(check.warnings.size(), 1u);
    EXPECT_NE(check.warnings[0].find(measured + " sample 2 has no finite colour difference"),
              std::string::npos)
        << check.warnings[0];

    // With no rules the check still fails; once A2 is in range, it passes.
    EXPECT_FALSE(CheckCharts(reference, measured, CheckOptions{}).WithinTolerance());
    const std::string mended =
        dir.write("mended.it8", LabRows({"A1 50 0 0", "A2 50 1 0", "A3 50 0 0"})).u8string();
    const ChartCheck good = CheckCharts(mended, measured, options);
    EXPECT_TRUE(good.WithinTolerance());
    EXPECT_TRUE(good.warnings.empty());
}

TEST(ChartComparison, AChartWithoutLabIsRefused) {
    const test_support::TempDir dir;
    const std::string path =
        dir.write("cmyk.it8", test_support::ChartText("CGATS.17\n", "SAMPLE_ID CMYK_C", {"1 50"}))
            .u8string();
    const Chart chart = Chart::Load(path);
    EXPECT_THROW(RequireLab(chart), ChartError);
}

} // namespace
} // namespace chartkit
