// Rewriting a file in place: a failure at any step leaves the old content or
// nothing, never part of the new content, and the result says which.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "it8/files/in_place_rewrite.h"

namespace {

using it8::files::Outcome;

const std::error_code kDiskFull = std::make_error_code(std::errc::no_space_on_device);

// A file in memory. The n-th write, flush or resize (from 0) fails where the
// n-th character of `writes`, `flushes` or `resizes` is 'n'; a failing write
// still puts half of its bytes down, as a disk that fills up does. `states`
// records the bytes after every change, each a moment a kill could leave.
class MemoryFile final : public it8::files::RewritableFile {
public:
    std::string bytes;
    bool readable = true;
    bool roomForMore = true;
    std::string writes;
    std::string flushes;
    std::string resizes;
    std::vector<std::string> states;

    bool ReadAt(std::uint64_t offset, char* data, std::size_t size) override {
        return readable && bytes.copy(data, size, offset) == size;
    }
    bool WriteAt(std::uint64_t offset, const char* data, std::size_t size) override {
        const bool fails = Fails(writes, writeCount_);
        const std::size_t count = fails ? size / 2 : size;
        bytes.resize(std::max<std::size_t>(bytes.size(), offset + count));
        bytes.replace(offset, count, data, count);
        states.push_back(bytes);
        return !fails;
    }
    bool Reserve(std::uint64_t size) override {
        // A failed reservation may still have taken a part of the room.
        bytes.resize(std::max<std::size_t>(bytes.size(), roomForMore ? size : bytes.size() + 1));
        states.push_back(bytes);
        return roomForMore;
    }
    bool Resize(std::uint64_t size) override {
        if (Fails(resizes, resizeCount_)) {
            return false;
        }
        bytes.resize(size, '\0');
        states.push_back(bytes);
        return true;
    }
    bool Flush() override { return !Fails(flushes, flushCount_); }
    std::error_code Error() const override { return kDiskFull; }

private:
    static bool Fails(const std::string& pattern, int& count) {
        const auto n = static_cast<std::size_t>(count++);
        return n < pattern.size() && pattern[n] == 'n';
    }
    int writeCount_ = 0;
    int flushCount_ = 0;
    int resizeCount_ = 0;
};

// The new content comes in two pieces, written one after the other.
const std::vector<std::string> kPieces = {"CGATS.17\nORIGINATOR\t\"proof room, second floor\"\n",
                                          "NUMBER_OF_SETS\t1\n"};
const std::string kNew = kPieces[0] + kPieces[1];

it8::files::Content NewContent(bool sourceFails) {
    return {kNew.size(), [sourceFails](const it8::files::PieceSink& sink) {
                for (const std::string& piece : kPieces) {
                    if (!sink(piece.data(), piece.size()) || sourceFails) {
                        return false;
                    }
                }
                return true;
            }};
}

} // namespace

