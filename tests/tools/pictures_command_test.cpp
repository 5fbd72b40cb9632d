// render's layout and labels, compare --picture and the report page.
#include <algorithm>
#include <map>
#include <regex>

#include "tool_runner.h"

namespace tool_test {
namespace {

const std::string kExamples = SWATCHLOG_EXAMPLES_DIR;

// The data-sample-id and data-de of every patch element of a picture or page
// whose class is `kind`, in document order.
std::vector<std::pair<std::string, std::string>> PatchData(const std::string& text,
                                                           const std::string& kind) {
    const std::regex element("<[a-z]+ class=\"" + kind +
                             "\" data-sample-id=\"([^\"]*)\" data-de=\"([^\"]*)\"");
    std::vector<std::pair<std::string, std::string>> found;
    for (std::sregex_iterator it(text.begin(), text.end(), element), end; it != end; ++it) {
        found.emplace_back((*it)[1], (*it)[2]);
    }
    return found;
}

TEST_F(ToolTest, RenderLaysOutLetterNumberIdsAsPrintedAndLabelsThem) {
    // Three strips of two, listed out of order; ids as on the sheet.
    dir.write("chart.it8",
              LabChart({"C2 a 0 0 0 0 50 0 0", "A1 b 0 0 0 0 50 0 0", "B2 c 0 0 0 0 50 0 0",
                        "A2 d 0 0 0 0 50 0 0", "C1 e 0 0 0 0 50 0 0", "B1 f 0 0 0 0 50 0 0"}));
    Ok({"render", "chart.it8", "-o", "chart.svg"});
    const std::string svg = Read("chart.svg");
    ExpectIn(svg, {"3 rows \xc3\x97 2 columns, laid out by SAMPLE_ID", ">C2</text>",
                   "data-sample-id=\"B1\""});
    // Six ids in a square grid would have taken 3 x 3 cells and row numbers.
    dir.write("plain.it8",
              LabChart({"1 a 0 0 0 0 50 0 0", "2 b 0 0 0 0 50 0 0", "3 c 0 0 0 0 50 0 0",
                        "4 d 0 0 0 0 50 0 0", "5 e 0 0 0 0 50 0 0"}));
    Ok({"render", "plain.it8", "-o", "plain.svg"});
    ExpectIn(Read("plain.svg"), {"2 rows \xc3\x97 3 columns, laid out by a square grid"});
}

TEST_F(ToolTest, ComparePictureCarriesEveryPairWithItsDifferenceAndClass) {
    REQUIRE_JQ();
    const RunResult run =
        Tool({"compare", kExamples + "/press_proof.it8", kExamples + "/press_sheet.it8",
              "--picture", "check.svg", "--tolerance", "mean<=1", "--format", "json"});
    EXPECT_EQ(run.status, 3) << run.err; // outside tolerance, and drawn all the same
    dir.write("check.json", run.out);
    test_support::TempDir capture;
    const std::string listed = capture.file("pairs").string();
    ASSERT_EQ(Shell("jq -r '.patches[] | \"\\(.reference_id) \\(.difference)\"' " +
                    Word(dir.file("check.json").string()) + " >" + Word(listed)),
              0);
    std::map<std::string, double> expected;
    std::istringstream lines(test_support::ReadBytes(listed));
    std::string id;
    double difference = 0.0;
    while (lines >> id >> difference) {
        expected[id] = difference;
    }
    const std::string svg = Read("check.svg");
    const auto drawn = PatchData(svg, "patch");
    ASSERT_EQ(drawn.size(), 48u);
    ASSERT_EQ(expected.size(), 48u);
    for (const auto& [sample, de] : drawn) {
        ASSERT_EQ(expected.count(sample), 1u) << sample;
        EXPECT_NEAR(std::stod(de), expected[sample], 1e-4) << sample;
    }
    // Sample 25 differs by 6.66 (the JSON above): framed in the class 5 to 10.
    const auto at = svg.find("data-sample-id=\"25\"");
    ASSERT_NE(at, std::string::npos);
    EXPECT_NE(svg.substr(at, svg.find("</g>", at) - at).find("stroke=\"#e34a33\""),
              std::string::npos);
    ExpectIn(svg, {"5 to 10: 6", "10 or more: 0"});
}

TEST_F(ToolTest, ComparePictureOfAWedgeFollowsTheMeasuredLayout) {
    // Two sheets' worth of a paper and a cyan patch, each paired by device values
    // with the one reference patch of its values: the reference's layout has no
    // place for every pair, the measured chart's has.
    dir.write("ref.it8", LabChart({"1 paper 0 0 0 0 95 0 0", "2 cyan 100 0 0 0 55 -37 -50"}));
    dir.write("wedge.it8", LabChart({"A1 p 0 0 0 0 94 0 1", "A2 c 100 0 0 0 54 -36 -49",
                                     "B1 p 0 0 0 0 96 0 0", "B2 c 100 0 0 0 56 -38 -50"}));
    Ok({"compare", "ref.it8", "wedge.it8", "--by", "device", "--picture", "wedge.svg"});
    const std::string svg = Read("wedge.svg");
    ExpectIn(svg, {"laid out as the measured chart by SAMPLE_ID"});
    std::vector<std::string> ids;
    for (const auto& [id, de] : PatchData(svg, "patch")) {
        ids.push_back(id);
    }
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<std::string>{"A1", "A2", "B1", "B2"}));
}

