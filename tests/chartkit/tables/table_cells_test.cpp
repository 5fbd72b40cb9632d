// Fields and cells as the file holds them: names as written in file order,
// cell text, numbers only where the whole cell is one, and where each stands.
#include <gtest/gtest.h>

#include <cmath>

#include "chart_text.h"
#include "chartkit/model/chart_model.h"
#include "chartkit/model/file_values.h"
#include "chartkit/text/cell_number.h"
#include "temp_files.h"

namespace chartkit {
namespace {

// CellNumber gives an optional number. It takes a comma as the decimal mark ("-0,25" is -0.25), a
// leading sign, a bare leading point, leading zeros, and the NaN and infinity words.
TEST(CellNumber, WholeCellsOnly) {
    EXPECT_EQ(CellNumber("12.5"), 12.5);
    EXPECT_EQ(CellNumber("-0,25"), -0.25);
    EXPECT_EQ(CellNumber("+1e2"), 100.0);
    EXPECT_EQ(CellNumber(".5"), 0.5);
    EXPECT_EQ(CellNumber("0001"), 1.0);
    // NaN never equals itself, so the value is checked with isnan rather than EXPECT_EQ.
    EXPECT_TRUE(std::isnan(*CellNumber("NaN")));
    EXPECT_EQ(CellNumber("-inf"), -HUGE_VAL);
    // Every text here either has characters left after a number ("12x", "75.25.3"), an exponent
    // with no digits ("1e", "1e+"), a sign or point alone, or no digits at all. Each must give an
    // empty optional.
    for (const char* text : {"", "n/a", "abc", "12x", "?", "75.25.3", "1e", "-", ".", "1e+"}) {
        EXPECT_FALSE(CellNumber(text)) << text;
    }
}

const std::string kVendorChart = "CGATS.17\n"                            // 1
                                 "NUMBER_OF_FIELDS 5\n"                  // 2
                                 "BEGIN_DATA_FORMAT\n"                   // 3
                                 "SampleID SAMPLE_NAME\n"                // 4
                                 "  RGB_R RGB_G RGB_B\n"                 // 5
                                 "END_DATA_FORMAT\n"                     // 6
                                 "NUMBER_OF_SETS 2\n"                    // 7
                                 "BEGIN_DATA\n"                          // 8
                                 "A01 \"Paper_white\" 99.9 12.5 0.333\n" // 9
                                 "A02 Red n/a 12x ?\n"                   // 10
                                 "END_DATA\n";                           // 11

TEST(TableCells, FieldsAsWrittenAndCellsWhereTheyStand) {
    const test_support::TempDir dir;
    const auto path = dir.write("vendor.txt", kVendorChart);
    const Chart chart = Chart::Load(path.u8string());
    const TableCells cells = chart.Cells();

    ASSERT_EQ(cells.Fields().size(), 5u);
    // The name keeps the case as written, while the key is upper-cased. FieldIndex matches keys,
    // so "sampleid" finds field 0 and an unknown name gives an empty optional.
    EXPECT_EQ(cells.Fields()[0].name, "SampleID");
    EXPECT_EQ(cells.Fields()[0].key, "SAMPLEID");
    EXPECT_EQ(cells.Fields()[2].name, "RGB_R");
    // Columns count from 1 and include leading blanks: "  RGB_R" starts at column 3.
    EXPECT_EQ(cells.Fields()[2].line, 5);
    EXPECT_EQ(cells.Fields()[2].column, 3);
    EXPECT_EQ(cells.FieldIndex("sampleid"), 0u);
    EXPECT_FALSE(cells.FieldIndex("SAMPLE_LOC"));
    ASSERT_EQ(cells.RowCount(), 2u);

    // Cell takes a zero-based row and field. The quoted name comes back without its quotes and is
    // no number.
    const TableCell name = cells.Cell(0, 1);
    EXPECT_EQ(name.text, "Paper_white");
    EXPECT_FALSE(name.number);
    EXPECT_EQ(cells.Cell(0, 2).number, 99.9);
    // The cell text keeps the digits as written, whatever number it reads as.
    EXPECT_EQ(cells.Cell(0, 4).text, "0.333");

    const TableCell text = cells.Cell(1, 2);
    EXPECT_EQ(text.text, "n/a");
    EXPECT_FALSE(text.number);
    EXPECT_EQ(text.line, 10);
    EXPECT_EQ(text.column, 9);
    EXPECT_FALSE(cells.Cell(1, 3).number); // "12x" is not 12
    EXPECT_FALSE(cells.Cell(1, 4).number);
    // Field 5 lies past the five fields. The result, column 0 with empty text, marks that no cell
    // stands there.
    const TableCell missing = cells.Cell(1, 5); // beyond the row
    EXPECT_EQ(missing.column, 0);
    EXPECT_EQ(missing.text, "");
    // A row cut once gives every cell as the one-cell look-up does.
    const std::vector<LineToken> values = cells.RowValues(1);
    // The loop runs to 5 inclusive, so the beyond-the-row case is compared too.
    for (std::size_t field = 0; field <= 5; ++field) {
        const TableCell one = cells.Cell(1, field);
        const TableCell cut = cells.Cell(1, values, field);
        EXPECT_EQ(cut.text, one.text);
        EXPECT_EQ(cut.number, one.number);
        EXPECT_EQ(std::make_pair(cut.line, cut.column), std::make_pair(one.line, one.column));
    }
    // The chart has only rows 0 and 1, so row 2 cuts to nothing.
    EXPECT_TRUE(cells.RowValues(2).empty());
    // Fields of the row's first half are found from its start, the others
    // from its end: each as the whole cut gives it.
    const std::vector<LineToken> whole = cells.RowValues(0);
    std::vector<LineToken> some;
    // The output holds one token per requested field, in the order asked.
    cells.RowValues(0, {0, 1, 3, 4}, some);
    ASSERT_EQ(some.size(), 4u);
    std::size_t slot = 0;
    for (const std::size_t field : {0, 1, 3, 4}) {
        // Comparing offsets as well as text shows the tokens are the same places in the line, not
        // merely equal strings.
        EXPECT_EQ(some[slot].text, whole[field].text) << field;
        EXPECT_EQ(some[slot].offset, whole[field].offset) << field;
        ++slot;
    }
    // For a row that does not exist, each requested field still gets a token with empty text. The
    // earlier four tokens are replaced, not kept.
    cells.RowValues(5, {1}, some);
    ASSERT_EQ(some.size(), 1u);
    EXPECT_TRUE(some[0].text.empty());

    // AllNumbers is per field: field 3 (RGB_G) holds "12x" in row 1, and field 0 holds the ids
    // "A01" and "A02".
    EXPECT_TRUE(cells.AllNumbers(3) == false);
    EXPECT_FALSE(cells.AllNumbers(0));
    // Column gives one cell per row of a field: 99.9 in row 0 and "n/a" in row 1.
    const auto column = cells.Column(2);
    ASSERT_EQ(column.size(), 2u);
    EXPECT_EQ(column[0].number, 99.9);
    EXPECT_FALSE(column[1].number);
}

TEST(TableCells, TableOfSeveralCountsFileLines) {
    const test_support::TempDir dir;
    const std::string second =
        "CAL\nNUMBER_OF_FIELDS 2\nBEGIN_DATA_FORMAT\nRGB_I RGB_R\n"
        "END_DATA_FORMAT\nNUMBER_OF_SETS 1\nBEGIN_DATA\n0.5 0.25\nEND_DATA\n";
    const auto path = dir.write("two.ti3", kVendorChart + second);
    // The second argument picks the table counted from 1, here the appended one.
    const Chart chart = Chart::Load(path.u8string(), 2);
    const TableCells cells = chart.Cells();
    ASSERT_EQ(cells.Fields().size(), 2u);
    EXPECT_EQ(cells.Fields()[1].line, 15);
    EXPECT_TRUE(cells.AllNumbers(1));
    const TableCell cell = cells.Cell(0, 1);
    EXPECT_EQ(cell.number, 0.25);
    // The data row is the seventh line of the second table: 11 + 8 = 19.
    EXPECT_EQ(cell.line, 19);
}

TEST(SpectralTextCells, AreNanForTheLibraryNeverZero) {
    const test_support::TempDir dir;
    const std::string text = test_support::ChartText(
        "CGATS.17\n", "SAMPLE_ID SPECTRAL_NM_400 SPECTRAL_NM_500 SPECTRAL_NM_600",
        {"1 0.5 0.5 0.5", "2 0.5 abc 0.5"});
    const Chart chart = Chart::Load(dir.write("text.it8", text).u8string());
    ASSERT_EQ(chart.SpectralTextCells().size(), 1u);
    const TextCell& cell = chart.SpectralTextCells()[0];
    // The patch index counts from 0, so this is the second patch. "2 0.5 " is six characters,
    // which puts "abc" at column 7.
    EXPECT_EQ(cell.patch, 1u);
    EXPECT_EQ(cell.field, "SPECTRAL_NM_500");
    EXPECT_EQ(cell.cell.line, 9);
    EXPECT_EQ(cell.cell.column, 7);
    const auto spectrum = chart.Patches()[1].GetSpectralData();
    EXPECT_TRUE(std::isnan(spectrum.at("SPECTRAL_NM_500")));
    EXPECT_FALSE(chart.Patches()[1].IsLABPresent()); // no colour from a spectrum with a gap
    EXPECT_TRUE(chart.Patches()[0].IsLABPresent());
}

// A number with text after it ("10.5x") reads as 10.5 in the library; the
// cell is no number all the same, whole or not, and cleanly written values
// are left as read.
TEST(FileValues, EveryColourCellWithTextIsNoValue) {
    const test_support::TempDir dir;
    const std::string text =
        test_support::ChartText("CGATS.17\n", "SAMPLE_ID LAB_L LAB_A LAB_B",
                                {"1 30.25 -1.5 2", "2 10.5x 0 0", "3 20 \"-3.5e\" 12x"});
    const Chart chart = Chart::Load(dir.write("junk.it8", text).u8string());
    const FileValues values = FileValues::Of(chart);
    // Row 0's values are written cleanly, so Correction gives nothing for any of its three
    // components: they stay as read.
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_FALSE(values.Correction(0, Space::Lab, k)) << k;
    }
    const auto l = values.Correction(1, Space::Lab, 0);
    ASSERT_TRUE(l);
    // A cell with text after its number gives NaN, not the 10.5 the library reads. The clean "0"
    // beside it gives nothing.
    EXPECT_TRUE(std::isnan(*l));
    EXPECT_FALSE(values.Correction(1, Space::Lab, 1));
    ASSERT_TRUE(values.Correction(2, Space::Lab, 1));
    EXPECT_TRUE(std::isnan(*values.Correction(2, Space::Lab, 1)));
    ASSERT_TRUE(values.Correction(2, Space::Lab, 2));
    EXPECT_TRUE(std::isnan(*values.Correction(2, Space::Lab, 2)));
    // The text cells come in file order. A quoted cell is given without its quotes, but its column
    // is where the opening quote stands: "3 20 " puts it at column 6.
    ASSERT_EQ(values.TextCells().size(), 3u);
    EXPECT_EQ(values.TextCells()[0].field, "LAB_L");
    EXPECT_EQ(values.TextCells()[0].cell.text, "10.5x");
    EXPECT_EQ(values.TextCells()[0].cell.line, 9);
    EXPECT_EQ(values.TextCells()[0].cell.column, 3);
    EXPECT_EQ(values.TextCells()[1].cell.text, "-3.5e");
    EXPECT_EQ(values.TextCells()[1].cell.column, 6);
    EXPECT_EQ(values.TextCells()[2].cell.text, "12x");
}

} // namespace
} // namespace chartkit
