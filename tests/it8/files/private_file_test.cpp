// A private file holds bytes for the library by descriptor: nobody else can
// open it, it leaves nothing behind, a sealed copy cannot change, and a writer
// handed its path leaves exactly its text in it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "it8/files/output_target.h"
#include "it8/files/private_file.h"
#include "temp_files.h"

#if defined(__linux__)
#include <fcntl.h>
#include <unistd.h>

#include "child_process.h"
#endif

namespace fs = std::filesystem;
using it8::files::PrivateFile;

#if !defined(_WIN32)
namespace {

// The bytes read by opening `path` anew, as the library's reader does.
std::string ReadByPath(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace
#endif

TEST(PrivateFile, HoldsWhatIsWrittenAndHandsItOnThroughItsPath) {
    PrivateFile file;
    ASSERT_FALSE(file.Create());
    ASSERT_FALSE(file.Write(it8::files::BytesContent("CGATS.17\nfirst\n")));
    std::string bytes;
    ASSERT_FALSE(file.Read(bytes));
    EXPECT_EQ(bytes, "CGATS.17\nfirst\n");
#if !defined(_WIN32)
    // (A stream on Windows does not share deletion, which a delete-on-close
    // file asks of every opener; the library's reader does, see PrivateCopy.)
    EXPECT_EQ(ReadByPath(file.Path()), "CGATS.17\nfirst\n");
#endif

    // A writer handed the path after Clear() leaves exactly its text, twice.
    for (const std::string text : {"a longer second text\n", "third\n"}) {
        ASSERT_FALSE(file.Clear());
        it8::files::OutputTarget output;
        ASSERT_FALSE(output.Open(file.Path()));
        ASSERT_EQ(output.Replace(it8::files::BytesContent(text)).outcome,
                  it8::files::Outcome::Written);
        ASSERT_FALSE(file.Read(bytes));
        EXPECT_EQ(bytes, text);
    }

    // Its content, read through the descriptor, for a commit.
    it8::files::Content content;
    ASSERT_FALSE(file.AsContent(content));
    EXPECT_EQ(content.size, 6u);
    std::string pieces;
    EXPECT_TRUE(content.pieces([&pieces](const char* data, std::size_t size) {
        pieces.append(data, size);
        return true;
    }));
    EXPECT_EQ(pieces, "third\n");
}

#if defined(__linux__)

TEST(PrivateFile, ASealedCopyCannotChangeAndNothingIsLeftInTheTemporaryFolder) {
    test_support::TempDir dir;
    const int status = files_test::InChild([&] {
        setenv("TMPDIR", dir.path().c_str(), 1);
        PrivateFile file;
        if (it8::files::MakePrivateCopy("CGATS.17\n", file)) {
            return 1;
        }
        if (std::distance(fs::directory_iterator(dir.path()), {}) != 0) {
            return 2; // it has a name someone could open
        }
        const int again = open(file.Path().c_str(), O_WRONLY);
        const bool writable = again >= 0 && write(again, "X", 1) == 1;
        if (writable || !file.Write(it8::files::BytesContent("changed")) || !file.Clear()) {
            return 3;
        }
        std::string bytes;
        return !file.Read(bytes) && bytes == "CGATS.17\n" ? 0 : 4;
    });
    EXPECT_EQ(status, 0);
}

// A table copied for the library's reader once went to $TMPDIR with mode 0644.
TEST(PrivateFile, AnotherUserCannotOpenIt) {
    if (geteuid() != 0 || std::system("command -v setpriv >/dev/null") != 0) {
        GTEST_SKIP() << "switching to the user nobody needs root and setpriv";
    }
    PrivateFile file;
    ASSERT_FALSE(it8::files::MakePrivateCopy("a chart of a 0600 file\n", file));
    const std::string byPid =
        "/proc/" + std::to_string(getpid()) + "/fd/" + file.Path().filename().string();
    ASSERT_EQ(ReadByPath(byPid), "a chart of a 0600 file\n"); // the name is right
    const std::string asNobody = "setpriv --reuid=nobody --regid=nogroup --clear-groups ";
    if (std::system((asNobody + "true").c_str()) != 0) {
        GTEST_SKIP() << "the user nobody cannot run programs here";
    }
    EXPECT_NE(std::system((asNobody + "cat " + byPid + " >/dev/null 2>&1").c_str()), 0);
}

#endif
