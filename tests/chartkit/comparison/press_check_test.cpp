// The press check of the sheets in tests/data/press/ against their reference:
// the preset verdicts against the rules computed independently with
// python3-colormath, media-relative dE*ab against ArgyllCMS colverify -N, and the
// tone value increase rules on a sheet whose magenta grew 5 % at 40 %.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>

#include "chartkit/comparison/chart_check.h"
#include "chartkit/comparison/comparison_summary.h"
#include "press_figures.h"

namespace chartkit {
namespace {

// Both names get ".it8" appended and are located through PressSheet. The options are taken by
// value, so each test builds its own rules and settings without touching another's.
ChartCheck Check(const std::string& reference, const std::string& sheet, CheckOptions options) {
    return CheckCharts(test_support::PressSheet(reference + ".it8"),
                       test_support::PressSheet(sheet + ".it8"), options);
}

// Each case pairs a reference with a sheet, a preset name, and whether the check should come out
// within tolerance. Verdicts are compared position by position with the figures for that sheet and
// preset. So the check must report verdicts in the preset's rule order.
TEST(PressCheck, PresetVerdictsAgreeWithAnIndependentComputation) {
    const test_support::PressFigures& figures = test_support::ReadPressFigures();
    for (const auto& [reference, sheet, preset, within] :
         {std::tuple{"wedge_reference", "wedge_pass", "iso12647-7", true},
          std::tuple{"wedge_reference", "wedge_fail", "iso12647-7", false},
          std::tuple{"idealliance_reference", "idealliance_sheet", "idealliance-2013", true}}) {
        CheckOptions options;
        const Tolerance tolerance = PresetTolerance(preset);
        options.rules = tolerance.rules;
        const ChartCheck check = Check(reference, sheet, options);
        // at() throws if the figures hold no entry for this sheet and preset, failing the test
        // instead of comparing with nothing.
        const auto& expected = figures.verdicts.at({sheet, preset});
        ASSERT_EQ(check.verdicts.size(), expected.size()) << sheet;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const auto& [rule, value, outcome] = expected[i];
            const Verdict& verdict = check.verdicts[i];
            EXPECT_EQ(verdict.rule.text, rule);
            // Both from the L*a*b* the files hold, written with four decimals.
            EXPECT_NEAR(verdict.value, value, 0.002) << sheet << " " << rule;
            EXPECT_EQ(OutcomeText(verdict.outcome), outcome) << sheet << " " << rule;
            // These charts hold every patch each preset rule asks for, so no verdict names a
            // missing one.
            EXPECT_TRUE(verdict.missing.empty());
        }
        EXPECT_EQ(check.WithinTolerance(), within) << sheet;
    }
}

// The IDEAlliance preset applied to the wedge charts yields four verdicts. A rule fails outright
// when the chart lacks its patches, and the missing ones are named by their device values. The
// first name given is 75/0/0/0.
TEST(PressCheck, APresetWhosePatchesTheChartLacksFailsNamingThem) {
    // The ISO 12647-7 wedge prints C, M, Y at 10, 20, 40, 70 and 100 %, not the
    // IDEAlliance ramps' 25, 50 and 75 %, nor its greys.
    CheckOptions options;
    options.rules = PresetTolerance("idealliance-2013").rules;
    const ChartCheck check = Check("wedge_reference", "wedge_pass", options);
    ASSERT_EQ(check.verdicts.size(), 4u);
    EXPECT_EQ(check.verdicts[0].outcome, Outcome::Fail);
    EXPECT_EQ(check.verdicts[0].missing.front(), "75/0/0/0");
    EXPECT_EQ(check.verdicts[1].outcome, Outcome::Fail);
    EXPECT_EQ(check.verdicts[1].missing.size(), 6u);
    EXPECT_EQ(check.verdicts[2].outcome, Outcome::Pass);
    EXPECT_FALSE(check.WithinTolerance());
}

// Every media-relative pair's dE*ab must lie within 0.01 of the colverify figure for the same
// measured id. The largest gap seen across all three sheets is kept for the printout.
TEST(PressCheck, MediaRelativeDifferencesAgreeWithColverifyWithinAHundredth) {
    const test_support::PressFigures& figures = test_support::ReadPressFigures();
    double largest = 0.0;
    for (const auto& [reference, sheet] :
         {std::pair{"wedge_reference", "wedge_pass"}, std::pair{"wedge_reference", "wedge_fail"},
          std::pair{"idealliance_reference", "idealliance_sheet"}}) {
        CheckOptions options;
        options.compare.mediaRelative = true;
        const ChartCheck check = Check(reference, sheet, options);
        // Media-relative comparison needs a paper patch on the reference side, and its presence is
        // asserted before the pairs are read.
        ASSERT_TRUE(check.comparison.referencePaper);
        const auto& expected = figures.colverify.at(sheet);
        ASSERT_EQ(check.comparison.pairs.size(), expected.size());
        for (const ComparedPair& pair : check.comparison.pairs) {
            const double de = expected.at(pair.measuredId);
            EXPECT_NEAR(pair.de76, de, 0.01) << sheet << " " << pair.measuredId;
            largest = std::max(largest, std::fabs(pair.de76 - de));
        }
        // The paper reads L* 100, a* = b* = 0 on both sides.
        const auto paper = std::find_if(check.comparison.pairs.begin(),
                                        check.comparison.pairs.end(), [](const ComparedPair& pair) {
                                            // The paper is the pair whose reference device values
                                            // are four zeros.
                                            return pair.referenceDevice == std::vector<double>(4);
                                        });
        ASSERT_NE(paper, check.comparison.pairs.end());
        EXPECT_NEAR(paper->measuredLab.l, 100.0, 1e-9);
        EXPECT_NEAR(paper->measuredLab.a, 0.0, 1e-9);
    }
    // The gap is printed, not asserted, so the margin below 0.01 can be seen on each run.
    std::cout << "largest media-relative dE*ab difference from colverify -N: " << largest << "\n";
}

// ParseRules takes comma-separated rules, and the verdicts come back in the same order: tvi-m,
// tvi-c, tvi, tvi-spread.
TEST(PressCheck, MagentaGrownFivePercentAtFortyFailsItsTviRuleNamingIt) {
    CheckOptions options;
    options.rules = ParseRules("tvi-m:max<=4, tvi-c:max<=4, tvi:max<=6, tvi-spread:max<=5");
    const ChartCheck fail = Check("wedge_reference", "wedge_fail", options);
    ASSERT_EQ(fail.verdicts.size(), 4u);
    EXPECT_EQ(fail.verdicts[0].outcome, Outcome::Fail);
    // rfind from position 0 is a prefix test. The worst patch must be magenta at 40 % with a
    // growth starting +5.
    EXPECT_EQ(fail.verdicts[0].worst.rfind("M 40 %: +5.", 0), 0u) << fail.verdicts[0].worst;
    EXPECT_EQ(fail.verdicts[1].outcome, Outcome::Pass); // cyan weaker, its dots not grown
    EXPECT_EQ(fail.verdicts[2].outcome, Outcome::Pass);
    // The spread rule fails too: magenta grew past the other colours by more than 5.
    EXPECT_EQ(fail.verdicts[3].outcome, Outcome::Fail);
    EXPECT_FALSE(fail.WithinTolerance());
    const ChartCheck pass = Check("wedge_reference", "wedge_pass", options);
    EXPECT_TRUE(pass.WithinTolerance());
    // The spot colour tone value, from colour, finds the same magenta.
    options.tones.method = ToneMethod::Sctv;
    const ChartCheck sctv = Check("wedge_reference", "wedge_fail", options);
    EXPECT_EQ(sctv.verdicts[0].outcome, Outcome::Fail);
    EXPECT_EQ(sctv.verdicts[0].worst.rfind("M 40 %", 0), 0u) << sctv.verdicts[0].worst;
}

} // namespace
} // namespace chartkit
