// What a chart file can make the tool do stays in proportion to it: size limits,
// cut cells, bounded findings and pictures, one open of a batch's reference.
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include "tool_runner.h"

namespace {

using tool_test::Shell;
using tool_test::Word;

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// L*a*b* patches with the given sample ids.
std::string LabChart(const std::vector<std::string>& ids) {
    std::string text = "CGATS.17\nNUMBER_OF_FIELDS 4\nBEGIN_DATA_FORMAT\nSAMPLE_ID LAB_L LAB_A "
                       "LAB_B\nEND_DATA_FORMAT\nNUMBER_OF_SETS " +
                       std::to_string(ids.size()) + "\nBEGIN_DATA\n";
    for (const auto& id : ids) {
        text += id + " 50 1 2\n";
    }
    return text + "END_DATA\n";
}

std::vector<std::string> Numbers(int count) {
    std::vector<std::string> ids;
    for (int i = 1; i <= count; ++i) {
        ids.push_back(std::to_string(i));
    }
    return ids;
}

class BoundedWorkTest : public tool_test::ToolTest {};

// A file one byte over the limit is refused (exit 1, the limit named) and one
// of the limit is read; the option takes bytes or a binary unit.
TEST_F(BoundedWorkTest, AnInputOverTheLimitIsRefusedBeforeItIsRead) {
    const std::string chart = LabChart(Numbers(2));
    dir.write("small.it8", chart);
    const std::string exact = std::to_string(chart.size());
    const std::string under = std::to_string(chart.size() - 1);
    for (const char* command : {"info", "patches", "validate"}) {
        SCOPED_TRACE(command);
        EXPECT_EQ(Tool({command, "small.it8", "--max-input", exact}).status, 0);
        Expect(1, {command, "small.it8", "--max-input", under},
               {"is larger than " + under + " bytes"});
    }
    EXPECT_EQ(Tool({"compare", "small.it8", "small.it8", "--max-input", under}).status, 1);
    EXPECT_EQ(Tool({"render", "small.it8", "-o", "p.svg", "--max-input", under}).status, 1);
    EXPECT_EQ(Tool({"info", "small.it8", "--max-input", "1K"}).status, 0); // 1024 bytes
    for (const char* bad : {"0", "1.5G", "12Q", "G", "-1", "99999999999T"}) {
        EXPECT_EQ(Tool({"info", "small.it8", "--max-input", bad}).status, 2) << bad;
    }
    // A sparse file of 1 GiB and one byte costs no disk; by default it is
    // refused without being read.
    const std::string big = (dir.path() / "sparse.it8").string();
    { std::ofstream create(big); }
    ASSERT_EQ(truncate(big.c_str(), (1LL << 30) + 1), 0);
    Expect(1, {"info", "sparse.it8"}, {"is larger than 1 GiB"});
}

// One 100,000-digit sample id among 10,000 short ones: the table cuts that
// cell to 40 characters (39 and an ellipsis) and says so; TSV keeps it whole.
TEST_F(BoundedWorkTest, ALongCellIsCutInTheTableAndWholeInTsv) {
    std::vector<std::string> ids = Numbers(999);
    ids.push_back(std::string(100000, '9'));
    dir.write("long.it8", LabChart(ids));
    const std::string table = Ok({"patches", "long.it8", "--spaces", "lab"});
    // Each of the 1,001 lines: the sample (5), the id column (40), the three
    // L*a*b* columns and separators: far below the 100,000 of the uncut id.
    EXPECT_LT(table.size(), 1001u * 100u);
    EXPECT_FALSE(Has(table, std::string(40, '9')));
    tool_test::ExpectIn(table, {std::string(39, '9') + "\xE2\x80\xA6",
                                "cut to fit (\xE2\x80\xA6): SAMPLE_ID; --format tsv"});
    EXPECT_TRUE(Has(Tsv("long.it8", "lab"), std::string(100000, '9')));
    const std::string compare = Ok({"compare", "long.it8", "long.it8"});
    EXPECT_LT(compare.size(), 1001u * 120u);
}

// A chart whose every cell is text: the first 1000 findings are listed, and
// the count of the others is given, on standard error and in JSON.
TEST_F(BoundedWorkTest, ValidateListsAThousandFindingsAndCountsTheRest) {
    std::vector<std::string> rows;
    for (int i = 1; i <= 600; ++i) {
        rows.push_back(std::to_string(i) + " x y z"); // three text cells per row
    }
    std::string chart = "CGATS.17\nNUMBER_OF_FIELDS 4\nBEGIN_DATA_FORMAT\nSAMPLE_ID LAB_L LAB_A "
                        "LAB_B\nEND_DATA_FORMAT\nNUMBER_OF_SETS 600\nBEGIN_DATA\n";
    for (const auto& row : rows) {
        chart += row + "\n";
    }
    dir.write("text.it8", chart + "END_DATA\n");
    const auto run = Expect(0, {"validate", "text.it8"});
    tool_test::ExpectIn(run.out, {"text.it8: ok, 600 patches (L*a*b*), 1800 warnings"});
    std::istringstream lines(run.err);
    int listed = 0;
    for (std::string line; std::getline(lines, line);) {
        listed += Has(line, "warning: text.it8: line ") ? 1 : 0;
    }
    EXPECT_EQ(listed, 1000);
    // 600 rows x 3 cells = 1800 findings, 1000 listed; the last listed, cell 1000, is
    // row 334 (333 rows of 3, then its first cell), LAB_L.
    tool_test::ExpectIn(run.err, {"text.it8: 800 more findings are not listed (the first 1000 are)",
                                  "LAB_L of sample 334 holds the text \"x\""});
    EXPECT_FALSE(Has(run.err, "of sample 335"));
    REQUIRE_JQ();
    tool_test::ExpectJson(Tool({"validate", "text.it8", "--format", "json"}).out,
                          {".files[0].unlisted == 800", ".files[0].findings | length == 1000"});
}

// The column of a finding counts the characters before its cell on the line.
TEST_F(BoundedWorkTest, FindingColumnsCountCharactersAlongTheLine) {
    dir.write("cols.it8", "CGATS.17\nNUMBER_OF_FIELDS 4\nBEGIN_DATA_FORMAT\nSAMPLE_ID LAB_L "
                          "LAB_A LAB_B\nEND_DATA_FORMAT\nNUMBER_OF_SETS 1\nBEGIN_DATA\n"
                          "\xC3\xA9\xC3\xA9 x 5 y\nEND_DATA\n");
    // "éé x 5 y": x at character 4 (two two-byte letters and a blank), y at 8.
    tool_test::ExpectIn(Tool({"validate", "cols.it8"}).err,
                        {"line 8, column 4: LAB_L", "line 8, column 8: LAB_B"});
}

// Names holding ESC and BEL are printed escaped on standard output as well.
TEST_F(BoundedWorkTest, FileNamesOnStandardOutputAreEscaped) {
    const std::string name = "bell\x07"
                             "esc\x1b[31m.it8";
    dir.write(name, LabChart(Numbers(3)));
    const std::string escaped = "bell\\x07esc\\x1b[31m.it8";
    const std::string validate = Ok({"validate", name});
    EXPECT_EQ(validate.find_first_of("\x1b\x07"), std::string::npos) << validate;
    tool_test::ExpectIn(validate, {escaped + ": ok"});
    const std::string compare = Ok({"compare", name, name});
    EXPECT_EQ(compare.find_first_of("\x1b\x07"), std::string::npos) << compare;
    tool_test::ExpectIn(compare, {"reference  " + escaped + "\n", "measured   " + escaped + "\n"});
}

// An id holding U+FFFF (EF BF BF) and one holding U+FDD0 (EF B7 90): the
// picture holds U+FFFD in their place and is XML that xmllint accepts.
TEST_F(BoundedWorkTest, NoncharactersDoNotReachThePicture) {
    dir.write("nonchar.it8", LabChart({"A\xEF\xBF\xBF", "B\xEF\xB7\x90", "C"}));
    Ok({"render", "nonchar.it8", "-o", "p.svg"});
    const std::string svg = Read("p.svg");
    EXPECT_FALSE(Has(svg, "\xEF\xBF\xBF"));
    EXPECT_FALSE(Has(svg, "\xEF\xB7\x90"));
    EXPECT_TRUE(Has(svg, "data-sample-id=\"A\xEF\xBF\xBD\""));
    if (Shell("command -v xmllint >/dev/null") != 0) {
        GTEST_SKIP() << "xmllint is not installed";
    }
    EXPECT_EQ(Shell("xmllint --noout " + Word((dir.path() / "p.svg").string()) + " 2>/dev/null"),
              0);
    Ok({"compare", "nonchar.it8", "nonchar.it8", "--picture", "d.svg"});
    EXPECT_EQ(Shell("xmllint --noout " + Word((dir.path() / "d.svg").string()) + " 2>/dev/null"),
              0);
}

// Rows of 12 bytes: drawing every patch would take some 200 bytes each. The
// picture stays within ten times the file and 1 MiB and says how many of the
// patches it drew.
TEST_F(BoundedWorkTest, APictureStaysWithinTenTimesItsChart) {
    std::vector<std::string> ids;
    for (int i = 0; i < 30000; ++i) {
        ids.push_back(std::to_string(10000 + i % 90000)); // five digits: "12345 50 1 2" is 12 bytes
    }
    const std::string chart = LabChart(ids);
    dir.write("rows.it8", chart);
    Ok({"render", "rows.it8", "-o", "p.svg"});
    const std::string svg = Read("p.svg");
    EXPECT_LE(svg.size(), 10 * chart.size() + (1u << 20));
    EXPECT_TRUE(Has(svg, " of 30000 patches are drawn")) << svg.substr(0, 800);
    Ok({"compare", "rows.it8", "rows.it8", "--by", "position", "--picture", "d.svg"});
    EXPECT_LE(Read("d.svg").size(), 20 * chart.size() + (1u << 20));
}

// compare with several measured files opens the reference once (strace shows
// every open of the run); so does report.
TEST_F(BoundedWorkTest, TheReferenceOfABatchIsOpenedOnce) {
    if (Shell("command -v strace >/dev/null") != 0) {
        GTEST_SKIP() << "strace is not installed";
    }
    for (const char* name : {"ref.it8", "m1.it8", "m2.it8", "m3.it8"}) {
        dir.write(name, LabChart(Numbers(4)));
    }
    const auto opens = [&](const std::vector<std::string>& args) {
        std::istringstream trace(Traced(args, "open,openat"));
        int count = 0;
        for (std::string line; std::getline(trace, line);) {
            count += Has(line, "\"ref.it8\"") ? 1 : 0;
        }
        return count;
    };
    EXPECT_EQ(opens({"compare", "ref.it8", "m1.it8", "m2.it8", "m3.it8"}), 1);
    EXPECT_EQ(opens({"report", "ref.it8", "m1.it8", "m2.it8", "m3.it8", "-o", "r.html"}), 1);
}

} // namespace
