// The conditions a header states, in the spellings real measurement files use,
// and the condition colour is then given under.
#include <gtest/gtest.h>

#include <string>

#include "chart_text.h"
#include "chartkit/conditions/colour_condition.h"
#include "chartkit/conditions/measurement_conditions.h"
#include "temp_files.h"

namespace chartkit {
namespace {

MeasurementConditions Stated(const std::string& header) {
    const test_support::TempDir dir;
    const std::string path =
        dir.write("chart.it8", test_support::ChartText("CGATS.17\n" + header,
                                                       "SAMPLE_ID LAB_L LAB_A LAB_B", {"1 50 0 0"}))
            .u8string();
    return ReadConditions(LoadTable(path));
}

TEST(StatedConditions, SpellingsOfRealFilesWithTheirLines) {
    const struct {
        std::string header;
        std::string illuminant, observer, mode, emission;
    } cases[] = {
        {"ILLUMINATION_NAME \"D65\"\nOBSERVER_ANGLE \"10\"\n", "D65", "10°", "", ""},
        {"ILLUMINANT \"CIE D65\"\nOBSERVER \"CIE 1964\"\n", "D65", "10°", "", ""},
        {"WEIGHTING_FUNCTION \"ILLUMINANT, D50\"\nWEIGHTING_FUNCTION \"OBSERVER, 2 degree\"\n",
         "D50", "2°", "", ""},
        {"MEASUREMENT_SOURCE \"Illumination=A ObserverAngle=10 WhiteBase=Abs Filter=No\"\n", "A",
         "10°", "", ""},
        // How ISO 15339 characterisation data state their condition.
        {"MEASUREMENT_GEOMETRY \"ISO 13655 - Reflection, M1\"\n", "", "", "M1", ""},
        {"MEASUREMENT_CONDITION \"M2 (UV-cut)\"\n", "", "", "M2", ""},
        // A geometry alone is no measurement condition; M10 is not M1.
        {"MEASUREMENT_GEOMETRY \"45/0\"\nMEASUREMENT_CONDITION \"M10\"\n", "", "", "M10", ""},
        // An illuminant without data keeps its name; the last statement wins.
        {"ILLUMINANT D75\nILLUMINANT \"F 11\"\nILLUMINANT \"D75\"\n", "D75", "", "", ""},
        {"MEAS_TYPE \"EMISSION\"\n", "", "", "", "EMISSION"},
        {"DEVICE_CLASS \"DISPLAY\"\n", "", "", "", "DISPLAY"},
        {"MEASUREMENT_GEOMETRY \"Emission, 0/0\"\n", "", "", "", "EMISSION"},
        {"MEAS_TYPE \"EMISSION\"\nMEAS_TYPE \"TRANSMISSIVE\"\n", "", "", "", ""},
    };
    for (const auto& c : cases) {
        const MeasurementConditions stated = Stated(c.header);
        EXPECT_EQ(stated.illuminant.value, c.illuminant) << c.header;
        EXPECT_EQ(stated.observer.value, c.observer) << c.header;
        EXPECT_EQ(stated.mode.value, c.mode) << c.header;
        EXPECT_EQ(stated.emission.value, c.emission) << c.header;
    }
    const MeasurementConditions stated =
        Stated("DESCRIPTOR \"x\"\nILLUMINATION_NAME \"D65\"\nOBSERVER \"10\"\n");
    EXPECT_EQ(Described(stated.illuminant), "D65 (ILLUMINATION_NAME on line 3)");
    EXPECT_EQ(Described(stated.observer), "10° (OBSERVER on line 4)");
}

TEST(ColourConditionOfAChart, StatedChosenAssumedOrNone) {
    MeasurementConditions stated;
    stated.illuminant = {"D65", "ILLUMINANT on line 3"};

    // A part not chosen is the stated one; the observer not stated is 2°.
    ColourCondition condition = ResolveColourCondition(stated, {});
    ASSERT_TRUE(condition.condition);
    EXPECT_EQ(condition.name, "D65/2°");
    EXPECT_TRUE(condition.fileValuesApply);
    EXPECT_EQ(condition.origin, "stated: ILLUMINANT on line 3, not stated, taken as observer 2°");

    condition = ResolveColourCondition(stated, {"", "10"});
    EXPECT_EQ(condition.name, "D65/10°");
    EXPECT_FALSE(condition.fileValuesApply); // the file's values are 2° values
    EXPECT_TRUE(condition.chosen);
    // Choosing what the header states keeps the file's values.
    EXPECT_TRUE(ResolveColourCondition(stated, {"CIE D65", "1931"}).fileValuesApply);

    const ColourCondition assumed = ResolveColourCondition({}, {});
    EXPECT_TRUE(assumed.assumed && assumed.IsLibraryCondition());

    stated.illuminant.value = "D75";
    condition = ResolveColourCondition(stated, {});
    EXPECT_FALSE(condition.condition);
    EXPECT_EQ(condition.name, "D75/2°");
    EXPECT_NE(condition.failure.find("no spectral data for the illuminant D75 (ILLUMINANT on "
                                     "line 3); there are A, B, C, D50, D55, D65, D93, E, F1"),
              std::string::npos);
    // A chosen illuminant the project has computes, whatever the file states.
    EXPECT_TRUE(ResolveColourCondition(stated, {"A", ""}).condition);

    stated.emission = {"DISPLAY", "DEVICE_CLASS on line 4"};
    condition = ResolveColourCondition(stated, {"D65", "10"});
    EXPECT_FALSE(condition.condition);
    EXPECT_EQ(condition.failure,
              "no illuminant applies to emitted light (DEVICE_CLASS on line 4: DISPLAY)");
}

} // namespace
} // namespace chartkit
