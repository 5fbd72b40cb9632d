// The report page of an argyll-ref chart pair in headless Chromium: no console message,
// every patch in the built page; a screenshot is kept as REPORT_SCREENSHOT.
#include <regex>
#include <set>

#include "tool_runner.h"

namespace tool_test {
namespace {

// Compares the installed argyll-ref CMP_Digital_Target-4 pair with the tool, then loads the
// written report page in headless Chromium and checks what the browser built. The expected sample
// IDs come from compare's JSON output, read with jq. The patch elements in Chromium's dumped DOM
// must match those IDs as a multiset, and each must show a difference near zero. The browser log
// must hold no console message. A last run saves a screenshot to REPORT_SCREENSHOT.
const std::string kRef = "/usr/share/color/argyll/ref/";

// Builds a shell line that kills chromium after 50 seconds, sends its stdout and stderr to the
// given files (quoted by Word) and gives it no standard input.
std::string Chromium(const std::string& arguments, const std::string& out, const std::string& err) {
    return "timeout 50 chromium --headless --disable-gpu --no-sandbox --hide-scrollbars "
           "--enable-logging=stderr --v=0 " +
           arguments + " >" + Word(out) + " 2>" + Word(err) + " </dev/null";
}

TEST_F(ToolTest, ReportOpensInHeadlessChromiumWithEveryPatch) {
    if (Shell("command -v chromium >/dev/null") != 0) {
        GTEST_SKIP() << "chromium is not installed (Debian package chromium)";
    }
    if (!std::filesystem::exists(kRef + "CMP_Digital_Target-4.cie")) {
        GTEST_SKIP() << "CMP_Digital_Target-4 is not installed (Debian package argyll-ref)";
    }
    test_support::TempDir capture;
    const std::string dom = capture.file("dom.html").string();
    const std::string log = capture.file("log.txt").string();
    // A run on a blank page first tells a browser that cannot start here, which skips the test,
    // apart from a report that fails to load, which fails it.
    if (Shell(Chromium("--dump-dom about:blank", dom, log)) != 0) {
        GTEST_SKIP() << "chromium cannot run here: " << Read(log);
    }
    REQUIRE_JQ();
    const RunResult compared = Expect(0, {"compare", kRef + "CMP_Digital_Target-4.ti2",
                                          kRef + "CMP_Digital_Target-4.cie", "--format", "json"});
    dir.write("check.json", compared.out);
    const std::string ids = capture.file("ids").string();
    ASSERT_EQ(Shell("jq -r '.patches[] | .reference_id' " + Word(dir.file("check.json").string()) +
                    " >" + Word(ids)),
              0);
    // A multiset, so a sample ID listed twice by compare must also appear twice in the page.
    std::multiset<std::string> expected;
    std::istringstream listed(test_support::ReadBytes(ids));
    for (std::string id; listed >> id;) {
        expected.insert(id);
    }
    ASSERT_EQ(expected.size(), 570u);

    Ok({"report", kRef + "CMP_Digital_Target-4.ti2", kRef + "CMP_Digital_Target-4.cie", "-o",
        "report.html", "--tolerance", "mean<=1,p95<=2"});
    const std::string url = "file://" + dir.file("report.html").string();
    ASSERT_EQ(Shell(Chromium("--dump-dom " + Word(url), dom, log)), 0) << Read(log);
    const std::string console = Read(log);
    // Any line carrying the ":CONSOLE" marker in the stderr log counts as a console message from
    // the page.
    EXPECT_EQ(console.find(":CONSOLE"), std::string::npos) << console;

    // The page as the browser built it: the difference picture's patch elements.
    const std::string page = Read(dom);
    const std::regex element("<g class=\"patch\" data-sample-id=\"([^\"]*)\" data-de=\"([^\"]*)\"");
    std::multiset<std::string> shown;
    for (std::sregex_iterator it(page.begin(), page.end(), element), end; it != end; ++it) {
        shown.insert((*it)[1]);
        EXPECT_NEAR(std::stod((*it)[2]), 0.0, 1e-4) << (*it)[1]; // the same values on both sides
    }
    EXPECT_EQ(shown, expected);
    EXPECT_NE(page.find("within tolerance"), std::string::npos);

    const std::filesystem::path screenshot = REPORT_SCREENSHOT;
    // Removed first, so the existence check below can only pass on a screenshot written by this
    // run.
    std::filesystem::remove(screenshot);
    ASSERT_EQ(Shell(Chromium("--window-size=1400,2400 --screenshot=" + Word(screenshot.string()) +
                                 " " + Word(url),
                             dom, log)),
              0)
        << Read(log);
    ASSERT_TRUE(std::filesystem::exists(screenshot));
    EXPECT_GT(std::filesystem::file_size(screenshot), 10000u);
}

} // namespace
} // namespace tool_test
