// A writer killed at any moment of putting its chart in place leaves the old
// chart, the new one or a file that does not read, and no temporary file that
// the next write in the folder does not remove. The writing child is stopped
// at every system call it makes (entering it and returning from it), in turn,
// and killed there.
#if defined(__linux__)

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/ptrace.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "../files/child_process.h"
#include "it8_write_helper_chart.h"
#include "write_test_support.h"

namespace fs = std::filesystem;
using test_support::ReadBytes;
using test_support::TempDir;
using test_support::Wide;

namespace {

std::string NewChartText() {
    return write_test::Joined(write_test::kHelperChartLines, "\n");
}

// A valid chart with more rows than the new one, so that the new text followed
// by what is left of it would still read as a chart.
std::string OldChartText() {
    std::string text = "CGATS.17\nNUMBER_OF_FIELDS\t2\nBEGIN_DATA_FORMAT\nSAMPLE_ID\tCMYK_C\n"
                       "END_DATA_FORMAT\nNUMBER_OF_SETS\t40\nBEGIN_DATA\n";
    for (int row = 1; row <= 40; ++row) {
        text += std::to_string(row) + "\t" + std::to_string(row) + ".00\n";
    }
    return text + "END_DATA\n";
}

bool Reads(const fs::path& path) {
    CIT8ReaderWriter chart;
    return chart.ReadChartFile(Wide(path)) == 0;
}

enum class Run { Killed, Finished, NoTracing };

// Forks a child that writes the helper chart to `target` (first taking away
// unnamed files where `noUnnamedFiles`) and kills it at its `stop`-th system
// call stop after it started writing.
Run WriteKilledAt(const fs::path& target, int stop, bool noUnnamedFiles) {
    const pid_t child = fork();
    if (child == 0) {
        CIT8ReaderWriter chart;
        write_test::FillHelperChart(chart);
        if ((noUnnamedFiles && !files_test::WithoutFallocateAndUnnamedFiles()) ||
            ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) {
            _exit(77);
        }
        raise(SIGSTOP);
        _exit(write_test::WriteNew(chart, target));
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFSTOPPED(status)) {
        return Run::NoTracing;
    }
    ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
    int stops = 0;
    int pass = 0; // a signal to hand on to the child
    for (;;) {
        ptrace(PTRACE_SYSCALL, child, nullptr, pass);
        waitpid(child, &status, 0);
        pass = 0;
        if (WIFEXITED(status) || WIFSIGNALED(status)) {
            return Run::Finished;
        }
        if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
            pass = WSTOPSIG(status);
        } else if (++stops == stop) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return Run::Killed;
        }
    }
}

struct Leftover {
    std::string name;
    struct stat info;
};

std::vector<Leftover> Temporaries(const fs::path& folder) {
    std::vector<Leftover> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(".rdv", 0) == 0) {
            Leftover leftover{name, {}};
            lstat(entry.path().c_str(), &leftover.info);
            found.push_back(leftover);
        }
    }
    return found;
}

struct Figures {
    int points = 0;     // kill points
    int old = 0;        // the old chart left
    int written = 0;    // the new chart left
    int unreadable = 0; // a file that does not read
    int leftovers = 0;  // a temporary file left (removed by the next write)
};

// Kills the writer at every stop in turn until it finishes unkilled; checks
// the target and the folder after each kill.
Figures KillAtEveryStop(const std::string& what, bool existing, bool linked, bool noUnnamed) {
    TempDir dir;
    const fs::path target = dir.file("chart.it8");
    const bool root = geteuid() == 0;
    Figures figures;
    for (int stop = 1;; ++stop) {
        fs::remove(target);
        fs::remove(dir.file("second name.it8"));
        if (existing) {
            test_support::WriteBytes(target, OldChartText());
            // Root writes a file of another group, which its own group may not read.
            chmod(target.c_str(), 0640);
            if (root) {
                EXPECT_EQ(chown(target.c_str(), 0, 65534), 0);
            }
            if (linked) {
                fs::create_hard_link(target, dir.file("second name.it8"));
            }
        }
        const Run run = WriteKilledAt(target, stop, noUnnamed);
        if (run == Run::NoTracing) {
            ADD_FAILURE() << "cannot trace a child here";
            return figures;
        }
        if (run == Run::Finished) {
            EXPECT_EQ(ReadBytes(target), NewChartText()) << what << ": unkilled";
            break;
        }
        ++figures.points;
        std::error_code ec;
        const bool present = fs::exists(target, ec);
        const std::string bytes = present ? ReadBytes(target) : "";
        const bool isOld = existing ? bytes == OldChartText() : !present;
        if (isOld) {
            ++figures.old;
        } else if (bytes == NewChartText()) {
            ++figures.written;
        } else {
            EXPECT_FALSE(Reads(target)) << what << ", killed at stop " << stop << ": it reads:\n"
                                        << bytes;
            ++figures.unreadable;
        }
        // A temporary file left is private: the caller's, and mode 0600 or
        // already the target's group and mode.
        const std::vector<Leftover> left = Temporaries(dir.path());
        for (const Leftover& l : left) {
            const bool privateMode = (l.info.st_mode & 07777) == 0600;
            const bool targetsOwn = existing && (l.info.st_mode & 07777) == 0640 &&
                                    l.info.st_gid == (root ? 65534u : getegid());
            EXPECT_TRUE(l.info.st_uid == geteuid() && (privateMode || targetsOwn))
                << what << ", killed at stop " << stop << ": " << l.name << " mode " << std::oct
                << (l.info.st_mode & 07777);
        }
        if (!left.empty()) {
            ++figures.leftovers;
            CIT8ReaderWriter next;
            write_test::FillHelperChart(next);
            EXPECT_EQ(write_test::WriteNew(next, dir.file("next.it8")), 0);
            EXPECT_TRUE(Temporaries(dir.path()).empty())
                << what << ", killed at stop " << stop << ": the next write left a temporary";
            fs::remove(dir.file("next.it8"));
        }
    }
    std::cout << what << ": " << figures.points << " kill points: old " << figures.old << ", new "
              << figures.written << ", unreadable " << figures.unreadable
              << ", temporary left (removed by the next write) " << figures.leftovers << "\n";
    return figures;
}

} // namespace

TEST(CommitKill, EveryKillLeavesOldNewOrUnreadableAndNoTemporary) {
    // Can this machine trace a child at all?
    if (files_test::InChild([] { return ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) == 0; }) != 1) {
        GTEST_SKIP() << "tracing a child is not allowed here";
    }
    const Figures renamed = KillAtEveryStop("replaced by rename", true, false, false);
    EXPECT_GT(renamed.points, 10);
    EXPECT_GT(renamed.written, 0);
    const Figures inPlace = KillAtEveryStop("written in place", true, true, false);
    EXPECT_GT(inPlace.unreadable, 0) << "the in-place path was not driven";
    const Figures created = KillAtEveryStop("new target", false, false, false);
    EXPECT_EQ(created.unreadable, 0); // it appears whole or not at all
    EXPECT_EQ(created.leftovers, 0);  // linked in directly: never named before
    const bool filtered = files_test::InChild([] {
                              return files_test::WithoutFallocateAndUnnamedFiles() ? 0 : 1;
                          }) == 0;
    if (filtered) {
        const Figures named =
            KillAtEveryStop("replaced by rename, no unnamed files", true, false, true);
        EXPECT_GT(named.leftovers, 0) << "the named temporary was never seen";
        KillAtEveryStop("written in place, no fallocate", true, true, true);
    } else {
        std::cout << "unnamed files cannot be taken away here (seccomp); that run is skipped\n";
    }
}

#endif
