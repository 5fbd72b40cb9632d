// compare as a press check: statistics, formulas, verdicts, exit statuses and batches.
#include "tool_runner.h"

namespace tool_test {
namespace {

// By hand (measured minus reference): one differs by dL* 3; two by (3, 4, 12), dE*ab 13;
// three not at all; four, a grey, by dL* 10. dE*ab 3, 13, 0, 10.
const std::vector<std::string> kReference{"1 one 0 0 0 0 50 10 10", "2 two 0 0 0 0 50 10 -5",
                                          "3 three 0 0 0 0 70 -20 30", "4 four 0 0 0 0 50 0 0"};
const std::vector<std::string> kMeasured{"1 one 0 0 0 0 53 10 10", "2 two 0 0 0 0 53 14 7",
                                         "3 three 0 0 0 0 70 -20 30", "4 four 0 0 0 0 60 0 0"};

TEST_F(ToolTest, CompareStatisticsFormulasAndVerdictsWithTheirExitStatuses) {
    REQUIRE_JQ();
    dir.write("ref.it8", LabChart(kReference));
    dir.write("meas.it8", LabChart(kMeasured));
    // 0, 3, 10, 13: median (3 + 10) / 2 = 6.5; population sd sqrt((6.5² + 3.5² + 3.5² +
    // 6.5²) / 4) = sqrt(27.25) = 5.2202. Signed means: dL* (3 + 3 + 0 + 10) / 4 = 4,
    // da* 4 / 4 = 1, db* 12 / 4 = 3.
    ExpectJson(Ok({"compare", "ref.it8", "meas.it8", "--format", "json", "--formula", "cie76"}),
               {".formula == \"cie76\"",
                ".summary.de76 | .median == 6.5 and .stddev == 5.2202 and .min == 0",
                ".mean_components | .dL == 4 and .da == 1 and .db == 3",
                ".summary.formula.mean == 6.5", ".within_tolerance == null"});
    // CIE94 (graphic arts) of "two": C*1 = sqrt(125) = 11.18034, C*2 = sqrt(245) = 15.65248,
    // dC* = 4.47214, dH*² = 169 - 9 - dC*² = 140; SC = 1 + 0.045 C*1 = 1.503115,
    // SH = 1 + 0.015 C*1 = 1.167705: sqrt(9 + (4.47214 / 1.503115)² + 140 / 1.167705²) =
    // 10.97845.
    ExpectJson(Ok({"compare", "ref.it8", "meas.it8", "--format", "json", "--formula", "cie94"}),
               {"(.patches[] | select(.name == \"two\") | .difference) == 10.9785",
                ".patches[0].name == \"two\""});
    const struct {
        std::string rules;
        int status;
        std::vector<std::string> lines;
    } cases[] = {
        // Within: mean 6.5 meets <= 6.5 exactly.
        {"mean<=6.5, max<=13", 0, {"mean<=6.5   6.50  pass", "within tolerance\n"}},
        // The maximum 13 misses < 13: exit 3, the verdict line says which.
        {"mean<=6.5,max<13", 3, {"max<13     13.00  fail", "outside tolerance: 1 of 2"}},
        // Every patch prints CMYK 0 0 0 0: all four are paper, none is a solid, and a rule
        // for a group without patches is not a pass.
        {"paper:max<=13,solids:max<=1",
         3,
         {"paper:max<=13  13.00  pass              4",
          "solids:max<=1      -  no patches        0"}},
    };
    for (const auto& c : cases) {
        const RunResult run = Expect(c.status, {"compare", "ref.it8", "meas.it8", "--formula=cie76",
                                                "--tolerance", c.rules});
        for (const auto& line : c.lines) {
            ExpectIn(run.out, {line});
        }
    }
    ExpectJson(Tool({"compare", "ref.it8", "meas.it8", "--formula=cie76", "--format=json",
                     "--tolerance", "mean<=6.5,max<13"})
                   .out,
               {".within_tolerance == false",
                "[.verdicts[] | [.rule, .value, .outcome]] == "
                "[[\"mean<=6.5\", 6.5, \"pass\"], [\"max<13\", 13, \"fail\"]]"});
    // A tolerance file names its formula; a rule text with a fault is a usage error.
    dir.write("press.tol", "[sheet]\nformula cie76\nmean <= 7 # by hand: 6.5\n[proof]\nmax<=1\n");
    EXPECT_EQ(Tool({"compare", "ref.it8", "meas.it8", "--tolerance", "press.tol", "--tolerance-set",
                    "sheet"})
                  .status,
              0);
    EXPECT_EQ(Tool({"compare", "ref.it8", "meas.it8", "--tolerance", "press.tol"}).status, 1);
    Expect(2, {"compare", "ref.it8", "meas.it8", "--tolerance", "mean=<2"},
           {"--tolerance: column 5"});
}

// L*a*b* far out of range overflow the formulas: the pair is named, listed as the
// worst, counted apart from the statistics, and fails the check, alone or with others.
TEST_F(ToolTest, CompareFailsAPairWhoseDifferenceIsNotFinite) {
    dir.write("ref.it8", LabChart({"1 one 0 0 0 0 50 0 0", "2 two 0 0 0 0 50 1e200 0",
                                   "3 three 0 0 0 0 50 0 0"}));
    dir.write("meas.it8", LabChart({"1 one 0 0 0 0 50 0 0", "2 two 0 0 0 0 50 -1e200 0",
                                    "3 three 0 0 0 0 51 0 0"}));
    const RunResult run =
        Expect(3, {"compare", "ref.it8", "meas.it8", "--tolerance", "max<=2", "--worst", "1"},
               {"warning: meas.it8 sample 2 has no finite colour difference from ref.it8"});
    ExpectIn(run.out, {"not counted: 1 pair with a difference that is not finite",
                       "max<=2           nan  fail           3", "outside tolerance: 1 of 1"});
    // The one worst row is sample 2's.
    const std::size_t header = run.out.find("SAMPLE  SAMPLE_ID");
    ASSERT_NE(header, std::string::npos) << run.out;
    EXPECT_EQ(run.out.substr(run.out.find('\n', header) + 1, 9), "     2  2") << run.out;
    // No rules: still not a pass.
    const RunResult bare = Expect(3, {"compare", "ref.it8", "meas.it8"});
    ExpectIn(bare.out, {"outside tolerance: a pair without a finite difference"});
    const RunResult batch = Expect(3, {"compare", "ref.it8", "meas.it8", "ref.it8"});
    ExpectIn(batch.out, {"fail"});
    Expect(3, {"report", "ref.it8", "meas.it8", "-o", "check.html"});
    ExpectIn(Read("check.html"), {"1 pair has a colour difference that is not finite",
                                  "<p class=\"verdict fail\">outside tolerance</p>"});
}

// Two charts of the same CMYK patches in other row orders, named apart: pairing by id meets
// other device values, pairing by device values finds every patch.
TEST_F(ToolTest, CompareChecksDeviceValuesOfEveryPairAndPairsByThem) {
    REQUIRE_JQ();
    dir.write("ref.it8", LabChart({"1 c 100 0 0 0 55 -37 -50", "2 m 0 100 0 0 48 74 -3",
                                   "3 y 0 0 100 0 89 -5 93", "4 paper 0 0 0 0 95 0 -2"}));
    dir.write("visual.it8", LabChart({"1 v1 0 0 0 0 95 0 -2", "2 v2 0 0 100 0 89 -5 93",
                                      "3 v3 100 0 0 0 55 -37 -50", "4 v4 0 100 0 0 48 74 -3"}));
    Expect(1, {"compare", "ref.it8", "visual.it8"},
           {"4 of 4 pairs by SAMPLE_ID differ in their CMYK values by more than 1",
            "--by device pairs by the device values"});
    Expect(0, {"compare", "ref.it8", "visual.it8", "--force"}, {"warning: 4 of 4 pairs"});
    ExpectJson(Ok({"compare", "ref.it8", "visual.it8", "--by", "device", "--format", "json",
                   "--tolerance", "max<=0,paper:max<=0,solids:max<=0"}),
               {".paired_by == \"device\"", ".paired == 4", ".summary.de76.max == 0",
                "[.patches[] | [.reference_id, .measured_id]] | sort == "
                "[[\"1\", \"3\"], [\"2\", \"4\"], [\"3\", \"2\"], [\"4\", \"1\"]]",
                "[.verdicts[].patches] == [4, 1, 3]"});
}

TEST_F(ToolTest, CompareKeepsErrorLinesShortAndListsInFullOnRequest) {
    std::vector<std::string> reference;
    std::vector<std::string> measured;
    for (int i = 1; i <= 300; ++i) {
        // Every other id of the measured file is missing: 150 single samples unpaired.
        reference.push_back(std::to_string(i) + " p 0 0 0 0 50 0 0");
        if (i % 2 == 1) {
            measured.push_back(std::to_string(i) + " p 0 0 0 0 50 0 0");
        }
    }
    dir.write("ref.it8", LabChart(reference));
    dir.write("meas.it8", LabChart(measured));
    const RunResult run = Expect(1, {"compare", "ref.it8", "meas.it8"});
    // Eight ranges, then the rest counted.
    ExpectIn(run.err, {"150 of 300 patches of ref.it8 (samples 2, 4, 6, 8, 10, 12, 14, 16 and "
                       "142 more) have no partner"});
    EXPECT_LT(run.err.size(), 300u);
    const std::string full =
        Ok({"compare", "ref.it8", "meas.it8", "--allow-unpaired", "--verbose", "--worst", "1"});
    ExpectIn(full, {"(samples 2, 4, 6,", "296, 298, 300)\n", "(the 1 worst of 150 pairs)"});
}

TEST_F(ToolTest, CompareSeveralSheetsGivesOneLinePerFileInOrderAndTheSameVerdictsAsOne) {
    REQUIRE_JQ();
    dir.write("ref.it8", LabChart(kReference));
    dir.write("good.it8", LabChart(kReference));
    dir.write("bad.it8", LabChart(kMeasured));
    dir.write("broken.it8", "CGATS.17\nBEGIN_DATA\n");
    const RunResult mixed = Expect(3, {"compare", "ref.it8", "good.it8", "bad.it8", "--formula",
                                       "cie76", "--tolerance", "mean<=1"});
    // bad.it8: the p95 of 0, 3, 10, 13 at rank 0.95 * 3 = 2.85 is 10 + 0.85 * 3 = 12.55.
    ExpectIn(mixed.out, {"FILE      PAIRED  BY  MEAN  MEDIAN    P95    MAX  VERDICT\n"
                         "good.it8       4  id  0.00    0.00   0.00   0.00  pass\n"
                         "bad.it8        4  id  6.50    6.50  12.55  13.00  fail\n"});
    const RunResult failed = Expect(1,
                                    {"compare", "ref.it8", "broken.it8", "good.it8", "bad.it8",
                                     "--formula", "cie76", "--format", "json"},
                                    {"swatchlog compare: broken.it8: "});
    ExpectJson(failed.out, {"[.files[].measured] == [\"broken.it8\", \"good.it8\", \"bad.it8\"]",
                            ".files[0].error != null", ".files[2].mean == 6.5"});
    // One file or several: the same verdicts and summary.
    const std::vector<std::string> rule{"--formula", "cie76",    "--tolerance",
                                        "mean<=2.5", "--format", "json"};
    std::vector<std::string> single{"compare", "ref.it8", "bad.it8"};
    single.insert(single.end(), rule.begin(), rule.end());
    std::vector<std::string> several{"compare", "ref.it8", "broken.it8", "bad.it8"};
    several.insert(several.end(), rule.begin(), rule.end());
    const std::string verdictKeys =
        "[\"rule\",\"value\",\"limit\",\"patches\",\"outcome\",\"missing\",\"why\",\"worst\"]";
    const std::string summaryKeys = "[\"count\",\"not_finite\",\"mean\",\"median\",\"stddev\","
                                    "\"min\",\"p90\",\"p95\",\"p99\",\"max\"]";
    // dE*ab of the four pairs 0, 3, 10, 13 (see above): mean 6.5; p90 at rank
    // 0.9 * 3 = 2.7 is 10 + 0.7 * 3 = 12.1, p99 at 2.97 is 10 + 0.97 * 3 = 12.91.
    ExpectJson(Tool(single).out, {"(.verdicts[0] | keys_unsorted) == " + verdictKeys,
                                  "(.summary.formula | keys_unsorted) == " + summaryKeys,
                                  ".verdicts[0].limit == 2.5", ".verdicts[0].value == 6.5",
                                  ".within_tolerance == false", ".summary.formula.p99 == 12.91"});
    ExpectJson(
        Tool(several).out,
        {"(.files[1].verdicts[0] | keys_unsorted) == " + verdictKeys,
         "(.files[1] | keys_unsorted | map(select(IN(" + summaryKeys + "[])))) == " + summaryKeys,
         ".files[1].verdicts[0].limit == 2.5", ".files[1].verdicts[0].value == 6.5",
         ".files[1].within_tolerance == false", ".files[1].p90 == 12.1", ".files[1].p99 == 12.91",
         ".files[1].count == 4",
         // The file that could not be compared keeps the keys, without values.
         ".files[0].verdicts == []", ".files[0].within_tolerance == null", ".files[0].p99 == null",
         ".files[0].count == null"});
}

} // namespace
} // namespace tool_test
