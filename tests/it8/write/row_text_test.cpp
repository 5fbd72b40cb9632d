// The new-file writer's text on its way to the file: the builder's memory, the
// pieces of rows and the lines handed to the file, checked against texts put
// together one string at a time.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "it8/files/private_file.h"
#include "it8/write/native_text.h"
#include "it8/write/text_builder.h"
#include "it8/write/text_memory.h"
#include "write_test_support.h"

namespace {

using write_test::kFileLineEnd;

std::string Collected(const std::vector<std::string_view>& lines) {
    std::string text;
    const bool all = it8::ForEachTextPiece(lines, [&text](const char* data, std::size_t size) {
        text.append(data, size);
        return true;
    });
    EXPECT_TRUE(all);
    return text;
}

} // namespace

// Blocks from the heap and mapped ones hold what is written to every byte, and
// moving one hands its memory over.
TEST(TextMemory, HoldsWhatIsWrittenAndMovesIt) {
    for (const std::size_t size :
         {std::size_t{1}, std::size_t{100}, std::size_t{300} << 10, (std::size_t{4} << 20) + 1}) {
        it8::TextMemory memory(size);
        ASSERT_GE(memory.Size(), size);
        for (std::size_t i = 0; i < size; ++i) {
            memory.Data()[i] = static_cast<char>('a' + i % 26);
        }
        const char* const data = memory.Data();
        it8::TextMemory moved(std::move(memory));
        EXPECT_EQ(moved.Data(), data);
        EXPECT_EQ(memory.Size(), 0U);
        it8::TextMemory assigned(10);
        assigned = std::move(moved);
        EXPECT_EQ(assigned.Data(), data);
        std::size_t wrong = 0;
        for (std::size_t i = 0; i < size; ++i) {
            wrong += assigned.Data()[i] != static_cast<char>('a' + i % 26) ? 1 : 0;
        }
        EXPECT_EQ(wrong, 0U) << size;
    }
}

// Growing from nothing past the sizes where memory is mapped keeps the text,
// and Clear leaves an empty builder that starts again in the same room.
TEST(TextBuilder, KeepsTheTextWhileGrowingAndAfterClear) {
    it8::TextBuilder builder;
    std::string expected;
    std::mt19937 random(7);
    while (expected.size() < (std::size_t{9} << 20)) {
        const std::string piece(1 + random() % 5000, static_cast<char>('A' + random() % 26));
        builder.Append(piece);
        builder.Append('\t');
        builder.AppendInteger(static_cast<long long>(expected.size()));
        expected += piece + '\t' + std::to_string(expected.size());
    }
    ASSERT_EQ(builder.Size(), expected.size());
    EXPECT_TRUE(builder.View() == expected);
    builder.Clear();
    EXPECT_EQ(builder.Size(), 0U);
    builder.AppendFixed(-1.005, 2); // 1.00499999999999989...
    EXPECT_TRUE(builder.View() == "-1.00");
}

// Short lines, lines of exactly and about the buffer's 64 KiB, longer ones and
// ones with LFs inside, in every order: the same text and the size announced.
TEST(NativeText, LinesOfEverySizeGiveTheSameText) {
    std::mt19937 random(11);
    const std::size_t sizes[] = {0, 1, 80, 65535, 65536, 65537, 200000, 1 << 20};
    for (int round = 0; round < 20; ++round) {
        std::vector<std::string> lines;
        for (int i = 0; i < 12; ++i) {
            std::string line(sizes[random() % std::size(sizes)], 'x');
            for (char& c : line) {
                c = random() % 50 == 0 ? '\n' : static_cast<char>('0' + random() % 10);
            }
            lines.push_back(std::move(line));
        }
        const std::vector<std::string_view> views(lines.begin(), lines.end());
        const std::string expected = write_test::Joined(lines, kFileLineEnd);
        EXPECT_EQ(it8::NativeTextSize(views), expected.size());
        EXPECT_TRUE(Collected(views) == expected) << "round " << round;
    }
}

// A sink that stops at its first piece stops the text, also when that piece
// is a long line handed on as it is.
TEST(NativeText, StopsWhenTheSinkStops) {
    const std::string longLine(1 << 20, 'y');
    for (const std::vector<std::string_view>& lines :
         {std::vector<std::string_view>{longLine}, std::vector<std::string_view>{"a", longLine},
          std::vector<std::string_view>{"a", "b"}}) {
        int calls = 0;
        EXPECT_FALSE(it8::ForEachTextPiece(lines, [&calls](const char*, std::size_t) {
            ++calls;
            return false;
        }));
        EXPECT_EQ(calls, 1);
    }
}

