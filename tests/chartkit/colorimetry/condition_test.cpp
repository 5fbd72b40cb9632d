// Names of illuminants and observers in the spellings chart files use, and the
// list of conditions the project can compute.
#include <gtest/gtest.h>

#include <string>

#include "chartkit/colorimetry/condition.h"
#include "chartkit/colorimetry/summation_weights.h"

namespace {

using namespace chartkit;

TEST(Condition, IlluminantSpellingsNameTheSameIlluminant) {
    for (const char* text : {"D65", "d65", " CIE D65 ", "CIE-D65", "Illuminant D65", "\"D65\"",
                             "CIE standard illuminant D65"}) {
        // value_or turns a failed look-up into a visible "none" mismatch rather than reading an
        // empty optional. The spellings cover case, surrounding spaces, "CIE" and "Illuminant"
        // prefixes, a hyphen and quotes.
        EXPECT_EQ(IlluminantName(text).value_or("none"), "D65") << text;
    }
    // The FL prefix reads as F, and a lower-case name is upper-cased.
    EXPECT_EQ(IlluminantName("FL11").value_or("none"), "F11");
    EXPECT_EQ(IlluminantName("a").value_or("none"), "A");
    // The empty string, unknown illuminants and the bare prefix "D5" all give no name.
    for (const char* text : {"D75", "LED-B3", "", "D5", "F13", "6500K"}) {
        EXPECT_FALSE(IlluminantName(text)) << text;
    }
}

TEST(Condition, ObserverSpellingsNameTheSameObserver) {
    for (const char* text :
         {"2", "2°", "2 degree", "2_DEGREE", "1931", "CIE 1931", "1931_2", "2.0", "2 deg"}) {
        EXPECT_EQ(ObserverFromText(text), Observer::kCie1931TwoDegree) << text;
    }
    // "10\xB0" is the Latin-1 degree sign as a single byte; it is accepted along with the source's
    // own spelling.
    for (const char* text : {"10", "10°", "10 degrees", "1964", "CIE 1964", "1964_10", "10\xB0"}) {
        EXPECT_EQ(ObserverFromText(text), Observer::kCie1964TenDegree) << text;
    }
    // Only 2, 10, 1931 and 1964 in their forms name an observer; "1" and "100" do not match by
    // prefix.
    for (const char* text : {"", "4", "2012", "100", "1"}) {
        EXPECT_FALSE(ObserverFromText(text)) << text;
    }
}

TEST(Condition, EveryListedConditionComputesAndUnknownOnesSayWhich) {
    const auto conditions = ComputableConditions();
    // Each known illuminant appears once with each of the two observers.
    EXPECT_EQ(conditions.size(), 2 * KnownIlluminants().size());
    for (const Condition& condition : conditions) {
        EXPECT_TRUE(WhitePoint(condition)) << ConditionName(condition);
    }
    const Computed<Condition> d65 = MakeCondition("CIE D65", "10 degree");
    ASSERT_TRUE(d65);
    // The name is the canonical illuminant, a slash, and the observer's degrees with a degree
    // sign.
    EXPECT_EQ(ConditionName(*d65), "D65/10°");
    // The failure tells which half of the pair was not recognised.
    EXPECT_EQ(MakeCondition("D75", "2").failure(), ColorimetryFailure::kUnknownIlluminant);
    EXPECT_EQ(MakeCondition("D65", "4").failure(), ColorimetryFailure::kUnknownObserver);
}

} // namespace
