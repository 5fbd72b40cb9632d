// Layouts from sample locations, row lengths and strip keywords, and the
// square grid when a file says nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chartkit/layout/chart_layout.h"

namespace chartkit {
namespace {

// Gives sample ids "1" to count, or none when count is 0.
std::vector<std::string> Numbers(std::size_t count) {
    std::vector<std::string> ids;
    for (std::size_t i = 1; i <= count; ++i) {
        ids.push_back(std::to_string(i));
    }
    return ids;
}

// Single letters are 0 to 25 in either case. Two letters continue from 26, so BA is 2 * 26 = 52,
// and the digit-led "2A" equals AA.
TEST(ChartLayout, StripNamesOfOneAndTwoLetters) {
    EXPECT_EQ(StripIndex("A"), 0);
    EXPECT_EQ(StripIndex("z"), 25);
    EXPECT_EQ(StripIndex("AA"), 26);
    EXPECT_EQ(StripIndex("BA"), 52);
    EXPECT_EQ(StripIndex("2A"), 26); // the digit-led form after Z
    EXPECT_EQ(StripIndex("1A"), std::nullopt);
    EXPECT_EQ(StripIndex("ABC"), std::nullopt);
    EXPECT_EQ(StripIndex(""), std::nullopt);
    // The round trip reaches ZZ, which is 26 * 26 + 25 = 701.
    for (const int index : {0, 25, 26, 27, 701}) {
        EXPECT_EQ(StripIndex(StripName(index)), index);
    }
}

TEST(ChartLayout, LocationsOfTheLetterNumberForm) {
    ASSERT_TRUE(ParseLocation("\"B07\""));
    EXPECT_EQ(ParseLocation("B07")->strip, 1);
    EXPECT_EQ(ParseLocation("B07")->number, 7);
    EXPECT_EQ(ParseLocation("2A3")->strip, 26);
    EXPECT_EQ(ParseLocation("2A3")->number, 3);
    // Rejected: no letters, no digits, a letter after the digits, a sign, five digits, three
    // letters and a space.
    for (const char* bad : {"", "12", "A", "A1B", "A-1", "A12345", "ABC1", "A 1"}) {
        EXPECT_FALSE(ParseLocation(bad)) << bad;
    }
}

// 1617 / 33 gives 49 rows filled row by row, so patch index 33 opens row 1.
TEST(ChartLayout, RowLengthOfAnIt874StyleChart) {
    // An IT8.7/4 visual layout: 1617 patches in rows of 33, 49 rows.
    LayoutFacts facts;
    facts.patchCount = 1617;
    facts.sampleIds = Numbers(1617);
    facts.keywords = {{"LGOROWLENGTH", "33"}};
    const ChartLayout layout = LayOut(facts);
    EXPECT_EQ(layout.rows, 49);
    EXPECT_EQ(layout.columns, 33);
    EXPECT_EQ(layout.places[33].row, 1);
    EXPECT_EQ(layout.places[33].column, 0);
    EXPECT_EQ(layout.labels.back(), "1617");
}

// With neither ids nor keywords, the 24 patches take ceil(sqrt 24) = 5 columns and ceil(24 / 5) =
// 5 rows, labelled by sample number.
TEST(ChartLayout, SquareGridWhenNothingSays) {
    LayoutFacts facts;
    facts.patchCount = 24;
    const ChartLayout layout = LayOut(facts);
    EXPECT_EQ(layout.rows, 5);
    EXPECT_EQ(layout.columns, 5);
    EXPECT_EQ(layout.labels.front(), "1");
    EXPECT_NE(layout.source.find("square"), std::string::npos);
}

// A duplicate location makes the layer use the strip and column keywords instead, yet labels still
// come from the printed locations.
TEST(ChartLayout, LocationsThatCollideOrAreMissingAreNotTrusted) {
    LayoutFacts facts;
    facts.patchCount = 3;
    facts.sampleLocations = {"A1", "A2", "A1"}; // two patches in one place
    facts.keywords = {{"NUMBER_OF_STRIPS", "1"}, {"NUMBER_OF_COLS", "3"}};
    ChartLayout layout = LayOut(facts);
    EXPECT_EQ(layout.source, "NUMBER_OF_STRIPS and NUMBER_OF_COLS");
    EXPECT_EQ(layout.rows, 1);
    EXPECT_EQ(layout.columns, 3);
    EXPECT_EQ(layout.labels[2], "A1"); // still labelled as printed
    // An empty location also rejects the locations. Three patches then fill 2 columns and 2 rows,
    // and the unlocated patch is labelled by its number.
    facts.sampleLocations = {"A1", "", "A3"};
    facts.keywords.clear();
    layout = LayOut(facts);
    EXPECT_EQ(layout.rows, 2); // the square grid of three
    EXPECT_EQ(layout.labels[1], "2");
}

TEST(ChartLayout, StripsInSampleOrderWithPages) {
    // Four strips of three patches on two pages, listed strip by strip or
    // patch by patch as INDEX_ORDER says.
    LayoutFacts facts;
    facts.patchCount = 12;
    // Steps give 3 columns, and "2,2" gives two pages of two strips, so row 2 starts the second
    // page.
    facts.keywords = {{"STEPS_IN_PASS", "3"}, {"PASSES_IN_STRIPS2", "\"2,2\""}};
    ChartLayout layout = LayOut(facts);
    EXPECT_EQ(layout.rows, 4);
    EXPECT_EQ(layout.columns, 3);
    // Strip by strip, patch 4 sits at 4 / 3 = row 1 and 4 % 3 = column 1.
    EXPECT_EQ(layout.places[4].row, 1);
    EXPECT_EQ(layout.places[4].column, 1);
    EXPECT_EQ(layout.pageStarts, (std::vector<int>{2}));
    EXPECT_EQ(layout.rowNames[3], "D");
    facts.keywords.push_back({"INDEX_ORDER", "\"PATCH_THEN_STRIP\""});
    layout = LayOut(facts);
    // Patch by patch over 4 strips, patch 4 sits at strip 4 % 4 = 0, step 4 / 4 = 1.
    EXPECT_EQ(layout.places[4].row, 0);
    EXPECT_EQ(layout.places[4].column, 1);
}

TEST(ChartLayout, HugeGridsFromAFileAreRefused) {
    LayoutFacts facts;
    facts.patchCount = 2;
    // Taken at face value, these would ask for about seven million cells, or rows of 99999999.
    facts.sampleLocations = {"A1", "ZZ9999"}; // 702 x 9999 cells
    facts.keywords = {{"LGOROWLENGTH", "99999999"}};
    const ChartLayout layout = LayOut(facts);
    // The two patches end up in exactly two cells.
    EXPECT_EQ(layout.rows * layout.columns, 2);
}

} // namespace
} // namespace chartkit
