// merge and convert in a profiling run: an ArgyllCMS target (targen, printtarg), a simulated
// measurement (fakeread), our merge, then ArgyllCMS's profiler (colprof). Skipped where
// Debian's argyll or argyll-ref is missing.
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
    const RunResult merged = Tool({"merge", "target.ti2", "round.ti3", "-o", "merged.ti3"});
    ASSERT_EQ(merged.status, 0) << merged.err;
    ExpectIn(merged.err, {"left out 2 filler patches of target.ti2 (SAMPLE_ID 0, samples 41-42)",
                          "identification: CTI3 in place of the target's CTI2",
                          "the target's SAMPLE_LOC put back"});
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
    const RunResult run =
        Tool({"merge", "target.ti2", "round.ti3", "-o", "appended.ti3", "--append-missing"});
    EXPECT_EQ(run.status, 1);
    ExpectIn(run.err, {"target.ti2 already carries L*a*b* and XYZ, so --append-missing would "
                       "append no measurement"});
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "appended.ti3"));
}

// A printed CMYK target of Argyll's with a measurement from another program (CGATS, L*a*b*).
TEST_F(ToolTest, MergeOfAnArgyllTargetNamesItsMeasurementKeywords) {
    dir.write("target.ti2", "CTI2\n\nCOLOR_REP \"CMYK\"\nNUMBER_OF_FIELDS 5\nBEGIN_DATA_FORMAT\n"
                            "SAMPLE_ID CMYK_C CMYK_M CMYK_Y CMYK_K\nEND_DATA_FORMAT\n"
                            "NUMBER_OF_SETS 2\nBEGIN_DATA\n1 0 0 0 0\n2 100 0 0 0\nEND_DATA\n");
    dir.write("meas.it8", LabChart({"1 paper 0 0 0 0 95 0 -2", "2 cyan 100 0 0 0 55 -37 -50"}));
    const RunResult run = Tool({"merge", "target.ti2", "meas.it8", "-o", "out.ti3"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string text = Read("out.ti3");
    EXPECT_EQ(text.rfind("CTI3\n", 0), 0u);
    ExpectIn(text, {"COLOR_REP \"CMYK_LAB\"", "DEVICE_CLASS \"OUTPUT\""});
    ExpectIn(run.err, {"changed: DEVICE_CLASS: \"OUTPUT\"", "changed: COLOR_REP: \"CMYK_LAB\""});
}

TEST_F(ToolTest, ConvertSaysWhenItWritesRowNumbersAsIds) {
    dir.write("noids.it8", "CGATS.17\nNUMBER_OF_FIELDS 3\nBEGIN_DATA_FORMAT\nLAB_L LAB_A LAB_B\n"
                           "END_DATA_FORMAT\nNUMBER_OF_SETS 2\nBEGIN_DATA\n50 0 0\n60 0 0\n"
                           "END_DATA\n");
    const RunResult run = Tool({"convert", "noids.it8", "-o", "out.it8"});
    EXPECT_EQ(run.status, 0) << run.err;
    ExpectIn(run.err, {"added: SAMPLE_ID: the chart has none, so the row numbers 1 to 2 are "
                       "written as ids"});
}

TEST_F(ToolTest, EveryDeviceTargetTheProfilingToolMakesIsRead) {
    REQUIRE_ARGYLL();
    // targen's device kinds, the six- and twelve-ink ones with light-ink fields
    // (CMYKcm_c beside CMYKcm_C) that differ from others only in case.
    const std::string in = "cd " + Word(dir.path().string()) + " && ";
    for (const int kind : {0, 2, 4, 6, 8, 9, 11, 12}) {
        const std::string name = "d" + std::to_string(kind);
        ASSERT_EQ(Shell(in + "targen -v0 -d" + std::to_string(kind) + " -f12 " + name +
                        " >/dev/null 2>&1"),
                  0)
            << kind;
        const RunResult info = Tool({"info", name + ".ti1"});
        EXPECT_EQ(info.status, 0) << name << ": " << info.err;
        // As many patches as the file says (a grey target has at least 56).
        const std::string sets = Read(name + ".ti1");
        const std::size_t at = sets.find("NUMBER_OF_SETS ") + 15;
        const std::string count = sets.substr(at, sets.find('\n', at) - at);
        ExpectIn(info.out, {"patches          " + count + " (NUMBER_OF_SETS " + count + ")"});
    }
}

} // namespace
} // namespace tool_test
