// The layouts of the charts ArgyllCMS ships (Debian package argyll-ref): a
// ColorChecker (4 rows of 6 patches, A01 ... D06), a ColorChecker SG (14
// strips A-N of 10 patches), the ECI 2002 chart (an IT8.7/4-style target
// printed as 27 strips of 57 patches over pages of 8, 8, 8 and 3 strips) and a
// digital target whose strips are numbered.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "chartkit/layout/chart_layout.h"
#include "chartkit/model/chart_model.h"

namespace chartkit {
namespace {

const std::string kRef = "/usr/share/color/argyll/ref/";

// The label of the patch at a place, "" when none stands there.
std::string LabelAt(const ChartLayout& layout, int row, int column) {
    for (std::size_t i = 0; i < layout.places.size(); ++i) {
        if (layout.places[i].row == row && layout.places[i].column == column) {
            return layout.labels[i];
        }
    }
    return "";
}

#define REQUIRE_PACKAGED(file)                                                                     \
    if (!std::filesystem::exists(kRef + file))                                                     \
    GTEST_SKIP() << file << " is not installed (Debian package argyll-ref)"

TEST(PackagedLayout, ColorCheckerByItsSampleIds) {
    REQUIRE_PACKAGED("ColorChecker.cie");
    const ChartLayout layout = LayOut(Chart::Load(kRef + "ColorChecker.cie"));
    EXPECT_EQ(layout.source, "SAMPLE_ID");
    EXPECT_EQ(layout.rows, 4);
    EXPECT_EQ(layout.columns, 6);
    EXPECT_EQ(LabelAt(layout, 0, 0), "A01");
    EXPECT_EQ(LabelAt(layout, 3, 5), "D06");
    EXPECT_EQ(LabelAt(layout, 1, 0), "B01"); // B01 starts the second row, not A07
}

TEST(PackagedLayout, NumberedStripsOfLetteredPatches) {
    // STRIP_INDEX_PATTERN "0-9,...", PATCH_INDEX_PATTERN "A-Z, 2-9": 19 strips
    // of 30 patches A ... Z, 2A ... 2D; "B1" is the second patch of strip 1.
    REQUIRE_PACKAGED("CMP_Digital_Target-4.ti2");
    const ChartLayout layout = LayOut(Chart::Load(kRef + "CMP_Digital_Target-4.ti2"));
    EXPECT_EQ(layout.rows, 19);
    EXPECT_EQ(layout.columns, 30);
    EXPECT_EQ(LabelAt(layout, 0, 0), "A1");
    EXPECT_EQ(LabelAt(layout, 0, 1), "B1");
    EXPECT_EQ(LabelAt(layout, 18, 29), "2D19");
    EXPECT_EQ(layout.columnNames[26], "2A");
}

TEST(PackagedLayout, ColorCheckerSgStrips) {
    REQUIRE_PACKAGED("ColorCheckerSG.ti2");
    const ChartLayout layout = LayOut(Chart::Load(kRef + "ColorCheckerSG.ti2"));
    EXPECT_EQ(layout.rows, 14);
    EXPECT_EQ(layout.columns, 10);
    EXPECT_EQ(layout.places.size(), 140u);
    EXPECT_EQ(LabelAt(layout, 0, 0), "A01");
    EXPECT_EQ(LabelAt(layout, 13, 9), "N10");
    EXPECT_EQ(layout.rowNames.back(), "N");
    EXPECT_TRUE(layout.pageStarts.empty());
}

TEST(PackagedLayout, Eci2002PagesOfStrips) {
    REQUIRE_PACKAGED("ECI2002.ti2");
    const ChartLayout layout = LayOut(Chart::Load(kRef + "ECI2002.ti2"));
    EXPECT_EQ(layout.source, "SAMPLE_LOC");
    EXPECT_EQ(layout.rows, 27);
    EXPECT_EQ(layout.columns, 57);
    // The file lists the patches in random order: sample 1 is K18, sample 1446 is A1.
    EXPECT_EQ(layout.labels[0], "K18");
    EXPECT_EQ(layout.places[0].row, 10);
    EXPECT_EQ(layout.places[0].column, 17);
    EXPECT_EQ(LabelAt(layout, 0, 0), "A1");
    EXPECT_EQ(LabelAt(layout, 26, 56), "AA57");
    EXPECT_EQ(layout.pageStarts, (std::vector<int>{8, 16, 24}));
}

} // namespace
} // namespace chartkit
