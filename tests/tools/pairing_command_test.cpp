// Wrong pairings are refused by merge, compare and report, and each refusal's advice,
// followed, pairs rightly.
#include "tool_runner.h"

namespace tool_test {
namespace {

// A printed target: ids in the order the patches were made, locations where the layout put
// them. A1 holds the black, B2 the paper.
const char* const kTarget = "CGATS.17\nBEGIN_DATA_FORMAT\nSAMPLE_ID SAMPLE_LOC CMYK_C CMYK_M "
                            "CMYK_Y CMYK_K LAB_L LAB_A LAB_B\nEND_DATA_FORMAT\nNUMBER_OF_SETS 4\n"
                            "BEGIN_DATA\n1 B2 0 0 0 0 94 0 -3\n2 A1 0 0 0 100 17 0 0\n"
                            "3 B1 0 100 100 0 47 67 47\n4 A2 100 0 100 0 51 -64 28\nEND_DATA\n";

// Measurements of `rows` ("ID NAME L A B").
std::string Measurement(const std::vector<std::string>& rows) {
    return test_support::ChartText("CGATS.17\n", "SAMPLE_ID SAMPLE_NAME LAB_L LAB_A LAB_B", rows,
                                   false);
}

// The instrument numbers its readings in reading order (A1, A2, B1, B2) and names each by
// its location: the black reads L* 16, the paper 95.
const std::vector<std::string> kReadingOrder = {"1 A1 16 0 0", "2 A2 50 -65 27", "3 B1 47 68 48",
                                                "4 B2 95 0 -2"};

class Pairing : public ToolTest {
protected:
    void SetUp() override {
        dir.write("target.it8", kTarget);
        dir.write("export.txt", Measurement(kReadingOrder));
    }
    // The merged L* of each target patch, in the target's order.
    std::vector<std::string> MergedL(const std::string& file) const {
        std::vector<std::string> l;
        const std::string tsv = Tsv(file, "lab");
        for (std::size_t at = tsv.find('\n'); at + 1 < tsv.size(); at = tsv.find('\n', at + 1)) {
            std::size_t cell = at;
            for (int column = 0; column < 3; ++column) {
                cell = tsv.find('\t', cell + 1);
            }
            l.push_back(tsv.substr(cell + 1, tsv.find('\t', cell + 1) - cell - 1));
        }
        return l;
    }
};

TEST_F(Pairing, AReadingOrderExportIsRefusedAndTheAdviceGivesThePaperItsReading) {
    for (const std::vector<std::string>& extra :
         {std::vector<std::string>{}, std::vector<std::string>{"--allow-unpaired"}}) {
        std::vector<std::string> merge{"merge", "target.it8", "export.txt", "-o", "out.it8"};
        merge.insert(merge.end(), extra.begin(), extra.end());
        const RunResult run =
            Expect(1, merge,
                   {"target.it8 and export.txt pair differently by SAMPLE_ID and by name",
                    "SAMPLE_ID 1 (B2 in target.it8, A1 in export.txt)",
                    "--by name pairs by SAMPLE_LOC of target.it8 and SAMPLE_NAME of "
                    "export.txt"});
        EXPECT_FALSE(std::filesystem::exists(dir.path() / "out.it8"));
    }
    for (const std::vector<std::string>& check :
         {std::vector<std::string>{"compare", "target.it8", "export.txt"},
          std::vector<std::string>{"report", "target.it8", "export.txt", "-o", "page.html"}}) {
        const RunResult run = Tool(check);
        const std::string& command = check.front();
        EXPECT_EQ(run.status, 1) << command << run.err;
        ExpectIn(run.err, {"SAMPLE_ID 1 (B2 in target.it8, A1 in export.txt)"});
    }
    Expect(0, {"merge", "target.it8", "export.txt", "-o", "out.it8", "--by", "name"},
           {"note: paired by SAMPLE_LOC of target.it8 and SAMPLE_NAME of "
            "export.txt"});
    // B2 (the paper, SAMPLE_ID 1) has L* 95; A1 (the black) 16.
    EXPECT_EQ(MergedL("out.it8"), (std::vector<std::string>{"95.00", "16.00", "47.00", "50.00"}));
    // The press check by the locations: every patch within 1.5 of its reference.
    const RunResult compared = Expect(0, {"compare", "target.it8", "export.txt", "--by", "name"});
    ExpectIn(compared.out, {"paired     4 patches by sample name"});
}

TEST_F(Pairing, RepeatedOrMistypedIdsNeverPairByPosition) {
    // The reading of id 2 typed twice: refused, the id and its samples named.
    dir.write("twice.txt",
              Measurement({"1 B2 95 0 -2", "2 A1 16 0 0", "2 B1 47 68 48", "4 A2 50 -65 27"}));
    // In the target's order with one id mistyped (4 as 40).
    dir.write("typo.txt",
              Measurement({"1 B2 95 0 -2", "2 A1 16 0 0", "3 B1 47 68 48", "40 A2 50 -65 27"}));
    const struct {
        std::string file;
        std::string message;
    } cases[] = {
        {"twice.txt", "SAMPLE_ID \"2\" stands on samples 2-3 of twice.txt"},
        {"typo.txt", "no partner"},
    };
    for (const auto& c : cases) {
        for (const std::vector<std::string>& check :
             {std::vector<std::string>{"merge", "target.it8", c.file, "-o", "out.it8"},
              std::vector<std::string>{"compare", "target.it8", c.file}}) {
            const RunResult run = Expect(1, check, {c.message});
            EXPECT_EQ(run.err.find("by position"), std::string::npos) << run.err;
        }
    }
    // The locations name every patch once: the refusal's advice pairs by them.
    Expect(0, {"compare", "target.it8", "twice.txt", "--by", "name"});
}

TEST_F(Pairing, RowByRowOnlyWhenAskedAndThenSaid) {
    dir.write("bare.txt", "CGATS.17\nBEGIN_DATA_FORMAT\nLAB_L LAB_A LAB_B\nEND_DATA_FORMAT\n"
                          "NUMBER_OF_SETS 4\nBEGIN_DATA\n95 0 -2\n16 0 0\n47 68 48\n50 -65 27\n"
                          "END_DATA\n");
    Expect(1, {"compare", "target.it8", "bare.txt"},
           {"they share no identity", "--by row pairs row by row, where the rows "
                                      "of bare.txt stand in the order of those of "
                                      "target.it8"});
    const RunResult asked = Expect(0, {"compare", "target.it8", "bare.txt", "--by", "row"},
                                   {"swatchlog compare: note: paired row by row, as asked"});
    ExpectIn(asked.out, {"paired     4 patches by position"});
}

} // namespace
} // namespace tool_test
