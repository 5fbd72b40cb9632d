// merge and convert in ArgyllCMS profiling rounds (targen, printtarg, fakeread, colprof,
// spec2cie, colverify); skipped where Debian's argyll or argyll-ref is missing.
#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <tuple>

#include "table_words.h"
#include "tool_runner.h"

namespace tool_test {
namespace {

const std::string kProfile = "/usr/share/color/argyll/ref/sRGB.icm";

#define REQUIRE_ARGYLL()                                                                           \
    if (Shell("command -v targen && command -v printtarg && command -v fakeread && "               \
              "command -v colprof >/dev/null") != 0 ||                                             \
        !std::filesystem::exists(kProfile))                                                        \
    GTEST_SKIP() << "ArgyllCMS (Debian argyll, argyll-ref) is not installed"

class ProfilingRound : public ToolTest {
protected:
    // A 40-patch RGB print target laid out on A4 (printtarg pads it to 42 with two
    // SAMPLE_ID 0 patches) and its measurement through sRGB.
    void MakeTargetAndMeasurement() {
        const std::string in = "cd " + Word(dir.path().string()) + " && ";
        ASSERT_EQ(Shell(in + "targen -v0 -d2 -f40 round >/dev/null 2>&1"), 0);
        ASSERT_EQ(Shell(in + "printtarg -ii1 -pA4 round >/dev/null 2>&1"), 0);
        ASSERT_EQ(Shell(in + "cp round.ti2 target.ti2"), 0);
        ASSERT_EQ(Shell(in + "fakeread " + Word(kProfile) + " round >/dev/null 2>&1"), 0);
        ExpectIn(Read("target.ti2"), {"NUMBER_OF_SETS 42", "\n0 "});
    }
};

TEST_F(ProfilingRound, TargetAndMeasurementMergeIntoAFileTheProfilerReads) {
    REQUIRE_ARGYLL();
    MakeTargetAndMeasurement();
    const RunResult merged = Expect(
        0, {"merge", "target.ti2", "round.ti3", "-o", "merged.ti3"},
        {"left out 2 filler patches of target.ti2 (SAMPLE_ID 0, samples 41-42)",
         "identification: CTI3 in place of the target's CTI2", "the target's SAMPLE_LOC put back"});
    const std::string text = Read("merged.ti3");
    EXPECT_EQ(text.rfind("CTI3\n", 0), 0u) << text.substr(0, 40);
    EXPECT_EQ(text.find("CGATS.17"), std::string::npos);
    EXPECT_EQ(text.find("CTI2"), std::string::npos);
    ExpectIn(text, {"NUMBER_OF_SETS\t40", "COLOR_REP \"iRGB_XYZ\"", "\tSAMPLE_LOC\t"});
    // The target's device values keep their decimals rather than the whole numbers the
    // library holds: each row's RGB text is the target's.
    ExpectIn(merged.err, {"device values: the target's own text in "});
    const std::string in = "cd " + Word(dir.path().string()) + " && ";
    EXPECT_EQ(Shell(in + "colprof -v0 -ql merged >/dev/null 2>colprof.err"), 0)
        << Read("colprof.err");
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "merged.icc"));
}

TEST_F(ProfilingRound, AppendingToATargetThatCarriesItsPredictionsIsRefused) {
    REQUIRE_ARGYLL();
    MakeTargetAndMeasurement();
    // printtarg's XYZ are predictions; the measurement holds XYZ alone.
    Expect(1, {"merge", "target.ti2", "round.ti3", "-o", "appended.ti3", "--append-missing"},
           {"target.ti2 already carries L*a*b* and XYZ, so --append-missing would "
            "append no measurement"});
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "appended.ti3"));
}

// The CIEDE2000 average profcheck reports for `profile` against the measured `data`.
double ProfcheckAverage(const std::string& folder, const std::string& data,
                        const std::string& profile) {
    const std::string in = "cd " + Word(folder) + " && ";
    EXPECT_EQ(Shell(in + "profcheck -k " + data + " " + profile + " >check.txt 2>&1"), 0);
    const std::string report = test_support::ReadBytes(folder + "/check.txt");
    const std::size_t at = report.find("avg. = ");
    EXPECT_NE(at, std::string::npos) << report;
    return at == std::string::npos ? 1e9 : std::stod(report.substr(at + 7));
}

