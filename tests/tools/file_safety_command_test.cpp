// The tool's files while a second process replaces, swaps, links or kills.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tool_runner.h"

namespace tool_test {
namespace {

namespace fs = std::filesystem;

// A chart of `count` patches whose SAMPLE_IDs all start with `idPrefix` and
// whose L* are all `lightness`: two versions differ in both, so a result that
// takes ids from one and values from the other shows.
std::string Version(const std::string& idPrefix, const std::string& lightness, int count) {
    std::string text = "CGATS.17\nNUMBER_OF_FIELDS 4\nBEGIN_DATA_FORMAT\n"
                       "SAMPLE_ID LAB_L LAB_A LAB_B\nEND_DATA_FORMAT\nNUMBER_OF_SETS " +
                       std::to_string(count) + "\nBEGIN_DATA\n";
    for (int i = 1; i <= count; ++i) {
        text += idPrefix + std::to_string(i) + " " + lightness + " 0 0\n";
    }
    return text + "END_DATA\n";
}

const std::string kTwoTables = "CTI3\nNUMBER_OF_FIELDS 4\nBEGIN_DATA_FORMAT\n"
                               "SAMPLE_ID LAB_L LAB_A LAB_B\nEND_DATA_FORMAT\n"
                               "NUMBER_OF_SETS 1\nBEGIN_DATA\n1 50 10 -10\nEND_DATA\n"
                               "CAL\nNUMBER_OF_FIELDS 4\nBEGIN_DATA_FORMAT\n"
                               "RGB_I RGB_R RGB_G RGB_B\nEND_DATA_FORMAT\n"
                               "NUMBER_OF_SETS 2\nBEGIN_DATA\n0 0 0 0\n1 255 255 255\nEND_DATA\n";

void Pause(long microseconds) {
    timespec pause{microseconds / 1000000, (microseconds % 1000000) * 1000};
    nanosleep(&pause, nullptr);
}

// A second process that runs `loop` over and over until it is stopped; the
// loop may use only system calls (the child of a test must not allocate).
class Busy {
public:
    explicit Busy(const std::function<void()>& loop) : pid_(fork()) {
        if (pid_ == 0) {
            for (;;) {
                loop();
            }
        }
    }
    ~Busy() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;
    bool Started() const { return pid_ > 0; }

private:
    pid_t pid_;
};

// Puts `content` in place as `target` by writing `scratch` and renaming it, as
// a careful writer does.
void ReplaceByRename(const std::string& scratch, const std::string& target,
                     const std::string& content) {
    const int fd = open(scratch.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd >= 0) {
        const ssize_t written = write(fd, content.data(), content.size());
        (void)written;
        close(fd);
        rename(scratch.c_str(), target.c_str());
    }
}

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Whether a result holds ids of one version and values of the other.
bool Mixed(const std::string& text) {
    return (Has(text, "qa1") && Has(text, "22.22")) || (Has(text, "qb1") && Has(text, "11.11"));
}

// Starts the tool with `args`, its output thrown away, and `tmpdir` as its
// temporary folder where one is given; the caller kills and reaps it.
pid_t StartTool(const std::vector<std::string>& args, const std::string& tmpdir = "") {
    std::vector<char*> argv{const_cast<char*>(SWATCHLOG_BINARY)};
    for (const auto& arg : args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        if (!tmpdir.empty()) {
            setenv("TMPDIR", tmpdir.c_str(), 1);
        }
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        execv(SWATCHLOG_BINARY, argv.data());
        _exit(127);
    }
    return child;
}

void Stop(pid_t child) {
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
}

class FileSafetyTest : public ToolTest {
protected:
    std::string Path(const std::string& name) const { return dir.file(name).string(); }
    /// The tool run in `dir` through the shell with `prefix` before it
    /// (variables) and `suffix` after its words (redirections); its status.
    int ShellTool(const std::string& prefix, const std::vector<std::string>& args,
                  const std::string& suffix) const {
        return Shell(Command(args, prefix) + " " + suffix);
    }
};

// Ids and values of a chart come from one read of it: with the file replaced
// every millisecond by rename, each result is one version or the other.
TEST_F(FileSafetyTest, AChartReplacedWhileItIsReadGivesOneVersionNeverAMix) {
    const std::string a = Version("qa", "11.11", 3000);
    const std::string b = Version("qb", "22.22", 3000);
    dir.write("chart.it8", a);
    const std::string scratch = Path("next.tmp");
    const std::string target = Path("chart.it8");
    const Busy swapper([&] {
        ReplaceByRename(scratch, target, b);
        Pause(1000);
        ReplaceByRename(scratch, target, a);
        Pause(1000);
    });
    ASSERT_TRUE(swapper.Started());
    for (int run = 0; run < 30; ++run) {
        const RunResult patches = Expect(0, {"patches", "chart.it8", "--spaces", "lab"});
        EXPECT_FALSE(Mixed(patches.out)) << "patches, run " << run;
        const RunResult convert =
            Expect(0, {"convert", "chart.it8", "--keep-ids", "-o", "out.it8"});
        EXPECT_FALSE(Mixed(Read("out.it8"))) << "convert, run " << run;
    }
}

// A table of a file of several is read from a private copy in memory:
// nothing appears in the temporary folder while the tool runs, and nothing
// stays there when it is killed.
TEST_F(FileSafetyTest, ATableOfSeveralLeavesNothingInTheTemporaryFolder) {
    std::string many;
    for (int i = 0; i < 400; ++i) {
        many += kTwoTables;
    }
    dir.write("many.ti3", many);
    chmod(Path("many.ti3").c_str(), 0600);
    fs::create_directory(dir.file("tmp"));
    const std::string tmp = "TMPDIR=" + Word(Path("tmp"));
    EXPECT_EQ(ShellTool(tmp, {"patches", "many.ti3", "--table", "2"}, ">/dev/null"), 0);
    EXPECT_EQ(ShellTool(tmp, {"validate", "many.ti3"}, ">/dev/null"), 0);

    std::size_t seen = 0;
    for (int run = 0; run < 20; ++run) {
        const pid_t child = StartTool({"validate", Path("many.ti3")}, Path("tmp"));
        ASSERT_GT(child, 0);
        // Watch the folder for a while, then kill the tool wherever it is.
        for (int look = 0; look < run * 5; ++look) {
            seen += static_cast<std::size_t>(
                std::distance(fs::directory_iterator(dir.file("tmp")), fs::directory_iterator()));
            Pause(200);
        }
        Stop(child);
    }
    EXPECT_EQ(seen, 0u);
    EXPECT_TRUE(fs::is_empty(dir.file("tmp")));
}

// The shell's ">>" makes standard output append to a log: the chart is added
// after the log's earlier lines, never in their place.
TEST_F(FileSafetyTest, StandardOutputRedirectedToALogIsAppendedTo) {
    dir.write("small.it8", Version("qa", "11.11", 2));
    dir.write("log.txt", "earlier line\n");
    EXPECT_EQ(ShellTool("", {"convert", "small.it8", "--keep-ids", "-o", "/dev/stdout"},
                        ">>log.txt 2>/dev/null"),
              0);
    EXPECT_EQ(ShellTool("", {"render", "small.it8", "-o", "/dev/stdout"}, ">>log.txt 2>/dev/null"),
              0);
    const std::string log = Read("log.txt");
    EXPECT_EQ(log.rfind("earlier line\nCGATS.17", 0), 0u) << log;
    EXPECT_TRUE(Has(log, "qa2")) << log;
    EXPECT_TRUE(Has(log, "</svg>")) << log;
    EXPECT_EQ(log.find("CGATS.17"), log.rfind("CGATS.17"));
}

// An input swapped back and forth for a link to /dev/zero is checked after it
// is opened: the tool reads the chart or refuses the device, and never reads
// the device for ever.
TEST_F(FileSafetyTest, AnInputSwappedForADeviceIsRefusedNotReadForEver) {
    const std::string chart = Version("qa", "11.11", 50);
    dir.write("chart.it8", chart);
    const std::string scratch = Path("next.tmp");
    const std::string link = Path("link.tmp");
    const std::string target = Path("chart.it8");
    const Busy swapper([&] {
        ReplaceByRename(scratch, target, chart);
        Pause(300);
        if (symlink("/dev/zero", link.c_str()) == 0) {
            rename(link.c_str(), target.c_str());
        }
        Pause(300);
    });
    ASSERT_TRUE(swapper.Started());
    int refused = 0;
    for (int run = 0; run < 30; ++run) {
        const int status = ShellTool("timeout 20", {"patches", "chart.it8"}, ">/dev/null 2>&1");
        EXPECT_TRUE(status == 0 || status == 1) << "status " << status << ", run " << run;
        refused += status == 1 ? 1 : 0;
    }
    RecordProperty("refused_runs", refused);
}

// In a folder another user may write, every new name there is swapped for a
// link to a file of someone else's: the tool's work never goes through a
// name, so that file is never written and the output is the chart.
TEST_F(FileSafetyTest, ASharedOutputFolderCannotRedirectTheWrite) {
    dir.write("small.it8", Version("qa", "11.11", 20));
    const std::string victim = dir.write("victim.it8", "someone else's\n").string();
    fs::create_directory(dir.file("shared"));
    const std::string shared = Path("shared");
    const Busy swapper([&] {
        // Each entry but the output and the swapper's own links becomes a link.
        DIR* folder = opendir(shared.c_str());
        if (folder == nullptr) {
            return;
        }
        while (const dirent* entry = readdir(folder)) {
            if (entry->d_name[0] == '.' &&
                (entry->d_name[1] == '\0' ||
                 (entry->d_name[1] == '.' && entry->d_name[2] == '\0'))) {
                continue;
            }
            if (std::strcmp(entry->d_name, "out.it8") == 0) {
                continue;
            }
            const int fd = dirfd(folder);
            struct stat info {};
            if (fstatat(fd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
                !S_ISLNK(info.st_mode)) {
                unlinkat(fd, entry->d_name, 0);
                symlinkat(victim.c_str(), fd, entry->d_name);
            }
        }
        closedir(folder);
    });
    ASSERT_TRUE(swapper.Started());
    // Whoever may write the folder may also put a link in the output's place
    // (they caught the new file's name in the moment before its rename); the
    // next run would follow it, as it follows any link, so it is taken away.
    int outputsSwapped = 0;
    for (int run = 0; run < 10; ++run) {
        Expect(0, {"convert", "small.it8", "--keep-ids", "-o", "shared/out.it8"});
        EXPECT_EQ(test_support::ReadBytes(victim), "someone else's\n") << "run " << run;
        if (fs::is_symlink(dir.file("shared/out.it8"))) {
            ++outputsSwapped;
            fs::remove(dir.file("shared/out.it8"));
        } else {
            EXPECT_TRUE(Has(Read("shared/out.it8"), "qa20")) << "run " << run;
        }
    }
    RecordProperty("outputs_swapped", outputsSwapped);
}

// A chart's first word after a byte-order mark is its identification alone,
// and control characters in its cells reach the terminal escaped, in the
// table and in CSV alike.
TEST_F(FileSafetyTest, ByteOrderMarkAndControlCharactersDoNotReachTheOutputRaw) {
    dir.write("bom.it8", "\xEF\xBB\xBF" + Version("qa", "11.11", 2));
    const std::string info = Ok({"info", "bom.it8"});
    ExpectIn(info, {"identification   CGATS.17\n"});
    EXPECT_FALSE(Has(info.substr(info.find("keywords")), "CGATS.17")) << info;
    const RunResult convert = Expect(0, {"convert", "bom.it8", "--keep-ids", "-o", "out.it8"});
    EXPECT_FALSE(Has(convert.err, "CGATS.17")) << convert.err;

    dir.write("names.it8", "CGATS.17\nNUMBER_OF_FIELDS 3\nBEGIN_DATA_FORMAT\n"
                           "SAMPLE_ID SAMPLE_NAME LAB_L\nEND_DATA_FORMAT\nNUMBER_OF_SETS 1\n"
                           "BEGIN_DATA\n1 \x1b]0;owned\x07\x1b[31mred\xC2\x9b"
                           "2J 50\nEND_DATA\n");
    for (const char* format : {"table", "csv", "tsv"}) {
        const std::string out = Ok({"patches", "names.it8", "--format", format});
        EXPECT_EQ(out.find_first_of("\x1b\x07"), std::string::npos) << format << ": " << out;
        EXPECT_FALSE(Has(out, "\xC2\x9b")) << format;
        EXPECT_TRUE(Has(out, "\\x1b]0;owned\\x07\\x1b[31mred\\u009b2J")) << format << ": " << out;
    }
}

// Notes, warnings and errors quote header values and cells, and info lists
// header lines that are no keywords: none of them reaches the terminal raw.
TEST_F(FileSafetyTest, MessagesAndInfoLinesQuotingTheFileAreEscaped) {
    dir.write("esc.it8", "CGATS.17\nILLUMINANT \"D\x1b[31m65\"\n\x1b[2J\nNUMBER_OF_FIELDS 4\n"
                         "BEGIN_DATA_FORMAT\nSAMPLE_ID LAB_L LAB_A LAB_B\nEND_DATA_FORMAT\n"
                         "NUMBER_OF_SETS 2\nBEGIN_DATA\n1 5\x1b[36m 0 0\n2 60\x9b 1 1\nEND_DATA\n");
    const auto raw = [](const std::string& text) {
        return text.find_first_of("\x1b\x9b") != std::string::npos;
    };
    const RunResult info = Tool({"info", "esc.it8"});
    EXPECT_FALSE(raw(info.out + info.err)) << info.out << info.err;
    ExpectIn(info.out, {"header lines that are no keywords\n  \\x1b[2J\n"});
    for (const std::vector<std::string>& args : {std::vector<std::string>{"patches", "esc.it8"},
                                                 {"validate", "esc.it8"},
                                                 {"convert", "esc.it8", "-o", "out.it8"},
                                                 {"render", "esc.it8", "-o", "out.svg"}}) {
        const RunResult run = Tool(args);
        EXPECT_FALSE(raw(run.err)) << args[0] << ": " << run.err;
        ExpectIn(run.err, {"\\x1b["});
    }
    // The illuminant as the library spells it, the cell's text in the warning,
    // the stray byte of the other cell as U+FFFD.
    ExpectIn(Tool({"patches", "esc.it8"}).err,
             {"D\\x1b[31M65", "\"5\\x1b[36m\"", "60\xEF\xBF\xBD"});
    // An error quoting a value.
    dir.write("err.it8", "CGATS.17\nNUMBER_OF_FIELDS 4\nBEGIN_DATA_FORMAT\nSAMPLE_ID LAB_L "
                         "LAB_A LAB_B\nEND_DATA_FORMAT\nNUMBER_OF_SETS 2\x1b[2J\nBEGIN_DATA\n"
                         "\"\x1b[2J x\" 50 0 0\nEND_DATA\n");
    const RunResult error = Expect(1, {"patches", "err.it8"});
    EXPECT_FALSE(raw(error.err)) << error.err;
    ExpectIn(error.err, {"is 2\\x1b[2J but"});
}

// What a rewrite cut short leaves, the new text followed by the old one's
// tail, reads as a chart to the library, which stops at END_DATA; validate
// warns of it, and --strict fails it. Blank lines after END_DATA are fine.
TEST_F(FileSafetyTest, ValidateWarnsOfTextAfterTheData) {
    const std::string chart = Version("qa", "11.11", 3);
    dir.write("clean.it8", chart + "\n\n");
    dir.write("tail.it8", chart + "qa2 11.11 0 0\nqa3 11.11 0 0\nEND_DATA\n");
    dir.write("zeros.it8", chart + std::string(5, '\0'));
    EXPECT_EQ(Ok({"validate", "clean.it8"}), "clean.it8: ok, 3 patches (L*a*b*)\n");
    const RunResult tail = Expect(0, {"validate", "tail.it8"});
    ExpectIn(tail.out, {"tail.it8: ok, 3 patches (L*a*b*), 1 warning"});
    ExpectIn(tail.err, {"warning: tail.it8: line 12, column 1: text after END_DATA (line 11), "
                        "which the library does not read; a rewrite of the file may have been "
                        "cut short: \"qa2 11.11 0 0\""});
    Expect(1, {"validate", "zeros.it8", "--strict"},
           {"zeros.it8: line 12, column 1: zero bytes after END_DATA (line 11)"});
}

// A writer killed at any moment leaves the output as it was or whole and new
// (or, rewritten in place, a file that does not read as a chart), and no
// temporary file beside it: both ways of putting an output in place.
TEST_F(FileSafetyTest, AWriterKilledPartWayLeavesOldOrNewAndNoTemporaries) {
    dir.write("input.it8", Version("qb", "22.22", 5000));
    fs::create_directory(dir.file("out"));
    const std::string output = Path("out/chart.it8");
    const std::string old = Version("qa", "11.11", 5000);
    int outcomes[3] = {0, 0, 0}; // old, new, unreadable
    // The kills are spread from the start to half as long again as a whole
    // run takes here, so that they cover the commit however loaded the
    // machine (or slow the build) is.
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(Tool({"convert", Path("input.it8"), "--keep-ids", "-o", output}).status, 0);
    const long whole = static_cast<long>(std::chrono::duration_cast<std::chrono::microseconds>(
                                             std::chrono::steady_clock::now() - start)
                                             .count());
    for (const bool linked : {false, true}) {
        for (int run = 0; run < 25; ++run) {
            test_support::WriteBytes(output, old);
            if (linked && !fs::exists(dir.file("out/second"))) {
                fs::create_hard_link(output, dir.file("out/second"));
            }
            const pid_t child =
                StartTool({"convert", Path("input.it8"), "--keep-ids", "-o", output});
            ASSERT_GT(child, 0);
            Pause(whole * run / 16);
            Stop(child);
            const std::string now = test_support::ReadBytes(output);
            // Room for a longer new content is reserved before the old one is
            // touched: killed then, the old content is followed by zero bytes.
            const bool oldPadded = now.size() > old.size() &&
                                   now.compare(0, old.size(), old) == 0 &&
                                   now.find_first_not_of('\0', old.size()) == std::string::npos;
            if (now == old || oldPadded) {
                ++outcomes[0];
            } else if (Has(now, "qb5000") && !Has(now, "qa")) {
                ++outcomes[1];
            } else {
                ++outcomes[2];
                EXPECT_TRUE(linked) << "replaced by rename, run " << run;
                EXPECT_NE(Tool({"validate", "out/chart.it8"}).status, 0) << "run " << run;
            }
            const std::size_t entries = static_cast<std::size_t>(
                std::distance(fs::directory_iterator(dir.file("out")), fs::directory_iterator()));
            EXPECT_EQ(entries, linked ? 2u : 1u) << "run " << run;
        }
        fs::remove(dir.file("out/second"));
    }
    EXPECT_GT(outcomes[1], 0);
}

} // namespace
} // namespace tool_test
