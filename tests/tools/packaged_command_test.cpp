// Reference charts of Debian's argyll-ref and colord-data (skipped where missing).
#include "tool_runner.h"

namespace tool_test {
namespace {

const std::string kRef = "/usr/share/color/argyll/ref/";

#define REQUIRE_FILE(path)                                                                         \
    if (!std::filesystem::exists(path))                                                            \
    GTEST_SKIP() << path << " is not installed"

TEST_F(ToolTest, PackagedChartInAnotherRowOrderPairsBySampleId) {
    REQUIRE_FILE(kRef + "ColorChecker.cie");
    // The 24 data rows (lines 14 to 37) in reverse order.
    const std::string text = Read(kRef + "ColorChecker.cie");
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        start = end == std::string::npos ? text.size() : end + 1;
    }
    std::reverse(lines.begin() + 13, lines.begin() + 37);
    std::string reversed;
    for (const auto& line : lines) {
        reversed += line + "\n";
    }
    dir.write("reversed.cie", reversed);
    ExpectIn(Ok({"compare", kRef + "ColorChecker.cie", "reversed.cie"}),
             {"paired     24 patches by SAMPLE_ID\n", "dE*ab      0.00    0.00  0.00  0.00  0.00\n",
              "  1/24  A01 "});
    // Paired by position the same measurements differ.
    const std::string byPosition =
        Ok({"compare", kRef + "ColorChecker.cie", "reversed.cie", "--by", "position"});
    ExpectIn(byPosition, {"paired     24 patches by position\n"});
    EXPECT_EQ(byPosition.find("dE*ab      0.00"), std::string::npos);
}

TEST_F(ToolTest, PackagedChartWhosePaperWhiteComesFirstKeepsEveryCleanPatch) {
    REQUIRE_FILE(kRef + "ECI2002.ti2");
    // Counted with awk: rows whose CMYK (fields 3 to 6) has exactly one channel above 0.
    const std::string count = "awk '/^BEGIN_DATA$/{d=1;next}/^END_DATA/{d=0}d{n=0;"
                              "for(i=3;i<=6;i++)if($i+0!=0)n++;if(n==1)c++}END{print c}' " +
                              Word(kRef + "ECI2002.ti2") + " >" + Word((dir.path() / "n").string());
    ASSERT_EQ(Shell(count), 0);
    const std::size_t clean = std::stoul(Read("n"));
    ASSERT_EQ(clean, 109u);
    // Its paper white K18 is sample 1: handed to the writer after the last clean patch.
    Expect(0, {"target", kRef + "ECI2002.ti2", "-o", "out.ti2"},
           {"note: ", "the paper white, sample 1 (K18), stands before clean patches",
            "keeps all 109 clean patches"});
    ExpectIn(Ok({"info", "out.ti2"}), {"patches          110 (NUMBER_OF_SETS 110)"});
    // The white is the last row: CMYK 0 0 0 0.
    ExpectIn(Read("out.ti2"), {"110\t0.00\t0.00\t0.00\t0.00\nEND_DATA"});
}

TEST_F(ToolTest, PackagedFileOfThreeTablesListsAndReadsEach) {
    const std::string file = "/usr/share/colord/ti1/display-short.ti1";
    REQUIRE_FILE(file);
    // The file's NUMBER_OF_SETS lines say 64, 8 and 9.
    ExpectIn(Ok({"info", file}), {"table            1 of 3, lines 1-90",
                                  "  1  lines 1-90     CTI1  64 rows  SAMPLE_ID RGB_R",
                                  "  2  lines 91-115   CTI1   8 rows  INDEX RGB_R",
                                  "  3  lines 116-141  CTI1   9 rows  INDEX RGB_R"});
    // Table 3's first row, line 132: "0 100.00 100.00 100.00 95.106 100.00 108.84".
    ExpectIn(Ok({"patches", file, "--table", "3", "--spaces", "xyz", "--format", "tsv"}),
             // Values as the file writes them, with their decimals (95.106).
             {"SAMPLE\tNAME\tXYZ_X\tXYZ_Y\tXYZ_Z\n1\t\t95.106\t100.00\t108.84\n"});
}

} // namespace
} // namespace tool_test