// An instrument's export of the printed target: it reads the sheet strip by strip (A1, A2
// ... B1 ...), numbers its readings 1, 2, 3 ..., names each by its location and knows
// nothing of the padding patches, which it leaves out. The readings are fakeread's.
std::string InstrumentExport(const test_support::TableWords& target,
                             const test_support::TableWords& measured) {
    const std::size_t id = target.Column("SAMPLE_ID");
    const std::size_t loc = target.Column("SAMPLE_LOC");
    std::map<std::string, std::string> locationOf; // SAMPLE_ID -> location
    for (const auto& row : target.rows) {
        if (row[id] != "0") {
            locationOf[row[id]] = row[loc].substr(1, row[loc].size() - 2); // unquoted
        }
    }
    std::vector<std::tuple<std::string, int, std::string>> readings; // strip, patch, XYZ
    const std::size_t x = measured.Column("XYZ_X");
    for (const auto& row : measured.rows) {
        const std::string& place = locationOf.at(row[measured.Column("SAMPLE_ID")]);
        const std::size_t digit = place.find_first_of("0123456789");
        readings.emplace_back(place.substr(0, digit), std::stoi(place.substr(digit)),
                              row[x] + " " + row[x + 1] + " " + row[x + 2]);
    }
    std::sort(readings.begin(), readings.end());
    std::string text = "CGATS.17\nORIGINATOR \"instrument\"\nNUMBER_OF_FIELDS 5\n"
                       "BEGIN_DATA_FORMAT\nSAMPLE_ID SAMPLE_NAME XYZ_X XYZ_Y XYZ_Z\n"
                       "END_DATA_FORMAT\nNUMBER_OF_SETS " +
                       std::to_string(readings.size()) + "\nBEGIN_DATA\n";
    int number = 0;
    for (const auto& [strip, patch, xyz] : readings) {
        text += std::to_string(++number) + " " + strip + std::to_string(patch) + " " + xyz + "\n";
    }
    return text + "END_DATA\n";
}

// A profiling round whose measurement comes as an instrument's reading-order export: the
// pairing by its ids is refused, and the refusal's advice builds a profile that fits the
// measurements as well as the round Argyll's own ids pair (within 1 CIEDE2000 on average).
TEST_F(ProfilingRound, AnInstrumentsReadingOrderExportProfilesAsWellAsTheRoundPairedRightly) {
    REQUIRE_ARGYLL();
    if (Shell("command -v profcheck >/dev/null") != 0) {
        GTEST_SKIP() << "ArgyllCMS's profcheck is not installed";
    }
    MakeTargetAndMeasurement();
    dir.write("export.txt", InstrumentExport(test_support::SplitFirstTable(Read("target.ti2")),
                                             test_support::SplitFirstTable(Read("round.ti3"))));
    Expect(1, {"merge", "target.ti2", "export.txt", "-o", "export.ti3"},
           {"target.ti2 and export.txt pair differently by SAMPLE_ID and by name",
            "--by name pairs by SAMPLE_LOC of target.ti2 and SAMPLE_NAME of "
            "export.txt"});
    ASSERT_FALSE(std::filesystem::exists(dir.path() / "export.ti3"));
    Ok({"merge", "target.ti2", "export.txt", "-o", "export.ti3", "--by", "name"});
    Ok({"merge", "target.ti2", "round.ti3", "-o", "paired.ti3"});
    const std::string in = "cd " + Word(dir.path().string()) + " && ";
    for (const char* round : {"export", "paired"}) {
        ASSERT_EQ(Shell(in + "colprof -v0 -ql " + round + " >/dev/null 2>&1"), 0) << round;
    }
    const double exported = ProfcheckAverage(dir.path().string(), "paired.ti3", "export.icc");
    const double paired = ProfcheckAverage(dir.path().string(), "paired.ti3", "paired.icc");
    EXPECT_LE(std::fabs(exported - paired), 1.0) << exported << " against " << paired;
    RecordProperty("profcheck_avg_instrument_export", std::to_string(exported));
    RecordProperty("profcheck_avg_paired_by_ids", std::to_string(paired));
}

// A printed CMYK target of Argyll's with a measurement from another program (CGATS, L*a*b*).
TEST_F(ToolTest, MergeOfAnArgyllTargetNamesItsMeasurementKeywords) {
    dir.write("target.ti2", "CTI2\n\nCOLOR_REP \"CMYK\"\nNUMBER_OF_FIELDS 5\nBEGIN_DATA_FORMAT\n"
                            "SAMPLE_ID CMYK_C CMYK_M CMYK_Y CMYK_K\nEND_DATA_FORMAT\n"
                            "NUMBER_OF_SETS 2\nBEGIN_DATA\n1 0 0 0 0\n2 100 0 0 0\nEND_DATA\n");
    dir.write("meas.it8", LabChart({"1 paper 0 0 0 0 95 0 -2", "2 cyan 100 0 0 0 55 -37 -50"}));
    const RunResult run = Expect(0, {"merge", "target.ti2", "meas.it8", "-o", "out.ti3"});
    const std::string text = Read("out.ti3");
    EXPECT_EQ(text.rfind("CTI3\n", 0), 0u);
    ExpectIn(text, {"COLOR_REP \"CMYK_LAB\"", "DEVICE_CLASS \"OUTPUT\""});
    ExpectIn(run.err, {"changed: DEVICE_CLASS: \"OUTPUT\"", "changed: COLOR_REP: \"CMYK_LAB\""});
}

