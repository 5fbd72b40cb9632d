// Two charts paired by device values, a reference's repeats averaged, filler
// patches of a profiling target, and sample lists shortened for error lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart_text.h"
#include "chartkit/comparison/chart_comparison.h"
#include "chartkit/pairing/device_value_pairing.h"
#include "temp_files.h"

namespace chartkit {
namespace {

std::string CmykLab(const std::string& identification, const std::vector<std::string>& rows) {
    return test_support::ChartText(identification + "\n",
                                   "SAMPLE_ID CMYK_C CMYK_M CMYK_Y CMYK_K LAB_L LAB_A LAB_B", rows);
}

TEST(DeviceValuePairing, PairsWhateverTheIdsAndAveragesTheReferenceRepeats) {
    const test_support::TempDir dir;
    // Cyan twice in the reference, at L* 50 and 54: the measured cyan compares with their
    // mean (52, 0, 0), 2 away; magenta 0.4 off in M pairs within 0.5; the grey has no partner.
    const Chart reference = Chart::Load(
        dir.write("ref.it8", CmykLab("CGATS.17", {"7 100 0 0 0 50 0 0", "8 0 100 0 0 40 60 0",
                                                  "9 100 0 0 0 54 0 0"}))
            .u8string());
    const Chart measured = Chart::Load(
        dir.write("meas.it8", CmykLab("CGATS.17", {"1 0 99.6 0 0 40 60 0", "2 100 0 0 0 50 0 0",
                                                   "3 0 0 0 50 60 0 0"}))
            .u8string());
    CompareOptions options;
    options.by = PairBy::Device;
    options.pairTolerance = 0.5;
    const ChartComparison comparison = CompareCharts(reference, measured, options);
    EXPECT_EQ(comparison.pairing.unpairedSecond, std::vector<std::size_t>{2});
    EXPECT_TRUE(comparison.pairing.unpairedFirst.empty());
    ASSERT_EQ(comparison.pairs.size(), 2u);
    const ComparedPair& cyan = comparison.pairs[0]; // worst first: 2 against 0
    EXPECT_EQ(cyan.measuredId, "2");
    EXPECT_EQ(cyan.referenceRepeats, 2u);
    EXPECT_DOUBLE_EQ(cyan.referenceLab.l, 52.0);
    EXPECT_DOUBLE_EQ(cyan.de76, 2.0);
    EXPECT_EQ(comparison.pairs[1].referenceId, "8");
    // Nothing in common: no pairing.
    const Chart labOnly = Chart::Load(
        dir.write("lab.it8", test_support::ChartText("CGATS.17\n", "LAB_L LAB_A LAB_B", {"50 0 0"}))
            .u8string());
    EXPECT_THROW(PairByDevice(reference, labOnly, 1.0), ChartError);
}

TEST(DeviceValuePairing, FillerPatchesOfProfilingTargetsStayOutOfAPairingById) {
    const test_support::TempDir dir;
    const std::vector<std::string> rows{"1 100 0 0 0 50 0 0", "0 0 0 0 0 95 0 0",
                                        "2 0 100 0 0 40 60 0", "0 0 0 0 0 95 0 0"};
    const Chart target = Chart::Load(dir.write("t.ti2", CmykLab("CTI2", rows)).u8string());
    EXPECT_EQ(FillerPatches(target), (std::vector<std::size_t>{1, 3}));
    // The same rows in another kind of file: a repeated id, so no pairing by id.
    const Chart plain = Chart::Load(dir.write("p.it8", CmykLab("CGATS.17", rows)).u8string());
    EXPECT_TRUE(FillerPatches(plain).empty());
    const Chart measured = Chart::Load(
        dir.write("m.ti3", CmykLab("CTI3", {"1 100 0 0 0 50 0 0", "2 0 100 0 0 40 60 0"}))
            .u8string());
    const Pairing pairing = PairPatches(target, measured, PairBy::Auto);
    EXPECT_EQ(pairing.by, PairBy::Id);
    EXPECT_EQ(pairing.pairs.size(), 2u);
    EXPECT_TRUE(pairing.unpairedFirst.empty());
    EXPECT_EQ(pairing.fillersFirst, (std::vector<std::size_t>{1, 3}));
    EXPECT_THROW(PairPatches(plain, measured, PairBy::Id), ChartError);
}

TEST(SampleLists, ShortenedAfterSoManyRangesWithTheRestCounted) {
    const std::vector<std::size_t> indexes{0, 1, 2, 4, 6, 7, 9};
    EXPECT_EQ(SampleRanges(indexes), "1-3, 5, 7-8, 10");
    // Two ranges (samples 1-3 and 5), then the three samples left: 7, 8 and 10.
    EXPECT_EQ(SampleRanges(indexes, 2), "1-3, 5 and 3 more");
    EXPECT_EQ(SampleRanges(indexes, 4), "1-3, 5, 7-8, 10");
}

} // namespace
} // namespace chartkit