TEST_F(ToolTest, ReportIsOneSelfContainedPageWithVerdictsAndWorstPatches) {
    Expect(3, {"report", kExamples + "/press_proof.it8", kExamples + "/press_sheet.it8", "-o",
               "report.html", "--tolerance", "mean<=2.5,solids:max<=5", "--worst", "3"});
    const std::string page = Read("report.html");
    ExpectIn(page, {"<!DOCTYPE html>", "outside tolerance", ">mean&lt;=2.5</td>",
                    ">solids:max&lt;=5</td>", "The 3 worst patches", "Spectra of the worst patches",
                    "25 reference", "25 measured", "</html>"});
    EXPECT_EQ(PatchData(page, "patch").size(), 48u + 3u); // the picture and the worst rows
    // Nothing is fetched: no script, style sheet, font or image from elsewhere.
    for (const char* outside : {"<script", "<link", "@import", "url(", "src=", "@font-face"}) {
        EXPECT_EQ(page.find(outside), std::string::npos) << outside;
    }
    std::string withoutNamespace = page;
    for (auto at = withoutNamespace.find("http://www.w3.org/2000/svg"); at != std::string::npos;
         at = withoutNamespace.find("http://www.w3.org/2000/svg")) {
        withoutNamespace.erase(at, 26);
    }
    EXPECT_EQ(withoutNamespace.find("http"), std::string::npos);
}

TEST_F(ToolTest, ReportOfSeveralSheetsBeginsWithALinePerSheet) {
    const std::string proof = kExamples + "/press_proof.it8";
    const RunResult run = Tool({"report", proof, proof, kExamples + "/press_sheet.it8", "-o",
                                "report.html", "--tolerance", "mean<=1"});
    EXPECT_EQ(run.status, 3) << run.err; // the sheet fails, the proof against itself passes
    const std::string page = Read("report.html");
    ExpectIn(page, {"<h1>Press checks against ", "href=\"#check-1\"", "href=\"#check-2\"",
                    "<section id=\"check-2\">", "text pass\">pass</td>", "text fail\">fail</td>"});
    EXPECT_EQ(PatchData(page, "patch").size(), 2u * (48u + 10u));
}

TEST_F(ToolTest, RenderPlotsTheChosenSpectraWithALegend) {
    Ok({"render", kExamples + "/press_proof.it8", "-o", "proof.svg", "--samples", "1,25"});
    const std::string svg = Read("proof.svg");
    ExpectIn(svg, {"wavelength (nm)", "reflectance factor", "class=\"legend\"", ">1</text>",
                   ">25</text>"});
    EXPECT_EQ(svg.find("spectra, each line"), std::string::npos); // two lines are listed
}

// A compare or report that fails writes no file.
TEST_F(ToolTest, APictureOrReportThatCannotBeMadeLeavesNoFile) {
    const std::string proof = kExamples + "/press_proof.it8";
    const std::string sheet = kExamples + "/press_sheet.it8";
    const RefusalCase cases[] = {
        {2,
         "--picture draws one comparison",
         {"compare", proof, sheet, sheet, "--picture", "p.svg"}},
        {1, "missing.it8", {"report", proof, "missing.it8", "-o", "report.html"}},
    };
    for (const auto& c : cases) {
        Expect(c.status, c.args, {c.message});
        EXPECT_EQ(FileCount(), 0u) << c.args[0];
    }
}

} // namespace
} // namespace tool_test