// targen -d6 writes the light inks as CMYKcm_c and CMYKcm_m beside CMYKcm_C and CMYKcm_M.
TEST_F(ToolTest, MergeOfALightInkTargetKeepsEveryInkInItsOwnColumn) {
    dir.write("target.ti2", "CTI2\n\nCOLOR_REP \"CMYKcm\"\nNUMBER_OF_FIELDS 7\n"
                            "BEGIN_DATA_FORMAT\nSAMPLE_ID CMYKcm_C CMYKcm_M CMYKcm_Y CMYKcm_K "
                            "CMYKcm_c CMYKcm_m\nEND_DATA_FORMAT\nNUMBER_OF_SETS 2\nBEGIN_DATA\n"
                            "1 0 0 0 0 0 0\n2 10 20 30 40 50 60\nEND_DATA\n");
    dir.write("meas.it8", LabChart({"1 paper 0 0 0 0 95 0 -2", "2 dark 0 0 0 0 30 5 -5"}));
    Expect(0, {"merge", "target.ti2", "meas.it8", "-o", "out.ti3"},
           {"CMYKcm_K, CMYKcm_c, CMYKcm_m put back beside SAMPLE_ID"});
    ExpectIn(Read("out.ti3"), {"SAMPLE_ID\tCMYKcm_C\tCMYKcm_M\tCMYKcm_Y\tCMYKcm_K\tCMYKcm_c\t"
                               "CMYKcm_m\t",
                               "\n2\t10\t20\t30\t40\t50\t60\t"});
}

TEST_F(ToolTest, ConvertSaysWhenItWritesRowNumbersAsIds) {
    dir.write("noids.it8", "CGATS.17\nNUMBER_OF_FIELDS 3\nBEGIN_DATA_FORMAT\nLAB_L LAB_A LAB_B\n"
                           "END_DATA_FORMAT\nNUMBER_OF_SETS 2\nBEGIN_DATA\n50 0 0\n60 0 0\n"
                           "END_DATA\n");
    Expect(0, {"convert", "noids.it8", "-o", "out.it8"},
           {"added: SAMPLE_ID: the chart has none, so the row numbers 1 to 2 are "
            "written as ids"});
}

#define REQUIRE_ARGYLL_SPECTRA()                                                                   \
    if (Shell("for tool in spec2cie colverify colprof; do command -v $tool >/dev/null || "         \
              "exit 1; done") != 0)                                                                \
    GTEST_SKIP() << "ArgyllCMS (Debian argyll) is not installed"

// A reflectance in percent at `nm` of an RGB patch: a floor of 3 % and three broad humps at
// 610, 540 and 450 nm whose heights follow R, G and B (made-up spectra, smooth like prints).
double SyntheticReflectance(int r, int g, int b, int nm) {
    double value = 3.0;
    const std::pair<double, int> humps[] = {{610.0, r}, {540.0, g}, {450.0, b}};
    for (const auto& [centre, level] : humps) {
        value += 30.0 * level / 100.0 * std::exp(-std::pow((nm - centre) / 45.0, 2));
    }
    return value;
}

