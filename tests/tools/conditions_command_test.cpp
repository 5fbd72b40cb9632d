// Colour under the conditions a file states or the user chooses, end to end.
#include <algorithm>
#include <cmath>
#include <sstream>

#include "condition_reference.h"
#include "tool_runner.h"

namespace tool_test {
namespace {

// A chart of the reference's 15 spectra on its grid, after `header`.
std::string ReferenceChart(const test_support::ReferenceSet& set, const std::string& header) {
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text << "CGATS.17\n" << header << "BEGIN_DATA_FORMAT\nSAMPLE_ID";
    for (const double nm : set.wavelengths) {
        text << " SPECTRAL_NM_" << nm;
    }
    text << "\nEND_DATA_FORMAT\nNUMBER_OF_SETS 15\nBEGIN_DATA\n";
    const std::size_t width = set.wavelengths.size();
    for (std::size_t row = 0; row < 15; ++row) {
        text << row + 1;
        for (std::size_t i = 0; i < width; ++i) {
            text << " " << set.spectra[row * width + i];
        }
        text << "\n";
    }
    text << "END_DATA\n";
    return text.str();
}

// The L*a*b* columns of `patches ... --format tsv` output, one row per patch.
std::vector<test_support::ReferenceLab> LabRows(const std::string& tsv) {
    std::istringstream lines(tsv);
    std::vector<test_support::ReferenceLab> rows;
    std::string line;
    std::getline(lines, line); // the header
    while (std::getline(lines, line)) {
        std::istringstream cells(line);
        cells.imbue(std::locale::classic());
        std::string sample, id, name;
        test_support::ReferenceLab lab;
        std::getline(cells, sample, '\t');
        std::getline(cells, id, '\t');
        std::getline(cells, name, '\t');
        cells >> lab.l >> lab.a >> lab.b;
        rows.push_back(lab);
    }
    return rows;
}

// Expects the L*a*b* shown within 0.5 of the reference's, and within 0.1 on average.
void ExpectAgrees(const std::vector<test_support::ReferenceLab>& shown,
                  const std::vector<test_support::ReferenceLab>& reference,
                  const std::string& what) {
    ASSERT_EQ(shown.size(), reference.size()) << what;
    double mean = 0.0;
    for (std::size_t i = 0; i < reference.size(); ++i) {
        const double dE = std::hypot(shown[i].l - reference[i].l, shown[i].a - reference[i].a,
                                     shown[i].b - reference[i].b);
        mean += dE / static_cast<double>(reference.size());
        EXPECT_LE(dE, 0.5) << what << ", patch " << i + 1;
    }
    EXPECT_LE(mean, 0.1) << what;
}

TEST_F(ToolTest, LabUnderChosenAndStatedConditionsAgreesWithSpec2cie) {
    // The tool prints two decimals, which adds at most 0.009 to each difference.
    for (const auto& set : test_support::ReadConditionReference()) {
        if (set.name != "5nm_380_780" && set.name != "10nm_380_780") {
            continue;
        }
        dir.write("plain.it8", ReferenceChart(set, ""));
        for (const char* name : {"D65/10", "D65/2", "D50/10", "A/2", "D50/2"}) {
            const std::string condition = name;
            const std::string illuminant = condition.substr(0, condition.find('/'));
            const std::string observer = condition.substr(condition.find('/') + 1);
            ExpectAgrees(LabRows(Ok({"patches", "plain.it8", "--spaces", "lab", "--format", "tsv",
                                     "--illuminant", illuminant, "--observer", observer})),
                         set.lab.at(condition), set.name + " " + condition + " chosen");
            // The same condition stated in the header, in the spellings files use.
            dir.write("stated.it8",
                      ReferenceChart(set, "ILLUMINATION_NAME \"" + illuminant +
                                              "\"\nOBSERVER_ANGLE \"" + observer + "\"\n"));
            ExpectAgrees(
                LabRows(Ok({"patches", "stated.it8", "--spaces", "lab", "--format", "tsv"})),
                set.lab.at(condition), set.name + " " + condition + " stated");
        }
    }
    // Before, every file gave D50/2° values: under D65/10° TCS09 (a red) is
    // more than 4 units away from them.
    const auto sets = test_support::ReadConditionReference();
    const auto& d65 = sets[2].lab.at("D65/10")[8];
    const auto& d50 = sets[2].lab.at("D50/2")[8];
    EXPECT_GT(std::hypot(d65.l - d50.l, d65.a - d50.a, d65.b - d50.b), 4.0);
}

std::string Flat(const std::string& header, const std::vector<std::string>& levels) {
    std::vector<std::string> ids;
    for (std::size_t i = 1; i <= levels.size(); ++i) {
        ids.push_back(std::to_string(i));
    }
    return SpectralChart("CGATS.17\n" + header, "SAMPLE_ID", {"SPECTRAL_NM_", 730, 10}, ids,
                         [&levels](std::size_t row, int) { return levels[row]; });
}

// The measurement without its XYZ and L*a*b* (columns 7 to 12 of its data
// format and rows): its spectra alone.
std::string SpectraOnly(const std::string& text) {
    std::istringstream lines(text);
    std::string result;
    bool table = false;
    for (std::string line; std::getline(lines, line); result += line + "\n") {
        if (line == "BEGIN_DATA_FORMAT" || line == "BEGIN_DATA" || line.rfind("END_", 0) == 0) {
            table = line.rfind("BEGIN", 0) == 0;
        } else if (line.rfind("NUMBER_OF_FIELDS", 0) == 0) {
            line = "NUMBER_OF_FIELDS 47";
        } else if (table) {
            std::size_t at = 0;
            for (int column = 0; column < 6; ++column) {
                at = line.find(' ', at) + 1;
            }
            std::size_t end = at;
            for (int column = 0; column < 6; ++column) {
                end = line.find(' ', end) + 1;
            }
            line.erase(at, end - at);
        }
    }
    return result;
}

TEST_F(ToolTest, ATenDegreeMeasurementComparesWithItsOwnSpectra) {
    // 226 print patches, 41 bands, with the XYZ spec2cie computes for them
    // under D50 and the 1964 10° observer, and OBSERVER "10" (as real IT8.7/4
    // measurements state it); tests/data/conditions/ has the generator.
    const std::string measurement = test_support::ReadBytes(
        std::filesystem::path(REDAVUDEVA_TEST_DATA_DIR) / "conditions/observer_10_measurement.it8");
    dir.write("measurement.it8", measurement);
    dir.write("spectra.it8", SpectraOnly(measurement));
    REQUIRE_JQ();
    ExpectJson(Ok({"compare", "measurement.it8", "spectra.it8", "--format", "json"}),
               {".paired == 226", ".summary.de76.mean <= 0.1", ".summary.de76.max <= 0.5"});
    // The spectra alone under 2° are another colour: the copy that drops the
    // header's statements is refused, not compared as a difference of prints.
    std::string unstated = SpectraOnly(measurement);
    for (const char* line : {"OBSERVER \"10\"\n", "MEASUREMENT_SOURCE "}) {
        const std::size_t at = unstated.find(line);
        unstated.erase(at, unstated.find('\n', at) + 1 - at);
    }
    dir.write("unstated.it8", unstated);
    Expect(1, {"compare", "measurement.it8", "unstated.it8"},
           {"the observer differs: 10° in measurement.it8 (OBSERVER on line 5) "
            "but 2° in unstated.it8 (not stated, derived from its spectra as 2°)"});
    // Both from their spectra under one chosen condition: compared, and the
    // file's own values, which are not under it, are left out with a note.
    const RunResult chosen = Expect(
        0, {"compare", "measurement.it8", "unstated.it8", "--observer", "2", "--format", "json"});
    ExpectJson(chosen.out, {".summary.de76.max <= 0.05"});
    ExpectIn(chosen.err, {"note: measurement.it8: the file's XYZ and L*a*b* are under the "
                          "condition its header states, not under D50/2°; they are left out"});
}

TEST_F(ToolTest, CompareSaysWhenAChosenConditionSettlesDifferentStatedIlluminants) {
    dir.write("d50.it8", Flat("ILLUMINANT D50\n", {"0.2", "0.7"}));
    dir.write("d65.it8", Flat("ILLUMINANT D65\n", {"0.2", "0.7"}));
    Expect(1, {"compare", "d50.it8", "d65.it8"},
           {"the illuminant differs: D50 in d50.it8 (ILLUMINANT on line 2) but D65 "
            "in d65.it8 (ILLUMINANT on line 2)",
            "--illuminant and --observer derive both charts' colour from their "
            "spectra under one condition, --force compares anyway"});
    const RunResult chosen = Expect(0, {"compare", "d50.it8", "d65.it8", "--illuminant", "d65"});
    ExpectIn(chosen.out, {"dE*ab      0.00    0.00  0.00  0.00  0.00"});
    ExpectIn(chosen.err, {"note: the files state different illuminants (D50 in d50.it8 "
                          "(ILLUMINANT on line 2), D65 in d65.it8 (ILLUMINANT on line 2)); both "
                          "charts' colour is derived from their spectra under D65/2°, as chosen"});
    // Stated by neither chart: nothing to note about the conditions.
    dir.write("lab.it8", LabChart({"1 one 0 0 0 0 50 10 10"}));
    dir.write("plain.it8", Flat("", {"0.2"}));
    const RunResult plain = Expect(0, {"compare", "plain.it8", "lab.it8"});
    EXPECT_EQ(plain.err.find("states"), std::string::npos) << plain.err;
}

TEST_F(ToolTest, CompareRefusesAnM0MeasurementAgainstAnM1Reference) {
    dir.write("reference.it8", LabChart({"1 one 0 0 0 0 50 10 10"},
                                        "MEASUREMENT_GEOMETRY \"ISO 13655 - Reflection, M1\"\n"));
    dir.write("measured.it8",
              LabChart({"1 one 0 0 0 0 51 10 10"}, "MEASUREMENT_CONDITION \"M0\"\n"));
    for (const std::vector<std::string>& extra :
         {std::vector<std::string>{}, std::vector<std::string>{"--illuminant", "D50"}}) {
        std::vector<std::string> args{"compare", "reference.it8", "measured.it8"};
        args.insert(args.end(), extra.begin(), extra.end());
        Expect(1, args,
               {"the measurement condition differs: M1 in reference.it8 (MEASUREMENT_GEOMETRY "
                "on line 3) but M0 in measured.it8 (MEASUREMENT_CONDITION on line 3)"});
    }
    EXPECT_EQ(Tool({"compare", "reference.it8", "measured.it8", "--force"}).status, 0);
}

// The white under other conditions is checked at the chart layer (ChartColourTest).
TEST_F(ToolTest, APerfectWhiteIsNeutralAndUncomputableConditionsGiveNoColour) {
    // L* 100 and a* = b* = 0 for the perfect reflector (the library's own
    // patch reads it as a* 0.06, b* -0.04); 116 * 0.5^(1/3) - 16 = 76.07.
    dir.write("white.it8", Flat("", {"1", "0.5"}));
    ExpectIn(Tsv("white.it8", "lab"), {"\t100.00\t0.00\t0.00\n", "\t76.07\t0.00\t0.00\n"});
    dir.write("display.it8", Flat("DEVICE_CLASS \"DISPLAY\"\n", {"0.5"}));
    const RunResult emitted = Expect(1, {"patches", "display.it8", "--spaces", "lab"});
    ExpectIn(emitted.err, {"display.it8: the chart carries no L*a*b*; no colour "
                           "is derived from the spectra: no illuminant applies to emitted light "
                           "(DEVICE_CLASS on line 2: DISPLAY)"});
    dir.write("d75.it8", Flat("ILLUMINANT D75\n", {"0.5"}));
    const RunResult unknown = Expect(0, {"patches", "d75.it8"});
    EXPECT_EQ(unknown.out.find("LAB"), std::string::npos);
    ExpectIn(unknown.err, {"note: d75.it8: no colour is derived from the spectra: no spectral "
                           "data for the illuminant D75 (ILLUMINANT on line 2)"});
    const RunResult bad = Expect(2, {"patches", "white.it8", "--illuminant", "D75"});
    ExpectIn(bad.err, {"--illuminant: no spectral data for the illuminant \"D75\"; there are A, "
                       "B, C, D50, D55, D65, D93, E, F1, F2"});
    EXPECT_EQ(Tool({"patches", "white.it8", "--observer", "4"}).status, 2);
}

TEST_F(ToolTest, ConvertWritesNoD50ColourUnderAHeaderThatStatesAnotherCondition) {
    const std::string header = "ILLUMINATION_NAME \"D65\"\nOBSERVER \"10\"\n";
    dir.write("d65.it8", Flat(header, {"0.2", "0.7"}));
    Expect(0, {"convert", "d65.it8", "-o", "out.it8"},
           {"not added: XYZ and L*a*b* derived by the library: they are D50/2° "
            "values, and the header states D65/10°"});
    const std::string out = Read("out.it8");
    EXPECT_EQ(out.find("XYZ_X"), std::string::npos);
    ExpectIn(out, {"ILLUMINATION_NAME\t\"D65\""});
    // Read back, the colour is derived under the stated condition again.
    EXPECT_EQ(Tsv("out.it8", "lab"), Tsv("d65.it8", "lab"));
    // A chart under D50/2° keeps the library's values, as before.
    dir.write("d50.it8", Flat("", {"0.2"}));
    ExpectIn(Tool({"convert", "d50.it8", "-o", "d50_out.it8"}).err,
             {"added: XYZ, derived by the library"});
}

TEST_F(ToolTest, InfoShowsTheStatedConditionsAndDensitiesSayWhatTheyAre) {
    dir.write("d65.it8", Flat("ILLUMINATION_NAME \"D65\"\nOBSERVER \"10\"\n"
                              "MEASUREMENT_GEOMETRY \"ISO 13655 - Reflection, M1\"\n",
                              {"0.5"}));
    ExpectIn(Ok({"info", "d65.it8"}),
             {"conditions\n  illuminant   D65 (ILLUMINATION_NAME on line 2)\n"
              "  observer     10° (OBSERVER on line 3)\n"
              "  measurement  M1 (MEASUREMENT_GEOMETRY on line 4)\n"
              "  colour       XYZ and L*a*b* derived from the spectra under D65/10° (stated: "
              "ILLUMINATION_NAME on line 2, OBSERVER on line 3)\n"});
    REQUIRE_JQ();
    ExpectJson(Ok({"info", "d65.it8", "--format", "json", "--illuminant", "A"}),
               {".conditions.illuminant == {\"value\": \"D65\", \"source\": \"ILLUMINATION_NAME "
                "on line 2\"}",
                ".conditions.colour_condition == \"A/10°\"", ".conditions.emission == null"});
    for (const char* command : {"patches", "info"}) {
        ExpectIn(Ok({command, "--help"}), {"ISO 5-3 Status A", "V(lambda)"});
    }
}

} // namespace
} // namespace tool_test