TEST(RewriteInPlace, EachFailureLeavesTheOldContentOrNothing) {
    const std::string shorter = "short";
    const std::string longer(200, 'o');
    const std::error_code none;
    const std::error_code sourceError = std::make_error_code(std::errc::io_error);
    // Writes: 0 puts the 33-byte lead "BEGIN_DATA BEGIN_DATA BEGIN_DATA\n" at
    // the start, 1 and 2 the two pieces (the first without its first 33
    // bytes), 3 those bytes. Flushes: 0 after the NUL, 1 after
    // the pieces, 2 after the final length, 3 after the first byte.
    const struct {
        const char* what;
        std::string old;
        bool readable;
        bool roomForMore;
        const char* writes;
        const char* flushes;
        const char* resizes;
        bool sourceFails;
        Outcome outcome;
        std::string after; // "=" for the old content
        std::error_code error;
    } cases[] = {
        {"shorter old file", shorter, true, true, "", "", "", false, Outcome::Written, kNew, none},
        {"longer old file is cut", longer, true, true, "", "", "", false, Outcome::Written, kNew,
         none},
        {"empty old file", "", true, true, "", "", "", false, Outcome::Written, kNew, none},
        {"no room", shorter, true, false, "", "", "", false, Outcome::Unchanged, "=", kDiskFull},
        // The length cannot be set back: the old content is there, zeros after it.
        {"no room, length stays", shorter, true, false, "", "", "n", false, Outcome::Uncertain,
         shorter + '\0', kDiskFull},
        {"marking fails", longer, true, true, "n", "", "", false, Outcome::Restored, "=",
         kDiskFull},
        {"first piece fails", shorter, true, true, "yn", "", "", false, Outcome::Restored, "=",
         kDiskFull},
        {"second piece fails", longer, true, true, "yyn", "", "", false, Outcome::Restored, "=",
         kDiskFull},
        {"first byte fails, tail kept", shorter, true, true, "yyyn", "", "", false,
         Outcome::Restored, "=", kDiskFull},
        {"putting back fails too", longer, true, true, "ynn", "", "", false, Outcome::Emptied, "",
         kDiskFull},
        {"old content unreadable", longer, false, true, "yn", "", "", false, Outcome::Emptied, "",
         kDiskFull},
        {"the source fails", longer, true, true, "", "", "", true, Outcome::Restored, "=",
         sourceError},
        {"flush after the pieces fails", longer, true, true, "", "yn", "", false, Outcome::Restored,
         "=", kDiskFull},
        // The last flush comes after the old tail was cut: the kept bytes are no
        // longer the whole old content of a longer file.
        {"last flush fails, shorter old", shorter, true, true, "", "yyyn", "", false,
         Outcome::Restored, "=", kDiskFull},
        {"last flush fails, tail cut", longer, true, true, "", "yyyn", "", false, Outcome::Emptied,
         "", kDiskFull},
        // Nothing can be made sure: the file is not said to be empty.
        {"every flush fails", longer, true, true, "", "nnnnnnnn", "", false, Outcome::Uncertain, "",
         kDiskFull},
        // The lead stays: after it, half of what the first piece has past its
        // first 33 bytes ('second floor"\n', 14 bytes: "second "), at offset 33.
        {"emptying fails", longer, false, true, "yn", "", "n", false, Outcome::Uncertain,
         "BEGIN_DATA BEGIN_DATA BEGIN_DATA\nsecond " + std::string(160, 'o'), kDiskFull},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryFile file;
        file.bytes = c.old;
        file.readable = c.readable;
        file.roomForMore = c.roomForMore;
        file.writes = c.writes;
        file.flushes = c.flushes;
        file.resizes = c.resizes;
        const it8::files::WriteResult result =
            it8::files::RewriteInPlace(file, c.old.size(), c.readable, NewContent(c.sourceFails));
        EXPECT_EQ(result.outcome, c.outcome);
        EXPECT_EQ(result.error, c.error);
        EXPECT_EQ(file.bytes, c.after == "=" ? c.old : c.after);
    }
}

// A writer killed after any single change leaves the old content (with zeros
// after it, where room was reserved; a reader takes them for an empty line),
// the new one, or a file starting with a data block before any data format,
// which no chart reader takes for a chart: never the new lines followed by the
// old tail, which would read as the new chart.
TEST(RewriteInPlace, AKillAtAnyMomentLeavesOldNewOrAFileThatDoesNotRead) {
    const std::string lead = "BEGIN_DATA BEGIN_DATA BEGIN_DATA\n";
    const struct {
        const char* what;
        std::string old;
        const char* writes; // a failure midway makes the old content go back
    } cases[] = {
        {"longer old file", std::string(200, 'o'), ""},
        {"old file of the same length", std::string(kNew.size(), 'o'), ""},
        {"shorter old file", "short", ""},
        {"empty old file", "", ""},
        {"putting back after a failure", std::string(200, 'o'), "yyn"},
        {"putting back a short file", "short", "yn"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryFile file;
        file.bytes = c.old;
        file.writes = c.writes;
        it8::files::RewriteInPlace(file, c.old.size(), true, NewContent(false));
        ASSERT_FALSE(file.states.empty());
        for (const std::string& state : file.states) {
            const bool old = state.compare(0, c.old.size(), c.old) == 0 &&
                             state.find_first_not_of('\0', c.old.size()) == std::string::npos;
            const bool unreadable = state.compare(0, lead.size(), lead) == 0 ||
                                    (!state.empty() && lead.compare(0, state.size(), state) == 0);
            EXPECT_TRUE(old || state == kNew || unreadable) << "a kill could leave: " << state;
        }
    }
}