// An RGB target of Argyll's (CTI1) on a 4 x 4 x 4 grid, and its measurement as Argyll writes
// spectra: SPEC_380 ... SPEC_730 in percent, laid out by the SPECTRAL_ keywords.
void WriteArgyllSpectralRound(const test_support::TempDir& dir) {
    std::ostringstream target, measured;
    target.imbue(std::locale::classic());
    measured.imbue(std::locale::classic());
    target << "CTI1\n\nCOLOR_REP \"RGB\"\n\nNUMBER_OF_FIELDS 4\nBEGIN_DATA_FORMAT\n"
              "SAMPLE_ID RGB_R RGB_G RGB_B\nEND_DATA_FORMAT\n\nNUMBER_OF_SETS 64\nBEGIN_DATA\n";
    measured << "CTI3\n\nDEVICE_CLASS \"OUTPUT\"\nCOLOR_REP \"RGB_XYZ\"\n"
                "KEYWORD \"SPECTRAL_BANDS\"\nSPECTRAL_BANDS \"36\"\n"
                "KEYWORD \"SPECTRAL_START_NM\"\nSPECTRAL_START_NM \"380.000000\"\n"
                "KEYWORD \"SPECTRAL_END_NM\"\nSPECTRAL_END_NM \"730.000000\"\n"
                "KEYWORD \"SPECTRAL_NORM\"\nSPECTRAL_NORM \"100.000000\"\n\n"
                "NUMBER_OF_FIELDS 40\nBEGIN_DATA_FORMAT\nSAMPLE_ID RGB_R RGB_G RGB_B";
    for (int nm = 380; nm <= 730; nm += 10) {
        measured << " SPEC_" << nm;
    }
    measured << "\nEND_DATA_FORMAT\n\nNUMBER_OF_SETS 64\nBEGIN_DATA\n";
    const int levels[] = {0, 40, 70, 100};
    int id = 0;
    for (const int r : levels) {
        for (const int g : levels) {
            for (const int b : levels) {
                ++id;
                target << id << " " << r << " " << g << " " << b << "\n";
                measured << id << " " << r << " " << g << " " << b;
                for (int nm = 380; nm <= 730; nm += 10) {
                    measured << " " << std::round(SyntheticReflectance(r, g, b, nm) * 1e4) / 1e4;
                }
                measured << "\n";
            }
        }
    }
    dir.write("target.ti1", target.str() + "END_DATA\n");
    dir.write("measured.ti3", measured.str() + "END_DATA\n");
}

// The XYZ of each SAMPLE_ID of a file spec2cie wrote.
std::map<std::string, std::vector<double>> Spec2cieXyz(const std::string& text) {
    std::istringstream lines(text);
    lines.imbue(std::locale::classic());
    std::string line;
    std::vector<std::string> fields;
    while (std::getline(lines, line) && line != "BEGIN_DATA_FORMAT") {
    }
    std::getline(lines, line);
    std::istringstream names(line);
    for (std::string name; names >> name;) {
        fields.push_back(name);
    }
    while (std::getline(lines, line) && line != "BEGIN_DATA") {
    }
    std::map<std::string, std::vector<double>> xyz;
    while (std::getline(lines, line) && line != "END_DATA") {
        std::istringstream cells(line);
        std::vector<std::string> row;
        for (std::string cell; cells >> cell;) {
            row.push_back(cell);
        }
        for (const char* field : {"XYZ_X", "XYZ_Y", "XYZ_Z"}) {
            const auto at = std::find(fields.begin(), fields.end(), field) - fields.begin();
            xyz[row.at(0)].push_back(std::stod(row.at(static_cast<std::size_t>(at))));
        }
    }
    return xyz;
}

// Argyll's own tools read the spectra of a file merged or converted from an Argyll input: its
// SPEC_ naming in percent and its layout keywords. spec2cie computes XYZ from the written
// spectra as from the input's.
TEST_F(ToolTest, ArgyllToolsReadSpectraMergedAndConvertedFromAnArgyllInput) {
    REQUIRE_ARGYLL_SPECTRA();
    WriteArgyllSpectralRound(dir);
    const RunResult merged = Expect(0, {"merge", "target.ti1", "measured.ti3", "-o", "merged.ti3"});
    ExpectIn(Read("merged.ti3"), {"\tSPEC_380\t", "SPECTRAL_NORM\t\"100.000000\""});
    const RunResult converted = Expect(0, {"convert", "measured.ti3", "-o", "converted.ti3"});
    EXPECT_EQ(Read("converted.ti3").rfind("CTI3", 0), 0u);

    const std::string in = "cd " + Word(dir.path().string()) + " && ";
    ASSERT_EQ(Shell(in + "spec2cie measured.ti3 input.cie >/dev/null 2>&1"), 0);
    const auto expected = Spec2cieXyz(Read("input.cie"));
    ASSERT_EQ(expected.size(), 64u);
    for (const std::string written : {"merged", "converted"}) {
        ASSERT_EQ(Shell(in + "spec2cie " + written + ".ti3 " + written + ".cie >/dev/null 2>&1"), 0)
            << written;
        const auto xyz = Spec2cieXyz(Read(written + ".cie"));
        ASSERT_EQ(xyz.size(), expected.size()) << written;
        for (const auto& [id, values] : expected) {
            for (std::size_t k = 0; k < 3; ++k) {
                EXPECT_NEAR(xyz.at(id).at(k), values[k], 0.01) << written << " sample " << id;
            }
        }
        EXPECT_EQ(Shell(in + "colverify " + written + ".ti3 input.cie >/dev/null 2>&1"), 0)
            << written;
        EXPECT_EQ(Shell(in + "colprof -v0 -ql -i D65 " + written + " >/dev/null 2>&1"), 0)
            << written;
        EXPECT_TRUE(std::filesystem::exists(dir.path() / (written + ".icc"))) << written;
    }
}

} // namespace
} // namespace tool_test