// Rows enough to fill several of the writer's pieces of rows (about 3.5 MiB
// each): every row is there once, in order, each on its own line, and the
// file ends as a chart file ends.
TEST(NewChartFileRows, RowsAcrossSeveralPiecesAreWhole) {
    test_support::TempDir dir;
    constexpr std::size_t kSets = 50000;
    std::vector<std::map<std::string, double>> spectra(kSets);
    std::vector<tagLAB> lab(kSets);
    std::string rows;
    for (std::size_t i = 0; i < kSets; ++i) {
        std::string row = std::to_string(i + 1) + '\t';
        for (int band = 0; band < 16; ++band) {
            // Two decimals of the set number and the band, written out exactly
            // with five decimals: "123.05000".
            const std::string name = "SPECTRAL_NM_" + std::to_string(380 + 10 * band);
            spectra[i][name] = static_cast<double>(i) + band / 20.0;
        }
        for (const auto& entry : spectra[i]) {
            const long hundredths = static_cast<long>(entry.second * 100 + 0.5);
            row += '\t' + std::to_string(hundredths / 100) + '.' +
                   std::to_string(hundredths % 100 / 10) + std::to_string(hundredths % 10) + "000";
        }
        lab[i] = tagLAB{static_cast<double>(i % 100), -0.5, 0.25};
        row += '\t' + std::to_string(i % 100) + ".00\t-0.50\t0.25";
        rows += row + kFileLineEnd;
    }
    CIT8ReaderWriter chart;
    chart.SetSpectralDataList(spectra, false);
    chart.SetLABList(lab);
    const std::filesystem::path out = dir.file("rows.it8");
    ASSERT_EQ(write_test::WriteNew(chart, out), 0);
    const std::string text = test_support::ReadBytes(out);
    ASSERT_GT(rows.size(), std::size_t{15} << 19); // three pieces at least
    const std::string begin = "BEGIN_DATA" + kFileLineEnd;
    const std::size_t start = text.find(begin);
    ASSERT_NE(start, std::string::npos);
    EXPECT_TRUE(text.compare(start + begin.size(), std::string::npos,
                             rows + "END_DATA" + kFileLineEnd) == 0);
}

// A later set whose spectral name differs from the first set's in any one
// character, for names of every length around the eight and sixteen
// characters compared at once, makes the writer refuse the chart; the same
// names do not.
TEST(NewChartFileRows, RefusesANameThatDiffersInAnyCharacter) {
    test_support::TempDir dir;
    const std::filesystem::path out = dir.file("names.it8");
    for (std::size_t length = 1; length <= 20; ++length) {
        const std::string full = "S" + std::string(length - 1, '5');
        for (std::size_t at = 0; at <= length; ++at) {
            // at == length: no character changed.
            std::string other = full;
            if (at < length) {
                other[at] = other[at] == 'Z' ? 'Y' : 'Z';
            }
            std::vector<std::map<std::string, double>> spectra(40,
                                                               {{full, 0.5}, {full + "~", 0.25}});
            spectra[37] = {{other, 0.5}, {full + "~", 0.25}};
            CIT8ReaderWriter chart;
            chart.SetSpectralDataList(spectra, false);
            EXPECT_EQ(write_test::WriteNew(chart, out), at < length ? 24 : 0)
                << length << " characters, changed at " << at;
        }
    }
}

// The rows reach the file as they are made, so the writer cannot know the
// text's length before: a hard-linked target, rewritten in place, gets the
// same bytes as a new file, and a chart refused part way through its rows
// (a set near the end with other names) leaves a new target missing and
// existing ones, linked or not, as they were.
TEST(NewChartFileRows, EveryKindOfTargetGetsTheWholeTextOrNothing) {
    namespace fs = std::filesystem;
    test_support::TempDir dir;
    constexpr std::size_t kSets = 200000; // rows in several pieces
    std::vector<std::map<std::string, double>> spectra(
        kSets, {{"SPECTRAL_NM_380", 0.25}, {"SPECTRAL_NM_390", 12.5}});
    CIT8ReaderWriter chart;
    chart.SetSpectralDataList(spectra, false);
    const fs::path fresh = dir.file("fresh.it8");
    ASSERT_EQ(write_test::WriteNew(chart, fresh), 0);
    const std::string text = test_support::ReadBytes(fresh);
    ASSERT_GT(text.size(), std::size_t{4} << 20);

    const fs::path linked = dir.file("linked.it8");
    std::ofstream(linked, std::ios::binary) << "old text\n";
    std::error_code ec;
    fs::create_hard_link(linked, dir.file("second-name.it8"), ec);
    if (ec) {
        GTEST_SKIP() << "no hard links here: " << ec.message();
    }
    ASSERT_EQ(write_test::WriteNew(chart, linked), 0);
    EXPECT_TRUE(test_support::ReadBytes(linked) == text);
    EXPECT_TRUE(test_support::ReadBytes(dir.file("second-name.it8")) == text);
#if !defined(_WIN32)
    // One of the process's own descriptors is written through as it is.
    it8::files::PrivateFile own;
    ASSERT_FALSE(own.Create());
    std::string bytes;
    ASSERT_EQ(write_test::WriteNew(chart, own.Path()), 0);
    ASSERT_FALSE(own.Read(bytes));
    EXPECT_TRUE(bytes == text);
#endif

    spectra[kSets - 2] = {{"SPECTRAL_NM_380", 0.25}, {"SPECTRAL_NM_400", 12.5}};
    chart.SetSpectralDataList(spectra, false);
    const long entries = write_test::EntryCount(dir.path());
    EXPECT_EQ(write_test::WriteNew(chart, dir.file("new.it8")), 24);
    EXPECT_FALSE(fs::exists(dir.file("new.it8")));
    EXPECT_EQ(write_test::WriteNew(chart, fresh), 24);
    EXPECT_TRUE(test_support::ReadBytes(fresh) == text);
    EXPECT_EQ(write_test::WriteNew(chart, linked), 24);
    EXPECT_TRUE(test_support::ReadBytes(dir.file("second-name.it8")) == text);
    EXPECT_EQ(write_test::EntryCount(dir.path()), entries); // no file left behind
#if !defined(_WIN32)
    // A descriptor takes each byte as it comes: not one goes out.
    ASSERT_FALSE(own.Clear());
    EXPECT_EQ(write_test::WriteNew(chart, own.Path()), 24);
    ASSERT_FALSE(own.Read(bytes));
    EXPECT_TRUE(bytes.empty());
#endif
}
