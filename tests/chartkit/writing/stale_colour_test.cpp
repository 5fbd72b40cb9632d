// XYZ, L*a*b* and densities a write leaves stale by changing spectra: derived
// again under the header's condition, or left out, and said so.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "chart_text.h"
#include "chartkit/writing/stale_colour.h"
#include "chartkit/writing/table_file.h"

namespace chartkit {
namespace {

// Two patches of flat spectra (0.5 and 0.2 at 380 ... 730 nm) with the
// file's XYZ, L*a*b* and densities as placeholders.
std::string FlatChart(const std::string& header) {
    std::string fields = "SAMPLE_ID", first = "1", second = "2";
    for (int nm = 380; nm <= 730; nm += 10) {
        fields += " SPECTRAL_NM_" + std::to_string(nm);
        first += " 0.5";
        second += " 0.2";
    }
    fields += " XYZ_X XYZ_Y XYZ_Z LAB_L LAB_A LAB_B D_RED D_GREEN D_BLUE D_VIS";
    const std::string colour = " 1 2 3 4 5 6 0.1 0.2 0.3 0.4";
    return test_support::ChartText("CGATS.17\n" + header, fields,
                                   {first + colour, second + colour});
}

void SetSpectrum(TableFile& table, std::size_t row, const std::string& value) {
    for (std::size_t c = 1; c <= 36; ++c) {
        table.rows[row][c] = value;
    }
}

std::string Cell(const TableFile& table, std::size_t row, const std::string& field) {
    const int column = table.FieldIndex(field);
    return column < 0 ? "(none)" : table.rows[row][static_cast<std::size_t>(column)];
}

const CallerChanged kNothingChanged = [](Space, std::size_t) { return false; };

TEST(StaleColour, ChangedSpectraGetTheirColourDerivedAgainAndDensitiesGo) {
    TableFile table = TableFileFromText(FlatChart(""));
    SetSpectrum(table, 1, "0.8");
    const StaleColour stale = RefreshStaleColour(table, {1}, kNothingChanged);
    EXPECT_EQ(stale.rederived,
              (std::vector<std::string>{"XYZ_X", "XYZ_Y", "XYZ_Z", "LAB_L", "LAB_A", "LAB_B"}));
    EXPECT_EQ(stale.droppedDensities,
              (std::vector<std::string>{"D_RED", "D_GREEN", "D_BLUE", "D_VIS"}));
    EXPECT_EQ(stale.condition, "D50/2°");
    // A flat 80 % reflector has Y = 80 whatever the illuminant (Y = 100 for
    // white), L* = 116 * 0.8^(1/3) - 16 and, being neutral, a* = b* = 0 (the
    // library sums in single precision: 1e-5).
    EXPECT_NEAR(std::stod(Cell(table, 1, "XYZ_Y")), 80.0, 1e-5);
    EXPECT_NEAR(std::stod(Cell(table, 1, "LAB_L")), 116.0 * std::cbrt(0.8) - 16.0, 1e-5);
    EXPECT_NEAR(std::stod(Cell(table, 1, "LAB_A")), 0.0, 1e-4);
    // The patch whose spectrum stayed keeps the file's own cells.
    EXPECT_EQ(Cell(table, 0, "XYZ_Y"), "2");
    EXPECT_EQ(Cell(table, 0, "D_RED"), "(none)");
    const std::string said = DescribeStaleColour(stale);
    EXPECT_NE(said.find("the spectra of sample 2 changed"), std::string::npos) << said;
    EXPECT_NE(said.find("D_RED, D_GREEN, D_BLUE and D_VIS are left out"), std::string::npos)
        << said;
}

TEST(StaleColour, ValuesTheCallerChangedStayAndNoChangeIsNoWord) {
    TableFile table = TableFileFromText(FlatChart(""));
    SetSpectrum(table, 0, "0.6");
    table.rows[0][table.FieldIndex("LAB_L")] = "61";
    const auto mine = [](Space space, std::size_t) {
        return space == Space::Lab || space == Space::Density;
    };
    const StaleColour stale = RefreshStaleColour(table, {0}, mine);
    EXPECT_EQ(Cell(table, 0, "LAB_L"), "61");
    EXPECT_NEAR(std::stod(Cell(table, 0, "XYZ_Y")), 60.0, 1e-5);
    EXPECT_EQ(stale.rederived, (std::vector<std::string>{"XYZ_X", "XYZ_Y", "XYZ_Z"}));
    EXPECT_TRUE(stale.droppedDensities.empty());

    TableFile same = TableFileFromText(FlatChart(""));
    EXPECT_TRUE(RefreshStaleColour(same, {}, kNothingChanged).Empty());
    EXPECT_EQ(DescribeStaleColour(StaleColour{}), "");
}

TEST(StaleColour, AConditionWithoutDataLeavesTheColumnsOutWithTheReason) {
    TableFile table = TableFileFromText(FlatChart("ILLUMINANT \"Q9\"\n"));
    SetSpectrum(table, 0, "0.7");
    const StaleColour stale = RefreshStaleColour(table, {0}, kNothingChanged);
    EXPECT_TRUE(stale.rederived.empty());
    EXPECT_EQ(stale.dropped.size(), 6u);
    EXPECT_EQ(table.FieldIndex("XYZ_X"), -1);
    EXPECT_EQ(table.FieldIndex("LAB_B"), -1);
    EXPECT_EQ(table.fields.size(), 37u); // the id and the spectra
    EXPECT_NE(stale.why.find("Q9"), std::string::npos) << stale.why;
    EXPECT_NE(DescribeStaleColour(stale).find("are left out, since no colour is derived"),
              std::string::npos);
}

} // namespace
} // namespace chartkit
