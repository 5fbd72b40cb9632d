// Press control end to end, against the figures of tests/data/press/ (python3-colormath,
// ArgyllCMS colverify).
#include <cmath>
#include <regex>

#include "press_figures.h"
#include "tool_runner.h"

namespace tool_test {
namespace {

using test_support::PressSheet;

// Builds a jq filter that is true when the value at `path` lies strictly within `within` of
// `expected`, taking the absolute difference with an if. std::to_string writes six decimals, so
// expected 12.3 and within 0.3 give "((path) - (12.300000)) | (if . < 0 then -. else . end) <
// 0.300000"; the parentheses let a path with its own pipes, such as a select, finish before the
// subtraction.
std::string Near(const std::string& path, double expected, double within) {
    return "((" + path + ") - (" + std::to_string(expected) +
           ")) | (if . < 0 then -. else . end) < " + std::to_string(within);
}

TEST_F(ToolTest, TviListsEveryInkAndTintAsAnIndependentComputationDoes) {
    REQUIRE_JQ();
    // The figures are looked up by sheet, status and ink, then by nominal tint, and serve as the
    // reference values for the 0.3 tolerance below.
    const test_support::PressFigures& figures = test_support::ReadPressFigures();
    const std::string json =
        Ok({"tvi", PressSheet("wedge_fail.it8"), "--status", "T", "--format", "json"});
    ExpectJson(json, {".method == \"murray-davies\" and .status == \"T\"",
                      "[.inks[].name] == [\"C\", \"M\", \"Y\", \"K\"]",
                      Near(".inks[1].steps[] | select(.nominal == 40) | .tvi",
                           figures.tvi.at({"wedge_fail", "T", "M"}).at(40), 0.3),
                      Near(".inks[3].steps[] | select(.nominal == 80) | .tvi",
                           figures.tvi.at({"wedge_fail", "T", "K"}).at(80), 0.3),
                      ".inks[0].filter == \"red\" and .inks[3].filter == \"visual\""});
    // The default output is a text table; "M         40" pins the column spacing of magenta's 40 %
    // row.
    ExpectIn(Ok({"tvi", PressSheet("wedge_reference.it8")}),
             {"INK  NOMINAL  TONE_VALUE   TVI  PATCHES", "M         40"});
    // rfind with position 0 is a starts-with test: the CSV must open with its header and then
    // cyan's 10 % row, so cyan comes first and its lowest tint is 10.
    EXPECT_EQ(Ok({"tvi", PressSheet("wedge_reference.it8"), "--method", "sctv", "--format", "csv"})
                  .rfind("INK,NOMINAL,TONE_VALUE,TVI,PATCHES\nC,10,", 0),
              0u);
    // A chart without spectra has no densities; its tints have colour for SCTV.
    dir.write("lab.it8", LabChart({"1 p 0 0 0 0 95 0 -2", "2 c 100 0 0 0 55 -37 -50",
                                   "3 c50 50 0 0 0 74 -20 -26"}));
    // Without spectra the default method has no densities and so no tone values: exit 1, with an
    // error that points to SCTV.
    const RunResult none = Expect(1, {"tvi", "lab.it8"}, {"no tone values", "holds no spectra"});
    // SCTV works from colour, so the 50 % cyan patch, lying between the paper and the solid, gets
    // a row.
    ExpectIn(Ok({"tvi", "lab.it8", "--method", "sctv"}), {"C         50"});
    ExpectIn(none.err, {"SCTV from colour"});
    // An unknown status or method is a usage error (exit 2), unlike missing data (exit 1).
    EXPECT_EQ(Tool({"tvi", "lab.it8", "--status", "X"}).status, 2);
    EXPECT_EQ(Tool({"tvi", "lab.it8", "--method", "yule-nielsen"}).status, 2);
}

TEST_F(ToolTest, PatchesDensityStatusMinusPaperAgreesWithColormath) {
    REQUIRE_JQ();
    const test_support::PressFigures& figures = test_support::ReadPressFigures();
    // The densities are indexed by position and then by channel; index 68 is sample 69, the paper.
    const auto& t = figures.densities.at({"wedge_reference", "T"});
    const auto& a = figures.densities.at({"wedge_reference", "A"});
    // Sample 1 is the cyan solid, 69 the paper.
    const std::string relative = Ok({"patches", PressSheet("wedge_reference.it8"), "--density", "T",
                                     "--minus-paper", "--format", "json"});
    // With --minus-paper each density is the sample's less the paper's, so sample 1's first
    // channel is t[0][0] - t[68][0], and the paper itself reads all zero.
    ExpectJson(relative, {".status_density | .status == \"T\" and .minus_paper and .paper == [69]",
                          Near(".patches[0].status_density[0]", t[0][0] - t[68][0], 0.01),
                          Near(".patches[0].status_density[3]", t[0][3] - t[68][3], 0.01),
                          ".patches[68].status_density == [0, 0, 0, 0]"});
    // Without --minus-paper the plain status A density is expected; --spaces cmyk leaves one
    // colour space in the output.
    ExpectJson(Ok({"patches", PressSheet("wedge_reference.it8"), "--density", "A", "--format",
                   "json", "--spaces", "cmyk"}),
               {Near(".patches[5].status_density[1]", a[5][1], 0.01), ".spaces | length == 1"});
    // --paper 21 picks sample 21 as the paper, and the footer line names it.
    ExpectIn(Ok({"patches", PressSheet("wedge_reference.it8"), "--density", "E", "--minus-paper",
                 "--paper", "21", "--spaces", "cmyk"}),
             {"D_RED  D_GREEN  D_BLUE  D_VIS",
              "densities: Status E red, green, blue and ISO visual (ISO 5-3), from the spectra, "
              "less the paper's (sample 21)"});
    // --minus-paper without --density is refused as a usage error.
    EXPECT_EQ(Tool({"patches", PressSheet("wedge_reference.it8"), "--minus-paper"}).status, 2);
    dir.write("lab.it8", LabChart({"1 p 0 0 0 0 95 0 -2"}));
    Expect(1, {"patches", "lab.it8", "--density", "E"}, {"holds no spectra"});
}

TEST_F(ToolTest, PresetsGiveTheirVerdictsWithTheirExitStatuses) {
    // Each verdict's value and outcome against the figures is the chart layer's
    // (PressCheck.PresetVerdictsAgreeWithAnIndependentComputation).
    for (const auto& [sheet, status] : {std::pair{"wedge_pass", 0}, std::pair{"wedge_fail", 3}}) {
        // Each sheet is checked with the preset: the passing one exits 0 and the failing one 3,
        // and either way a max(de00) verdict starts a line.
        const RunResult run = Expect(status, {"compare", PressSheet("wedge_reference.it8"),
                                              PressSheet(std::string(sheet) + ".it8"), "--preset",
                                              "iso12647-7", "--worst", "1"});
        ExpectIn(run.out,
                 {"\nmax(de00)<=", status == 0 ? "within tolerance" : "outside tolerance"});
    }
    // The IDEAlliance ramps and greys are not on this wedge: said, and failed.
    const RunResult other =
        Expect(3, {"compare", PressSheet("wedge_reference.it8"), PressSheet("wedge_pass.it8"),
                   "--preset", "idealliance-2013"});
    // A preset rule whose patches are absent lists the device values it could not find and fails,
    // so even the passing sheet exits 3.
    ExpectIn(other.out, {"idealliance-tints:max(de00)<=5: no patch of 75/0/0/0, 50/0/0/0",
                         "idealliance-greys:max(de00)<=3: no patch of 3/2.24/2.24/0"});
    // Only the two known presets are accepted; any other is exit 2, and the message lists them.
    Expect(2,
           {"compare", PressSheet("wedge_reference.it8"), PressSheet("wedge_pass.it8"), "--preset",
            "iso12647-2"},
           {"--preset takes iso12647-7, idealliance-2013"});
    ExpectIn(Ok({"compare", "--help"}), {"ISO 12647-7:2016", "IDEAlliance ISO 12647-7 Control"});
}

TEST_F(ToolTest, MagentaGrownAtFortyFailsItsTviRuleAndThePageNamesIt) {
    const std::string reference = PressSheet("wedge_reference.it8");
    const std::string fail = PressSheet("wedge_fail.it8");
    // Magenta at 40 % has grown by more than the limit of 4 (the output shows +5.), so exit 3 and
    // the table of reference and measured TVI is printed.
    const RunResult run = Expect(3, {"compare", reference, fail, "--tolerance", "tvi-m:max<=4"});
    ExpectIn(run.out, {"tvi-m:max<=4: the largest, M 40 %: +5.", "tone value increase in %",
                       "ink  tint  reference  measured  difference", "\nM      40"});
    EXPECT_EQ(
        Tool({"compare", reference, PressSheet("wedge_pass.it8"), "--tolerance", "tvi-m:max<=4"})
            .status,
        0);
    // A preset and a command-line rule together: the page names both as the sources of its rules.
    const RunResult report = Expect(3, {"report", reference, fail, "-o", "page.html", "--preset",
                                        "iso12647-7", "--tolerance", "tvi-m:max<=4"});
    const std::string page = Read("page.html");
    ExpectIn(page, {"tvi-m:max&lt;=4", "the largest: M 40 %: +5.", "TVI M",
                    "preset iso12647-7 (ISO 12647-7:2016, as the Fogra Media Wedge V3 check "
                    "applies it) and the command line",
                    "measured conditions", "illuminant D50 (MEASUREMENT_SOURCE on line 4)",
                    "by Redavudeva "});
    // The time stamp changes on every run, so it is matched by pattern.
    EXPECT_TRUE(std::regex_search(page, std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d UTC)")));
    // With no rules given, a report over three sheets exits 0 even though wedge_fail is among
    // them, and it adds the trend section.
    EXPECT_EQ(
        Tool({"report", reference, PressSheet("wedge_pass.it8"), fail, "-o", "day.html"}).status,
        0);
    ExpectIn(Read("day.html"), {"Trend over the sheets", "CIEDE2000 per sheet",
                                "solid density less paper per sheet"});
}

TEST_F(ToolTest, MediaRelativeDifferencesAreColverifys) {
    REQUIRE_JQ();
    const test_support::PressFigures& figures = test_support::ReadPressFigures();
    // colverify's media-relative differences for wedge_fail, keyed by measured SAMPLE_ID.
    const auto& colverify = figures.colverify.at("wedge_fail");
    const RunResult run =
        Expect(0, {"compare", PressSheet("wedge_reference.it8"), PressSheet("wedge_fail.it8"),
                   "--relative", "media", "--format", "json"});
    // Samples 45 and 1 must each match colverify's dE*ab to within 0.01.
    ExpectJson(
        run.out,
        {".relative == \"media\"",
         Near(".patches[] | select(.measured_id == \"45\") | .de76", colverify.at("45"), 0.01),
         Near(".patches[] | select(.measured_id == \"1\") | .de76", colverify.at("1"), 0.01)});
    ExpectIn(Ok({"compare", PressSheet("wedge_reference.it8"), PressSheet("wedge_fail.it8"),
                 "--relative", "media"}),
             {"colour     media-relative"});
    dir.write("lab.it8", LabChart({"1 c 100 0 0 0 55 -37 -50"}));
    // The one-patch chart has no paper sample, so media-relative colour cannot be computed: exit
    // 1.
    Expect(1, {"compare", "lab.it8", "lab.it8", "--relative", "media"},
           {"media-relative colour needs the paper of both charts"});
    // "paper" is not a value --relative accepts: usage error.
    EXPECT_EQ(Tool({"compare", "lab.it8", "lab.it8", "--relative", "paper"}).status, 2);
}

TEST_F(ToolTest, AFailingValueNeverReadsAsTheLimitAndPercentilesAsWritten) {
    REQUIRE_JQ();
    // dE*ab 2.5004 on each of two patches (lightness alone); greys with cyan full count.
    dir.write("ref.it8", LabChart({"1 a 100 85 85 0 30 0 0", "2 b 0 0 0 0 90 0 0"}));
    dir.write("meas.it8", LabChart({"1 a 100 85 85 0 32.5004 0 0", "2 b 0 0 0 0 92.5004 0 0"}));
    // A mean of 2.5004 exceeds 2.5, so the check fails with exit 3.
    const RunResult run = Expect(3, {"compare", "ref.it8", "meas.it8", "--formula", "cie76",
                                     "--tolerance", "mean<=2.5,p99.9<=3,greys:max<=3"});
    // The failing mean is printed with four decimals so it never reads as the limit 2.50; the
    // passing values keep two decimals.
    ExpectIn(run.out, {"mean<=2.5     2.5004  fail", "p99.9<=3        2.50  pass",
                       "greys:max<=3    2.50  pass           1"});
    // The JSON keeps the unrounded value, and the rule text "p99.9<=3" as written.
    ExpectJson(Tool({"compare", "ref.it8", "meas.it8", "--formula", "cie76", "--tolerance",
                     "mean<=2.5,p99.9<=3", "--format", "json"})
                   .out,
               {".verdicts[0].value == 2.5004", ".verdicts[1].rule == \"p99.9<=3\""});
}

} // namespace
} // namespace tool_test
