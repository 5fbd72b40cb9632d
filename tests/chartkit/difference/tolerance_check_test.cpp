// Patch groups by device values and the verdicts of tolerance rules on them.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

#include "chartkit/difference/patch_groups.h"
#include "chartkit/difference/tolerance_check.h"

namespace chartkit {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

std::vector<std::size_t> Members(PatchGroup group, const DeviceValues& device) {
    return GroupMembers(group, device, 0.5);
}

TEST(PatchGroups, CmykPaperSolidsOverprintsAndGreys) {
    const DeviceValues cmyk{DeviceKind::Cmyk,
                            100,
                            {
                                {0, 0, 0, 0},         // 0 paper
                                {100, 0, 0, 0},       // 1 solid, primary
                                {0, 0, 0, 99.8},      // 2 solid within 0.5, a grey
                                {100, 100, 0, 0},     // 3 two-colour overprint: a solid
                                {100, 100, 100, 0},   // 4 overprint of three, a grey
                                {100, 0, 0, 100},     // 5 cyan over black: no group
                                {0, 0, 0, 50},        // 6 black tint
                                {50, 40, 40, 0},      // 7 grey balance
                                {50, 50, 50, 0},      // 8 equal CMY grey
                                {40, 50, 50, 0},      // 9 cyan below magenta: no grey
                                {50, 40, 30, 0},      // 10 magenta and yellow differ
                                {100, 100, 100, 100}, // 11 no group
                                {kNaN, 0, 0, 0},      // 12 unusable
                                {0.4, 0, 0, 0},       // 13 paper within 0.5
                                {100, 85, 85, 0},     // 14 grey balance with cyan full
                                {100, 40, 40, 0},     // 15 60 points of cyan over M: no grey
                                {30, 10, 10, 0},      // 16 three times M: no grey
                                {3, 2.24, 2.24, 0},   // 17 the lightest wedge grey
                            }};
    EXPECT_EQ(Members(PatchGroup::Paper, cmyk), (std::vector<std::size_t>{0, 13}));
    EXPECT_EQ(Members(PatchGroup::Solids, cmyk), (std::vector<std::size_t>{1, 2, 3}));
    EXPECT_EQ(Members(PatchGroup::Primaries, cmyk), (std::vector<std::size_t>{1}));
    EXPECT_EQ(Members(PatchGroup::Overprints, cmyk), (std::vector<std::size_t>{3, 4}));
    EXPECT_EQ(Members(PatchGroup::KTints, cmyk), (std::vector<std::size_t>{6}));
    EXPECT_EQ(Members(PatchGroup::CmyGreys, cmyk), (std::vector<std::size_t>{4, 7, 8, 14, 17}));
    EXPECT_EQ(Members(PatchGroup::Greys, cmyk), (std::vector<std::size_t>{2, 4, 6, 7, 8, 14, 17}));
    EXPECT_EQ(Members(PatchGroup::All, cmyk).size(), 18u);
    EXPECT_EQ(ParseGroup("Grays"), PatchGroup::Greys);
    EXPECT_STREQ(GroupName(PatchGroup::CmyGreys), "cmy-greys");
}

TEST(PatchGroups, ListedWedgePatchesAndTheOnesAChartLacks) {
    // The ISO 12647-7 grey-balance patches, one written with a file's rounding
    // (85.3 for 85.34 lies within 0.5), one missing.
    const DeviceValues wedge{DeviceKind::Cmyk,
                             100,
                             {{10, 6, 6, 0},
                              {20, 12, 12, 0},
                              {40, 27, 27, 0},
                              {60, 45, 45, 0},
                              {80, 65, 65, 0},
                              {90, 85.3, 85.3, 0},
                              {50, 40, 40, 0}}};
    EXPECT_EQ(Members(PatchGroup::Iso12647Greys, wedge), (std::vector<std::size_t>{0, 1, 2, 3, 4}));
    const auto missing = MissingPatches(PatchGroup::Iso12647Greys, wedge, 0.5);
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(DeviceValuesText(missing[0]), "100/85/85/0");
    EXPECT_EQ(Members(PatchGroup::IdeallianceGreys, wedge), (std::vector<std::size_t>{5, 6}));
    EXPECT_EQ(MissingPatches(PatchGroup::IdeallianceGreys, wedge, 0.5).size(), 4u);
    // C, M, Y at five steps and K at seven.
    EXPECT_EQ(ListedPatches(PatchGroup::IdeallianceTints).size(), 22u);
    EXPECT_EQ(DeviceValuesText({3, 2.24, 2.24, 0}), "3/2.24/2.24/0");
    // Another device space has none of them, and lacks them all; a group of
    // a rule lists none.
    const DeviceValues rgb{DeviceKind::Rgb, 255, {{10, 6, 6}}};
    EXPECT_TRUE(Members(PatchGroup::Iso12647Greys, rgb).empty());
    EXPECT_EQ(MissingPatches(PatchGroup::Iso12647Greys, rgb, 0.5).size(), 6u);
    EXPECT_TRUE(MissingPatches(PatchGroup::Greys, wedge, 0.5).empty());
}

TEST(PatchGroups, RgbAndNColourCharts) {
    const std::vector<std::vector<double>> rgb{{255, 255, 255}, {255, 0, 0}, {255, 0, 255},
                                               {128, 128, 128}, {0, 0, 0},   {255, 255, 254.6}};
    ASSERT_EQ(GuessRgbFull(rgb), 255.0);
    const DeviceValues device{DeviceKind::Rgb, 255, rgb};
    EXPECT_EQ(Members(PatchGroup::Paper, device), (std::vector<std::size_t>{0, 5}));
    EXPECT_EQ(Members(PatchGroup::Solids, device), (std::vector<std::size_t>{1}));
    EXPECT_EQ(Members(PatchGroup::Overprints, device), (std::vector<std::size_t>{2}));
    EXPECT_EQ(Members(PatchGroup::Greys, device), (std::vector<std::size_t>{3, 4}));
    EXPECT_TRUE(Members(PatchGroup::KTints, device).empty());
    // Percent RGB (as in ArgyllCMS files): white is 100.
    EXPECT_EQ(GuessRgbFull({{100, 100, 100}, {0, 50, 0}}), 100.0);

    const DeviceValues ncolor{DeviceKind::NColor,
                              100,
                              {{0, 0, 0, 0, 0, 0},
                               {0, 0, 0, 0, 100, 0},
                               {100, 0, 0, 0, 100, 100},
                               {100, 100, 0, 0, 100, 100}}};
    EXPECT_EQ(Members(PatchGroup::Paper, ncolor), (std::vector<std::size_t>{0}));
    EXPECT_EQ(Members(PatchGroup::Solids, ncolor), (std::vector<std::size_t>{1}));
    EXPECT_EQ(Members(PatchGroup::Overprints, ncolor), (std::vector<std::size_t>{2}));
    EXPECT_TRUE(Members(PatchGroup::Greys, ncolor).empty());
}

TEST(ToleranceCheck, VerdictsPerGroupWithCountsAndEmptyGroups) {
    ComparedPatches patches;
    patches.differences = {1, 2, 3, 6, kNaN};
    patches.components = {
        {0, 0, 0, 0, 0}, {1, 0, 0, 0, 0}, {-3, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {9, 0, 0, 0, 0}};
    patches.device = {
        DeviceKind::Cmyk,
        100,
        {{0, 0, 0, 0}, {100, 0, 0, 0}, {0, 100, 0, 0}, {100, 100, 0, 0}, {0, 0, 100, 0}}};
    const std::vector<Verdict> verdicts = CheckTolerances(
        ParseRules("mean<=3, paper:max<=0.5, solids:max<=5, overprints:p50>=6, k-tints:max<=1, "
                   "solids:mean-dL>0"),
        patches);
    ASSERT_EQ(verdicts.size(), 6u);
    // Patch 4's difference could not be computed and may be of any size: every
    // rule over a group holding it fails, its statistic unknown.
    EXPECT_EQ(verdicts[0].patches, 5u);
    EXPECT_EQ(verdicts[0].nonFinite, 1u);
    EXPECT_TRUE(std::isnan(verdicts[0].value));
    EXPECT_EQ(verdicts[0].outcome, Outcome::Fail);
    EXPECT_EQ(verdicts[1].outcome, Outcome::Fail); // paper: 1 > 0.5
    EXPECT_EQ(verdicts[1].patches, 1u);
    EXPECT_DOUBLE_EQ(verdicts[1].value, 1);
    // Solids are patches 1, 2, 4 and the two-colour overprint 3.
    EXPECT_EQ(verdicts[2].patches, 4u);
    EXPECT_EQ(verdicts[2].nonFinite, 1u);
    EXPECT_EQ(verdicts[2].outcome, Outcome::Fail);
    EXPECT_EQ(verdicts[3].outcome, Outcome::Pass); // 6 >= 6
    EXPECT_EQ(verdicts[3].nonFinite, 0u);
    // No black tint: said so, and not a pass.
    EXPECT_EQ(verdicts[4].outcome, Outcome::NoPatches);
    EXPECT_EQ(verdicts[4].patches, 0u);
    EXPECT_TRUE(std::isnan(verdicts[4].value));
    // Signed means look at the components, all finite for the solids:
    // lightness (1 - 3 + 0 + 9) / 4 = 7/4, above 0.
    EXPECT_DOUBLE_EQ(verdicts[5].value, 7.0 / 4.0);
    EXPECT_EQ(verdicts[5].outcome, Outcome::Pass);
    EXPECT_FALSE(WithinTolerance(verdicts));

    // Without patch 4's group the rules see finite differences alone.
    EXPECT_TRUE(
        WithinTolerance(CheckTolerances(ParseRules("paper:max<=1,overprints:max<=6"), patches)));
    EXPECT_FALSE(WithinTolerance(CheckTolerances(ParseRules("max<=1000000"), patches)));
    EXPECT_FALSE(WithinTolerance(CheckTolerances(ParseRules("k-tints:max<=100"), patches)));
    // (1 + 2 + 3 + 6 + 0) / 5 once patch 4's difference is known to be 0.
    patches.differences[4] = 0;
    const std::vector<Verdict> known = CheckTolerances(ParseRules("mean<=2.4"), patches);
    EXPECT_DOUBLE_EQ(known[0].value, 12.0 / 5.0);
    EXPECT_EQ(known[0].outcome, Outcome::Pass);
    // A component that is not finite fails a signed mean over its group.
    patches.components[1].dL = std::numeric_limits<double>::infinity();
    const std::vector<Verdict> signedMean =
        CheckTolerances(ParseRules("solids:mean-dL<=100"), patches);
    EXPECT_EQ(signedMean[0].nonFinite, 1u);
    EXPECT_EQ(signedMean[0].outcome, Outcome::Fail);
}

TEST(ToleranceCheck, QuantitiesOfTheirOwnOverTheGroupsPatches) {
    // Two primaries and a grey; reference and measured L*a*b* by hand.
    ComparedPatches patches;
    patches.device = {DeviceKind::Cmyk, 100, {{100, 0, 0, 0}, {0, 100, 0, 0}, {50, 40, 40, 0}}};
    patches.referenceLab = {{50, 30, 0}, {50, 0, 40}, {60, 0, 0}};
    patches.measuredLab = {{52, 0, 30}, {47, 0, -40}, {70, 0, 0}};
    for (std::size_t i = 0; i < 3; ++i) {
        patches.components.push_back(
            DifferenceComponents(patches.referenceLab[i], patches.measuredLab[i]));
        patches.differences.push_back(0.0); // the comparison's formula is not asked for
    }
    const std::vector<Verdict> verdicts = CheckTolerances(
        ParseRules("primaries:max(dH)<=40, primaries:max(dL)<=2, max(db)<=80, max(cie76)<=80, "
                   "cmy-greys:max(dCh)<=0"),
        patches);
    // 90 degrees of hue at chroma 30: dH = 2 sqrt(30 x 30) sin 45 deg = 42.4264;
    // 180 degrees at chroma 40: 2 x 40 = 80, sizes taken.
    EXPECT_NEAR(verdicts[0].value, 80.0, 1e-9);
    EXPECT_EQ(verdicts[0].outcome, Outcome::Fail);
    EXPECT_NEAR(verdicts[1].value, 3.0, 1e-12); // |47 - 50|
    EXPECT_NEAR(verdicts[2].value, 80.0, 1e-12);
    // sqrt(9 + 80²) = 80.0562: every patch, by the rule's own formula.
    EXPECT_NEAR(verdicts[3].value, std::sqrt(9.0 + 6400.0), 1e-9);
    // A grey lighter by 10 but as neutral: no chromatic difference at all.
    EXPECT_NEAR(verdicts[4].value, 0.0, 1e-12);
    EXPECT_EQ(verdicts[4].outcome, Outcome::Pass);
    EXPECT_EQ(verdicts[4].patches, 1u);
}

TEST(ToleranceCheck, ToneRulesNameTheirLargestAndSayWhyTheySawNone) {
    ComparedPatches patches;
    patches.tones.inks[1] = {2.0, -5.25};
    patches.tones.tints[1] = {20, 40};
    patches.tones.inks[0] = {1.0};
    patches.tones.tints[0] = {40};
    patches.tones.spread = {6.25};
    patches.tones.spreadTints = {40};
    const std::vector<Verdict> verdicts = CheckTolerances(
        ParseRules("tvi-m:max<=4, tvi:mean<=3, tvi-spread:max<=5, tvi-k:max<=1"), patches);
    EXPECT_EQ(verdicts[0].value, 5.25);
    EXPECT_EQ(verdicts[0].worst, "M 40 %: -5.25");
    EXPECT_EQ(verdicts[0].outcome, Outcome::Fail);
    EXPECT_NEAR(verdicts[1].value, (2.0 + 5.25 + 1.0) / 3.0, 1e-12); // sizes
    EXPECT_EQ(verdicts[1].patches, 3u);
    EXPECT_EQ(verdicts[2].worst, "at 40 %: 6.25");
    EXPECT_EQ(verdicts[3].outcome, Outcome::NoPatches);
    EXPECT_EQ(verdicts[3].why, "no tint of K on both sheets");
    EXPECT_STREQ(OutcomeText(verdicts[3]), "no values");
    patches.tones.why = "the reference: the chart has no densities (no spectra)";
    EXPECT_EQ(CheckTolerances(ParseRules("tvi-k:max<=1"), patches)[0].why, patches.tones.why);
}

TEST(ToleranceCheck, ListedPatchesMissingFailTheRule) {
    ComparedPatches patches;
    patches.device = {DeviceKind::Cmyk, 100, {{10, 6, 6, 0}, {20, 12, 12, 0}}};
    patches.differences = {0.5, 0.7};
    const Verdict verdict = CheckTolerances(ParseRules("iso12647-7-greys:max<=3"), patches)[0];
    EXPECT_EQ(verdict.patches, 2u);
    EXPECT_EQ(verdict.value, 0.7); // what the present patches give
    EXPECT_EQ(verdict.outcome, Outcome::Fail);
    EXPECT_EQ(verdict.missing,
              (std::vector<std::string>{"40/27/27/0", "60/45/45/0", "80/65/65/0", "100/85/85/0"}));
}

TEST(ToleranceCheck, AValueShownNeverReadsAsTheOtherVerdict) {
    const auto text = [](const char* rule, double value) {
        Verdict verdict;
        verdict.rule = ParseRules(rule)[0];
        verdict.value = value;
        verdict.patches = 1;
        return VerdictValueText(verdict);
    };
    EXPECT_EQ(text("mean<=2.5", 2.5004), "2.5004"); // fails: "2.50" would read as met
    EXPECT_EQ(text("mean<=2.5", 2.4996), "2.50");   // met, and 2.50 <= 2.5 is met
    EXPECT_EQ(text("mean<2.5", 2.4996), "2.4996");  // met: "2.50" < 2.5 would not be
    EXPECT_EQ(text("mean>=1", 0.999999), "0.999999");
    EXPECT_EQ(text("max<=5", 6.66), "6.66");
    Verdict none;
    none.rule = ParseRules("paper:max<=3")[0];
    EXPECT_EQ(VerdictValueText(none), "-");
}

TEST(ToleranceCheck, RefusesRulesWithoutTheValuesTheyNeed) {
    ComparedPatches patches;
    patches.differences = {1, 2};
    EXPECT_NO_THROW(CheckTolerances(ParseRules("max<=3"), patches));
    for (const char* rule :
         {"paper:max<=3", "mean-dL<=3", "max(dH)<=3", "max(dCh)<=3", "max(de00)<=3"}) {
        EXPECT_THROW(CheckTolerances(ParseRules(rule), patches), std::invalid_argument) << rule;
    }
    EXPECT_NO_THROW(CheckTolerances(ParseRules("tvi:max<=3"), patches));
    patches.device = {DeviceKind::Cmyk, 100, {{0, 0, 0, 0}}};
    EXPECT_THROW(CheckTolerances(ParseRules("max<=3"), patches), std::invalid_argument);
}

} // namespace
} // namespace chartkit
