// Whether two charts' colours may be compared: the conditions of the colours
// compared, settled by a chosen condition only where both come from spectra.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chartkit/conditions/condition_check.h"
#include "temp_files.h"

namespace chartkit {
namespace {

std::string Spectral(const std::string& header) {
    std::string fields = "SAMPLE_ID";
    std::string row = "1";
    for (int nm = 400; nm <= 700; nm += 10) {
        fields += " SPECTRAL_NM_" + std::to_string(nm);
        row += nm < 550 ? " 0.2" : " 0.6";
    }
    return "CGATS.17\n" + header + "BEGIN_DATA_FORMAT\n" + fields +
           "\nEND_DATA_FORMAT\nNUMBER_OF_SETS 1\nBEGIN_DATA\n" + row + "\nEND_DATA\n";
}

std::string LabOnly(const std::string& header) {
    return "CGATS.17\n" + header +
           "BEGIN_DATA_FORMAT\nSAMPLE_ID LAB_L LAB_A LAB_B\nEND_DATA_FORMAT\nNUMBER_OF_SETS 1\n"
           "BEGIN_DATA\n1 50 10 10\nEND_DATA\n";
}

class ConditionCheckTest : public testing::Test {
protected:
    test_support::TempDir dir;
    ConditionCheck Check(const std::string& first, const std::string& second,
                         const ColourChoice& choice = {}) {
        const Chart a = Chart::Load(dir.write("a.it8", first).u8string());
        const Chart b = Chart::Load(dir.write("b.it8", second).u8string());
        return CompareConditions(a, ChartColour::Of(a, choice), b, ChartColour::Of(b, choice));
    }
};

TEST_F(ConditionCheckTest, ColourDerivedUnderOneConditionAgainstAStatedOther) {
    // Spectra with nothing stated give D50/2° colour: a 10° file's L*a*b* differ.
    ConditionCheck check = Check(Spectral(""), LabOnly("OBSERVER \"10\"\n"));
    ASSERT_EQ(check.conflicts.size(), 1u);
    EXPECT_NE(check.conflicts[0].find("the observer differs: 2° in "), std::string::npos);
    EXPECT_NE(check.conflicts[0].find("(not stated, derived from its spectra as 2°) but 10° in "),
              std::string::npos);
    EXPECT_TRUE(check.settled.empty());

    // File values whose header states nothing: only a note, as before.
    check = Check(LabOnly(""), LabOnly("ILLUMINANT D65\n"));
    EXPECT_TRUE(check.conflicts.empty());
    ASSERT_EQ(check.oneSided.size(), 1u);
}

TEST_F(ConditionCheckTest, AChosenConditionSettlesIlluminantAndObserverNotMeasurement) {
    const std::string d50 = Spectral("ILLUMINANT D50\nMEASUREMENT_CONDITION \"M0\"\n");
    const std::string d65 =
        Spectral("ILLUMINANT D65\nMEASUREMENT_GEOMETRY \"ISO 13655 - Reflection, M1\"\n");
    ConditionCheck check = Check(d50, d65);
    ASSERT_EQ(check.conflicts.size(), 2u); // illuminant, then measurement condition
    EXPECT_NE(check.conflicts[0].find("the illuminant differs: D50"), std::string::npos);
    EXPECT_NE(check.conflicts[1].find("the measurement condition differs: M0"), std::string::npos);

    check = Check(d50, d65, {"D65", "10"});
    ASSERT_EQ(check.settled.size(), 1u);
    EXPECT_NE(check.settled[0].find("both charts' colour is derived from their spectra under "
                                    "D65/10°, as chosen"),
              std::string::npos);
    ASSERT_EQ(check.conflicts.size(), 1u);
    EXPECT_NE(check.conflicts[0].find("(MEASUREMENT_GEOMETRY on line 3)"), std::string::npos);

    // A chosen condition does not settle anything for a chart without spectra,
    // whose file values are not under it.
    check = Check(Spectral("ILLUMINANT D50\n"), LabOnly("ILLUMINANT D65\n"), {"D65", ""});
    EXPECT_TRUE(check.settled.empty());
}

} // namespace
} // namespace chartkit
