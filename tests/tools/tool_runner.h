// Runs the built swatchlog program through the POSIX shell and checks its output.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <sys/wait.h>

#include "chart_text.h"
#include "temp_files.h"

// JSON is checked with jq; a test that needs it is skipped where it is missing.
#define REQUIRE_JQ()                                                                               \
    if (tool_test::Shell("command -v jq >/dev/null") != 0)                                         \
    GTEST_SKIP() << "jq is not installed"

namespace tool_test {

/// `word` quoted for the shell.
inline std::string Word(std::string word) {
    for (auto at = word.find('\''); at != std::string::npos; at = word.find('\'', at + 4)) {
        word.replace(at, 1, "'\\''");
    }
    return "'" + word + "'";
}

inline int Shell(const std::string& command) {
    const int raw = std::system(command.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

struct RunResult {
    int status = -1;
    std::string out;
    std::string err;
};

/// Expects each of `parts` somewhere in `text`.
inline void ExpectIn(const std::string& text, std::initializer_list<std::string> parts) {
    for (const auto& part : parts) {
        EXPECT_NE(text.find(part), std::string::npos) << "\"" << part << "\" not in:\n" << text;
    }
}

/// A fresh folder for each test, and the tool run inside it.
class ToolTest : public testing::Test {
protected:
    test_support::TempDir dir;
    /// The shell command that runs swatchlog in `dir` after `prefix` (variables, a wrapper)
    /// with `args`, each passed as one word whatever it holds.
    std::string Command(const std::vector<std::string>& args,
                        const std::string& prefix = "") const {
        std::string command =
            "cd " + Word(dir.path().string()) + " && " + prefix + " " + Word(SWATCHLOG_BINARY);
        for (const auto& arg : args) {
            command += " " + Word(arg);
        }
        return command;
    }
    RunResult Tool(const std::vector<std::string>& args) const {
        test_support::TempDir capture;
        const int status = Shell(Command(args) + " >" + Word(capture.file("out").string()) + " 2>" +
                                 Word(capture.file("err").string()) + " </dev/null");
        return {status, Read(capture.file("out")), Read(capture.file("err"))};
    }
    /// The system calls `calls` of a run of `args`, as strace lists them.
    std::string Traced(const std::vector<std::string>& args, const std::string& calls) const {
        // LeakSanitizer cannot work under a tracer; a sanitized build runs without it here.
        EXPECT_EQ(Shell(Command(args, "ASAN_OPTIONS=detect_leaks=0 strace -f -e trace=" + calls +
                                          " -o trace.txt") +
                        " >/dev/null 2>&1"),
                  0)
            << args[0];
        return Read("trace.txt");
    }
    /// Runs `args` expecting exit `status` and each of `parts` on standard error.
    RunResult Expect(int status, const std::vector<std::string>& args,
                     std::initializer_list<std::string> parts = {}) const {
        RunResult run = Tool(args);
        EXPECT_EQ(run.status, status) << (args.empty() ? "" : args[0]) << ": " << run.err;
        ExpectIn(run.err, parts);
        return run;
    }
    /// Standard output of a run that is expected to succeed.
    std::string Ok(const std::vector<std::string>& args) const {
        const RunResult run = Tool(args);
        EXPECT_EQ(run.status, 0) << args[0] << ": " << run.err;
        return run.out;
    }
    /// A file's bytes; a plain name is taken from `dir`.
    std::string Read(const std::filesystem::path& file) const {
        return test_support::ReadBytes(dir.path() / file);
    }
    std::string Tsv(const std::string& file, const std::string& spaces) const {
        return Ok({"patches", file, "--spaces", spaces, "--format", "tsv"});
    }
    std::size_t FileCount() const {
        using std::filesystem::directory_iterator;
        return std::distance(directory_iterator(dir.path()), directory_iterator());
    }
};

/// Expects `json` to be exactly one JSON document for which each `jq -e` filter holds
/// (slurping reads every document, so a second one or trailing garbage fails).
inline void ExpectJson(const std::string& json, std::initializer_list<std::string> filters) {
    test_support::TempDir dir;
    const std::string file = Word(dir.write("doc.json", json).string());
    for (const auto& filter : filters) {
        const std::string program = "length == 1 and (.[0] | " + filter + ")";
        EXPECT_EQ(Shell("jq -e -s " + Word(program) + " " + file + " >/dev/null 2>&1"), 0)
            << filter << " on " << json;
    }
}

/// A run the tool refuses: its exit status, a part of its message and its arguments.
struct RefusalCase {
    int status;
    std::string message;
    std::vector<std::string> args;
};

/// A chart with `header` lines after ORIGINATOR (line 2) and `rows` of "ID NAME C M Y K L A B"
/// from line 9 on.
inline std::string LabChart(const std::vector<std::string>& rows, const std::string& header = "") {
    return test_support::ChartText("CGATS.17\nORIGINATOR \"tool test\"\n" + header,
                                   "SAMPLE_ID SAMPLE_NAME CMYK_C CMYK_M CMYK_Y CMYK_K LAB_L LAB_A "
                                   "LAB_B",
                                   rows);
}

/// The wavelengths of a chart of spectra: a `prefix`NNN field every `step` nm from 380 to `last`.
struct SpectralGrid {
    std::string prefix;
    int last;
    int step;
};

/// A chart of spectra: `head` (the identification and header lines), the data format's
/// `fields` then the grid's, and for each of `starts` a row of it followed by `value(row, nm)`
/// at every wavelength.
inline std::string SpectralChart(const std::string& head, const std::string& fields,
                                 const SpectralGrid& grid, const std::vector<std::string>& starts,
                                 const std::function<std::string(std::size_t, int)>& value) {
    std::string text = head + "BEGIN_DATA_FORMAT\n" + fields;
    for (int nm = 380; nm <= grid.last; nm += grid.step) {
        text += " " + grid.prefix + std::to_string(nm);
    }
    text += "\nEND_DATA_FORMAT\nNUMBER_OF_SETS " + std::to_string(starts.size()) + "\nBEGIN_DATA\n";
    for (std::size_t row = 0; row < starts.size(); ++row) {
        text += starts[row];
        for (int nm = 380; nm <= grid.last; nm += grid.step) {
            text += " " + value(row, nm);
        }
        text += "\n";
    }
    return text + "END_DATA\n";
}

} // namespace tool_test
