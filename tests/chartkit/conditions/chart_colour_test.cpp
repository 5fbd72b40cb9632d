// A chart's XYZ and L*a*b* under the stated or a chosen condition: the
// library's D50/2° values kept, one white per condition, and no colour where
// the condition cannot be computed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "chart_text.h"
#include "chartkit/conditions/chart_colour.h"
#include "temp_files.h"

namespace chartkit {
namespace {

// A chart with `header`, the data format `fields` and one data row per entry.
std::string ChartText(const std::string& header, const std::string& fields,
                      const std::vector<std::string>& rows) {
    return test_support::ChartText("CGATS.17\n" + header, fields, rows, false);
}

// Flat reflectors of the given values on 380..730 nm every 10 nm.
std::string FlatSpectra(const std::string& header, const std::vector<double>& levels) {
    std::string fields = "SAMPLE_ID";
    for (int nm = 380; nm <= 730; nm += 10) {
        fields += " SPECTRAL_NM_" + std::to_string(nm);
    }
    std::vector<std::string> rows;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        std::string row = std::to_string(i + 1);
        for (int nm = 380; nm <= 730; nm += 10) {
            row += " " + std::to_string(levels[i]);
        }
        rows.push_back(row);
    }
    return ChartText(header, fields, rows);
}

class ChartColourTest : public testing::Test {
protected:
    test_support::TempDir dir;
    Chart Load(const std::string& text) {
        return Chart::Load(dir.write("chart" + std::to_string(++files_) + ".it8", text).u8string());
    }

private:
    int files_ = 0;
};

TEST_F(ChartColourTest, OneWhitePerConditionForAPerfectReflectorAndAGrey) {
    const Chart chart = Load(FlatSpectra("", {1.0, 0.5}));
    // A flat reflector is neutral under any condition: L* 100 for the perfect
    // white; 116 * 0.5^(1/3) - 16 = 76.0692 for half of it.
    for (const ColourChoice& choice : {ColourChoice{}, ColourChoice{"D65", "10"},
                                       ColourChoice{"A", "2"}, ColourChoice{"F11", "10"}}) {
        const ChartColour colour = ChartColour::Of(chart, choice);
        ASSERT_TRUE(colour.Has(Space::Lab)) << colour.Condition().name;
        for (std::size_t i = 0; i < 2; ++i) {
            const Lab lab = colour.LabOf(i);
            EXPECT_NEAR(lab.l, i == 0 ? 100.0 : 76.0692, 0.005) << colour.Condition().name;
            EXPECT_NEAR(lab.a, 0.0, 0.005) << colour.Condition().name;
            EXPECT_NEAR(lab.b, 0.0, 0.005) << colour.Condition().name;
        }
    }
    // The library's own patch takes L*a*b* against its norm light
    // (96.38, 100, 82.45) and so reads the perfect white as a* +0.056.
    EXPECT_GT(chart.Patches()[0].GetLAB().a, 0.05);
}

TEST_F(ChartColourTest, D50TwoDegreeXyzAreTheLibrarysOwnValues) {
    const Chart chart = Load(FlatSpectra("", {0.9, 0.31, 0.07}));
    const ChartColour colour = ChartColour::Of(chart);
    EXPECT_TRUE(colour.Condition().IsLibraryCondition());
    EXPECT_TRUE(colour.Derived(Space::Xyz) && colour.Derived(Space::Lab));
    for (std::size_t i = 0; i < 3; ++i) {
        const tagXYZ library = chart.Patches()[i].GetXYZ();
        const Xyz xyz = colour.XyzOf(i);
        EXPECT_EQ(xyz.x, library.x);
        EXPECT_EQ(xyz.y, library.y);
        EXPECT_EQ(xyz.z, library.z);
    }
}

TEST_F(ChartColourTest, FileXyzAndLabAreTakenAgainstTheStatedConditionsWhite) {
    // ArgyllCMS spec2cie's perfect reflector under D65 / 10° is (94.8111, 100,
    // 107.305); an eighth of it has f = 1/2 on every axis: L* 116 / 2 - 16 =
    // 42, a* = b* = 0. Against the D50 white it would be far from neutral.
    const std::string header = "ILLUMINATION_NAME \"D65\"\nOBSERVER \"10\"\n";
    const Chart xyzChart =
        Load(ChartText(header, "SAMPLE_ID XYZ_X XYZ_Y XYZ_Z", {"1 11.8514 12.5 13.4131"}));
    const ChartColour fromXyz = ChartColour::Of(xyzChart);
    EXPECT_FALSE(fromXyz.Derived(Space::Xyz));
    EXPECT_TRUE(fromXyz.Derived(Space::Lab));
    const Lab lab = fromXyz.LabOf(0);
    EXPECT_NEAR(lab.l, 42.0, 0.01);
    EXPECT_NEAR(lab.a, 0.0, 0.02);
    EXPECT_NEAR(lab.b, 0.0, 0.02);

    // L*a*b* to XYZ and back is the identity: XYZ derived from a file's L*a*b*,
    // written as another file's XYZ, give the same L*a*b* again.
    const Chart labChart =
        Load(ChartText(header + "MEASUREMENT_CONDITION \"M1\"\n", "SAMPLE_ID LAB_L LAB_A LAB_B",
                       {"1 100 0 0", "2 35.5 61.25 -48", "3 4 1 -2"}));
    const ChartColour fromLab = ChartColour::Of(labChart);
    std::vector<std::string> rows;
    for (std::size_t i = 0; i < 3; ++i) {
        const Xyz xyz = fromLab.XyzOf(i);
        char row[128];
        std::snprintf(row, sizeof row, "%zu %.17g %.17g %.17g", i + 1, xyz.x, xyz.y, xyz.z);
        rows.emplace_back(row);
    }
    const Chart again = Load(ChartText(header, "SAMPLE_ID XYZ_X XYZ_Y XYZ_Z", rows));
    const ChartColour back = ChartColour::Of(again);
    for (std::size_t i = 0; i < 3; ++i) {
        const tagLAB original = labChart.Patches()[i].GetLAB();
        EXPECT_NEAR(back.LabOf(i).l, original.l, 1e-9);
        EXPECT_NEAR(back.LabOf(i).a, original.a, 1e-9);
        EXPECT_NEAR(back.LabOf(i).b, original.b, 1e-9);
    }
}

TEST_F(ChartColourTest, NoColourUnderAConditionThatCannotBeComputed) {
    const std::vector<double> levels{0.5};
    const struct {
        std::string header;
        std::string note;
    } cases[] = {
        {"ILLUMINANT \"D75\"\n", "no spectral data for the illuminant D75"},
        {"DEVICE_CLASS \"DISPLAY\"\n", "no illuminant applies to emitted light"},
        {"MEAS_TYPE \"EMISSION\"\n", "no illuminant applies to emitted light"},
    };
    for (const auto& c : cases) {
        const Chart chart = Load(FlatSpectra(c.header, levels));
        ASSERT_TRUE(chart.Has(Space::Xyz)); // the library's D50/2° values
        const ChartColour colour = ChartColour::Of(chart);
        EXPECT_FALSE(colour.Has(Space::Xyz) || colour.Has(Space::Lab) || colour.Has(Space::Rgb))
            << c.header;
        EXPECT_FALSE(colour.PatchHas(0, Space::Lab));
        EXPECT_TRUE(std::isnan(colour.LabOf(0).l));
        ASSERT_FALSE(colour.Notes().empty()) << c.header;
        EXPECT_NE(colour.Notes()[0].find(c.note), std::string::npos) << colour.Notes()[0];
        EXPECT_NE(colour.Reasons(Space::Lab).find(c.note), std::string::npos);
        EXPECT_TRUE(colour.Has(Space::Density)); // densities take no illuminant
    }
    // File values of an emissive chart stay as the file gives them, without L*a*b*.
    const Chart display = Load(
        ChartText("DEVICE_CLASS \"DISPLAY\"\n", "SAMPLE_ID XYZ_X XYZ_Y XYZ_Z", {"1 95 100 108"}));
    const ChartColour colour = ChartColour::Of(display);
    EXPECT_TRUE(colour.Has(Space::Xyz) && !colour.Derived(Space::Xyz));
    EXPECT_FALSE(colour.Has(Space::Lab));
}

TEST_F(ChartColourTest, AChosenConditionLeavesOutTheFilesValuesOfAnother) {
    const Chart labOnly = Load(ChartText("", "SAMPLE_ID LAB_L LAB_A LAB_B", {"1 50 10 10"}));
    EXPECT_TRUE(ChartColour::Of(labOnly, {"D50", "2"}).Has(Space::Lab)); // as stated
    const ChartColour d65 = ChartColour::Of(labOnly, {"D65", ""});
    EXPECT_FALSE(d65.Has(Space::Lab) || d65.Has(Space::Xyz));
    ASSERT_EQ(d65.Notes().size(), 1u);
    EXPECT_EQ(d65.Notes()[0], "the file's L*a*b* are under the condition its header states, not "
                              "under D65/2°; they are left out and there are no spectra to "
                              "compute D65/2° from");

    // With spectra the chosen condition's colour comes from them, marked derived;
    // the RGB the library derived from D50/2° XYZ is not shown under D65.
    const Chart both = Load(FlatSpectra("", {0.5}));
    EXPECT_TRUE(ChartColour::Of(both).Has(Space::Rgb));
    const ChartColour chosen = ChartColour::Of(both, {"D65", "10"});
    EXPECT_TRUE(chosen.Derived(Space::Lab));
    EXPECT_FALSE(chosen.Has(Space::Rgb));
    EXPECT_NE(chosen.Reasons(Space::Rgb).find("D50/2° XYZ is left out under D65/10°"),
              std::string::npos);
}

TEST_F(ChartColourTest, ATextCellIsEmptyAndNothingIsDerivedFromItsPatch) {
    // The library reads "10.5x" as 10.5 and "n/a" as 0 and derives XYZ and RGB
    // from those numbers. A text cell is NaN, its siblings keep their values, no
    // XYZ or RGB comes from the triple that lacks one; the clean patch keeps all.
    const Chart chart =
        Load(ChartText("", "SAMPLE_ID LAB_L LAB_A LAB_B",
                       {"1 10.5x 0 0", "2 n/a 10 20", "3 50 n/a 20", "4 50 10 20"}));
    const ChartColour colour = ChartColour::Of(chart);
    ASSERT_TRUE(colour.Has(Space::Rgb));
    for (std::size_t patch : {0u, 2u}) {
        EXPECT_FALSE(colour.PatchHas(patch, Space::Rgb)) << patch;
        EXPECT_TRUE(colour.Numbers(patch, Space::Rgb, 3).empty()) << patch;
        EXPECT_TRUE(std::isnan(colour.XyzOf(patch).x)) << patch;
    }
    for (std::size_t patch : {1u, 2u}) {
        EXPECT_TRUE(colour.PatchHas(patch, Space::Lab)) << patch;
        EXPECT_FALSE(colour.PatchHas(patch, Space::Xyz)) << patch;
        EXPECT_EQ(colour.LabOf(patch).b, 20.0) << patch;
    }
    EXPECT_TRUE(std::isnan(colour.LabOf(1).l));
    EXPECT_EQ(colour.LabOf(1).a, 10.0);
    EXPECT_TRUE(std::isnan(colour.LabOf(2).a));
    EXPECT_EQ(colour.Cells(1, Space::Lab, 3), (std::vector<std::string>{"", "10.00", "20.00"}));
    EXPECT_TRUE(colour.PatchHas(3, Space::Rgb) && colour.PatchHas(3, Space::Xyz));
    EXPECT_FALSE(std::isnan(colour.XyzOf(3).y));
}

} // namespace
} // namespace chartkit
