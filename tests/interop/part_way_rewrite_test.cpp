// A file rewritten in place reads, for every chart reader, as the old chart,
// the new one or nothing at all: the writer is killed at every boundary between
// the pieces of its new content and what it leaves is handed to Little CMS
// (cmsIT8LoadFromFile), to ArgyllCMS (colverify, where installed) and to our
// own reader. And writers of one file take turns: two that rewrite it at once,
// slowly and with kills among them, leave one whole content, never a mix.
#if defined(__linux__)

#include <gtest/gtest.h>
#include <lcms2.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "it8/files/output_target.h"
#include "it8/it8_reader_writer.h"
#include "temp_files.h"

namespace {

namespace fs = std::filesystem;
using test_support::ReadBytes;
using test_support::TempDir;
using test_support::Wide;

// A chart of L*a*b* patches, each row "N<TAB>L<TAB>a<TAB>b" with L from `l`.
std::string LabChart(int rows, int l) {
    std::string text = "CGATS.17\nORIGINATOR\t\"proof room\"\nNUMBER_OF_FIELDS\t4\n"
                       "BEGIN_DATA_FORMAT\nSAMPLE_ID\tLAB_L\tLAB_A\tLAB_B\nEND_DATA_FORMAT\n"
                       "NUMBER_OF_SETS\t" +
                       std::to_string(rows) + "\nBEGIN_DATA\n";
    for (int row = 1; row <= rows; ++row) {
        text += std::to_string(row) + "\t" + std::to_string(l) + ".00\t1.00\t-1.00\n";
    }
    return text + "END_DATA\n";
}

// The old chart has more rows, so that the new text followed by what is left of
// the old would still read as a chart to a reader that skipped the first line.
const std::string kOld = LabChart(40, 50);
const std::string kNew = LabChart(12, 70);
const std::string kOther = LabChart(12, 30);

bool LittleCmsLoads(const fs::path& path) {
    cmsSetLogErrorHandler([](cmsContext, cmsUInt32Number, const char*) {});
    const std::unique_ptr<void, decltype(&cmsIT8Free)> handle(
        cmsIT8LoadFromFile(nullptr, path.string().c_str()), cmsIT8Free);
    return handle != nullptr;
}

bool OursReads(const fs::path& path) {
    CIT8ReaderWriter chart;
    return chart.ReadChartFile(Wide(path)) == 0;
}

const char* const kColverify = "/usr/bin/colverify";

// ArgyllCMS reads both files and compares their L*a*b*: exit 0 only when it
// took both for charts.
bool ArgyllReads(const fs::path& path) {
    const std::string command = std::string(kColverify) + " '" + path.string() + "' '" +
                                path.string() + "' >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

// The content handed out in `count` pieces; the writing process stops itself
// (SIGSTOP) after each, so that the test can kill it at that boundary.
it8::files::Content StoppingPieces(const std::string& text, int count) {
    return {text.size(), [&text, count](const it8::files::PieceSink& sink) {
                const std::size_t step = (text.size() + count - 1) / count;
                for (std::size_t at = 0; at < text.size(); at += step) {
                    if (!sink(text.data() + at, std::min(step, text.size() - at))) {
                        return false;
                    }
                    raise(SIGSTOP);
                }
                return true;
            }};
}

int Write(const fs::path& target, const it8::files::Content& content) {
    it8::files::OutputTarget output;
    if (output.Open(target)) {
        return 2;
    }
    return output.Replace(content).outcome == it8::files::Outcome::Written ? 0 : 1;
}

// Rewrites `target` in a child, killed at its `boundary`-th stop (from 1);
// answers false when the child ran to its end first.
bool KilledAtBoundary(const fs::path& target, int pieces, int boundary) {
    const pid_t child = fork();
    if (child == 0) {
        _exit(Write(target, StoppingPieces(kNew, pieces)));
    }
    for (int stops = 0;;) {
        int status = 0;
        waitpid(child, &status, WUNTRACED);
        if (WIFEXITED(status) || WIFSIGNALED(status)) {
            return false;
        }
        if (++stops == boundary) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return true;
        }
        kill(child, SIGCONT);
    }
}

} // namespace

TEST(PartWayRewrite, EveryReaderRefusesAFileKilledAtAnyPieceBoundary) {
    constexpr int kPieces = 12;
    const bool argyll = access(kColverify, X_OK) == 0;
    TempDir dir;
    const fs::path target = dir.file("sheet.it8");
    // The three readers take the two whole charts, or the test proves nothing.
    test_support::WriteBytes(target, kOld);
    ASSERT_TRUE(LittleCmsLoads(target) && OursReads(target) && (!argyll || ArgyllReads(target)));
    int partWay = 0;
    for (int boundary = 1;; ++boundary) {
        SCOPED_TRACE("killed at piece boundary " + std::to_string(boundary));
        test_support::WriteBytes(target, kOld);
        fs::remove(dir.file("link.it8"));
        fs::create_hard_link(target, dir.file("link.it8")); // two links: rewritten in place
        if (!KilledAtBoundary(target, kPieces, boundary)) {
            EXPECT_EQ(ReadBytes(target), kNew);
            EXPECT_TRUE(LittleCmsLoads(target) && OursReads(target));
            break;
        }
        const std::string left = ReadBytes(target);
        ASSERT_NE(left, kOld) << "the first piece is written after the file is marked";
        ASSERT_NE(left, kNew);
        ++partWay;
        EXPECT_FALSE(LittleCmsLoads(target)) << left;
        EXPECT_FALSE(OursReads(target)) << left;
        if (argyll) {
            EXPECT_FALSE(ArgyllReads(target)) << left;
        }
    }
    EXPECT_EQ(partWay, kPieces);
    if (!argyll) {
        std::cout << "ArgyllCMS (colverify) is not installed: checked with Little CMS and ours\n";
    }
}

TEST(PartWayRewrite, WritersOfOneFileTakeTurnsEvenWhenOneIsKilled) {
    constexpr int kRuns = 6;
    TempDir dir;
    const fs::path target = dir.file("sheet.it8");
    for (int run = 0; run < kRuns; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        test_support::WriteBytes(target, kOld);
        fs::remove(dir.file("link.it8"));
        fs::create_hard_link(target, dir.file("link.it8"));
        // The first writer stops after each piece; the second starts while it
        // is stopped part-way, through the other name of the file.
        const pid_t first = fork();
        if (first == 0) {
            _exit(Write(target, StoppingPieces(kNew, 8)));
        }
        int status = 0;
        waitpid(first, &status, WUNTRACED); // stopped after its first piece
        ASSERT_TRUE(WIFSTOPPED(status));
        const pid_t second = fork();
        if (second == 0) {
            _exit(Write(dir.file("link.it8"), it8::files::BytesContent(kOther)));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20)); // the second one waits
        const bool killFirst = run % 2 == 1;
        if (killFirst) {
            kill(first, SIGKILL);
            waitpid(first, &status, 0);
        } else {
            for (;;) {
                kill(first, SIGCONT);
                waitpid(first, &status, WUNTRACED);
                if (WIFEXITED(status)) {
                    break;
                }
            }
            EXPECT_EQ(WEXITSTATUS(status), 0);
        }
        waitpid(second, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
        // The second writer went last and wrote its whole content: the first's
        // was either whole before it or cut off by the kill and replaced.
        EXPECT_EQ(ReadBytes(target), kOther);
    }
}

#endif
