// Charts larger than the pieces the reader takes from the file: lines cut at
// every kind of place between pieces, a line longer than a piece, each line-end
// convention and a byte-order mark read as when the file was held whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart_text.h"

using namespace reader_test;
using test_support::TempDir;

namespace {

constexpr int kRows = 12000; // with the long name about 1 MB: several pieces
// The reader's first piece is 256 KiB; a line end placed across its end
// checks the seam the other pieces share.
constexpr std::size_t kFirstPieceEnd = std::size_t{256} << 10;

struct BigChart {
    std::string text;
    std::vector<std::string> names; // by sample number - 1
};

// Rows whose names vary in length, so that piece ends fall on every column, one
// name longer than a piece, and one row padded so that its line end starts at
// the last byte of the first piece.
BigChart MakeChart(const std::string& header, const std::string& lineEnd) {
    BigChart chart;
    chart.text = header + "NUMBER_OF_SETS " + std::to_string(kRows) + lineEnd +
                 "BEGIN_DATA_FORMAT" + lineEnd +
                 "SAMPLE_ID SAMPLE_NAME CMYK_C CMYK_M CMYK_Y CMYK_K" + lineEnd + "END_DATA_FORMAT" +
                 lineEnd + "BEGIN_DATA" + lineEnd;
    for (int row = 1; row <= kRows; ++row) {
        std::string name =
            row == 9000 ? std::string(600000, 'L') : "N" + std::string(row % 37, 'x');
        const std::string rest = '\t' + std::to_string(row % 101) + "\t0,5\t" +
                                 std::to_string(row % 7) + ".25\t100" + lineEnd;
        std::string line = std::to_string(row) + '\t' + name + rest;
        const std::size_t endsAt = chart.text.size() + line.size() - lineEnd.size();
        if (endsAt < kFirstPieceEnd - 1 && endsAt + 200 > kFirstPieceEnd - 1) {
            name += std::string(kFirstPieceEnd - 1 - endsAt, 'p');
            line = std::to_string(row) + '\t' + name + rest;
        }
        chart.text += line;
        chart.names.push_back(name);
    }
    chart.text += "END_DATA" + lineEnd;
    return chart;
}

} // namespace

TEST(ReadInPieces, EveryRowOfALargeChartWhateverItsLineEnds) {
    TempDir dir;
    // CRs before the first LF, which comes only after the longest format line,
    // make CRs end the lines; the LF after each CR then belongs to the line end,
    // also where the CR is the last byte of a piece.
    const std::string crFirst = "CGATS.17\rDESCRIPTOR \"" + std::string(1100, 'd') + "\"\r";
    struct Case {
        const char* what;
        std::string header;
        std::string lineEnd;
        std::string lead;
    };
    const Case cases[] = {
        {"LF", "CGATS.17\n", "\n", ""},
        {"CR LF", "CGATS.17\r\n", "\r\n", ""},
        {"CR LF read with CR line ends", crFirst, "\r\n", ""},
        {"byte-order mark", "CGATS.17\n", "\n", "\xEF\xBB\xBF"},
        {"CR only", "CGATS.17\r", "\r", ""},
    };
    for (const Case& c : cases) {
        const BigChart chart = MakeChart(c.header, c.lineEnd);
        CIT8ReaderWriter reader;
        ASSERT_EQ(ReadText(reader, dir, c.lead + chart.text), 0) << c.what;
        ASSERT_EQ(reader.GetPatchCount(), kRows) << c.what;
        for (int row = 1; row <= kRows; ++row) {
            const CColorPatch patch = PatchOf(reader, row);
            const tagCMYK cmyk = patch.GetCMYK();
            ASSERT_EQ(patch.GetLabel(), chart.names[static_cast<std::size_t>(row - 1)])
                << c.what << " row " << row;
            ASSERT_EQ(cmyk.c, row % 101) << c.what << " row " << row;
            ASSERT_EQ(cmyk.m, 0.5) << c.what << " row " << row;
            ASSERT_EQ(cmyk.y, row % 7 + 0.25) << c.what << " row " << row;
            ASSERT_EQ(cmyk.k, 100.0) << c.what << " row " << row;
        }
    }
}
