// A read chart's patches, viewed in place in the chart object: in sample
// order, the library's values, and still there when the chart is moved and
// when a writer's value lists are handed to the chart object.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "chartkit/model/chart_model.h"
#include "temp_files.h"

namespace chartkit {
namespace {

// Three patches whose rows are not in SAMPLE_ID order; L* tells them apart.
const char* const kChart = "CGATS.17\nNUMBER_OF_FIELDS 5\nBEGIN_DATA_FORMAT\n"
                           "SAMPLE_ID SAMPLE_NAME LAB_L LAB_A LAB_B\nEND_DATA_FORMAT\n"
                           "NUMBER_OF_SETS 3\nBEGIN_DATA\n"
                           "C3 third 30 3 -3\nA1 first 10 1 -1\nB2 second 20 2 -2\nEND_DATA\n";

std::vector<double> Lightness(const PatchView& patches) {
    std::vector<double> values;
    for (const CColorPatch& patch : patches) {
        values.push_back(patch.GetLAB().l);
    }
    return values;
}

TEST(ChartPatches, InSampleOrderInPlaceAndStillThereAfterAMoveAndValueLists) {
    const test_support::TempDir dir;
    const std::string path = dir.write("three.it8", kChart).u8string();
    Chart moved = [&path] {
        Chart chart = Chart::Load(path);
        return chart;
    }();
    const Chart chart = std::move(moved);

    // Sample numbers follow the rows, whatever the SAMPLE_ID says.
    const PatchView& patches = chart.Patches();
    ASSERT_EQ(patches.size(), 3u);
    EXPECT_EQ(Lightness(patches), (std::vector<double>{30, 10, 20}));
    EXPECT_EQ(patches[1].GetLabel(), "first");
    EXPECT_EQ(chart.SampleIds(), (std::vector<std::string>{"C3", "A1", "B2"}));
    // The view reads the chart object's own patches, not copies of them.
    int result = -1;
    const std::vector<CColorPatch> copies = chart.Store().GetPatchList();
    ASSERT_EQ(copies.size(), 3u);
    for (std::size_t i = 0; i < copies.size(); ++i) {
        EXPECT_EQ(patches[i].GetLAB().b, copies[i].GetLAB().b);
        EXPECT_EQ(chart.Store().GetPatch(static_cast<int>(i) + 1, result).GetLAB().a,
                  patches[i].GetLAB().a);
    }

    // Value lists for a writer leave the patches as they were read.
    chart.Store().SetLABList({{99, 0, 0}, {98, 0, 0}, {97, 0, 0}});
    chart.Store().SetSampleNameList({"x", "y", "z"});
    EXPECT_EQ(Lightness(chart.Patches()), (std::vector<double>{30, 10, 20}));
    EXPECT_EQ(chart.Patches()[2].GetLabel(), "second");
}

} // namespace
} // namespace chartkit
