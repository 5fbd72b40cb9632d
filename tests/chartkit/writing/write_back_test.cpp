// Write-back of a table's text: cells left alone keep their text, changed ones
// are written so that they read back exactly, and what a file cannot carry is
// refused with the reason.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "chartkit/writing/table_file.h"
#include "chartkit/writing/write_back.h"

namespace {

using chartkit::NumberCell;
using chartkit::TableFile;
using chartkit::TableFileFromText;
using chartkit::TableFileText;
using chartkit::WriteBackRefusal;

// CRLF line ends, a comment after a value, a whole comment line, a KEYWORD declaration with its
// SERIAL line, and a cell no reader takes as a number ("n/a"). The tests below check that each of
// these survives.
const char* const kChart = "IT8.7/2\r\n"
                           "ORIGINATOR \"scanner\"  # made by hand\r\n"
                           "# a comment line\r\n"
                           "KEYWORD \"SERIAL\"\r\n"
                           "SERIAL 17\r\n"
                           "NUMBER_OF_FIELDS 5\r\n"
                           "BEGIN_DATA_FORMAT\r\n"
                           "SampleID SAMPLE_NAME SAMPLE_LOC XYZ_X XYZ_Y\r\n"
                           "END_DATA_FORMAT\r\n"
                           "NUMBER_OF_SETS 2\r\n"
                           "BEGIN_DATA\r\n"
                           "A01 \"Cyan\" 1A 0.0123 0.50\r\n"
                           "A02 \"Paper\" 1B 0.9000 n/a\r\n"
                           "END_DATA\r\n";

TEST(TableFile, KeepsEveryPartOfTheTableAsTheFileHasIt) {
    const TableFile table = TableFileFromText(kChart);
    EXPECT_EQ(table.identification, "IT8.7/2");
    // The four kept lines are ORIGINATOR, the comment, KEYWORD and SERIAL.
    ASSERT_EQ(table.header.size(), 4u); // the counts are the writer's own
    // A header line keeps its raw text, including the trailing comment and the double blank, with
    // only the CR taken off.
    EXPECT_EQ(table.header[0].line, "ORIGINATOR \"scanner\"  # made by hand");
    EXPECT_EQ(table.header[1].line, "# a comment line");
    EXPECT_EQ(table.fields, (std::vector<std::string>{"SampleID", "SAMPLE_NAME", "SAMPLE_LOC",
                                                      "XYZ_X", "XYZ_Y"}));
    // Cells stay as text: the quotes around "Paper", the trailing zeros of "0.9000" and "n/a" are
    // all kept.
    EXPECT_EQ(table.rows[1], (std::vector<std::string>{"A02", "\"Paper\"", "1B", "0.9000", "n/a"}));
    // FieldIndex ignores case and gives -1 for a field the table lacks.
    EXPECT_EQ(table.FieldIndex("sampleid"), 0);
    EXPECT_EQ(table.FieldIndex("LAB_L"), -1);

    // Written and cut again, nothing changes but the line ends and counts.
    const std::string text = TableFileText(table);
    // The counts are written as keyword, tab, value and LF. The first mention of NUMBER_OF_FIELDS
    // must be that very line.
    EXPECT_EQ(text.find("NUMBER_OF_FIELDS\t5\n"), text.find("NUMBER_OF_FIELDS"));
    const TableFile again = TableFileFromText(text);
    EXPECT_EQ(again.identification, table.identification);
    EXPECT_EQ(again.fields, table.fields);
    EXPECT_EQ(again.rows, table.rows);
    EXPECT_EQ(again.header.size(), table.header.size());
}

TEST(TableFile, CutsRowsAsTheReaderDoesAQuotedValueWithBlanksOneCell) {
    // Split at every blank, the name would take LAB_L's column and shift the
    // rest; written back, every value would stand in another field.
    const TableFile table = TableFileFromText(
        "CGATS.17\nNUMBER_OF_FIELDS 4\nBEGIN_DATA_FORMAT\nSAMPLE_ID SAMPLE_NAME LAB_L BATCH\n"
        "END_DATA_FORMAT\nNUMBER_OF_SETS 2\nBEGIN_DATA\n1 \"Paper white\" 95 x1\n"
        "2 Black 16 x2\nEND_DATA\n");
    // The quoted cell keeps its quotes and its blank, so the four values stay under their four
    // fields.
    EXPECT_EQ(table.rows[0], (std::vector<std::string>{"1", "\"Paper white\"", "95", "x1"}));
    EXPECT_EQ(TableFileFromText(TableFileText(table)).rows, table.rows);
}

TEST(TableFile, DeclaresKeywordsTheFormatDoesNotDefine) {
    TableFile table;
    // A header entry is key, value and raw line. With the raw line empty, it is written as key,
    // tab, value.
    table.header.push_back({"PRESS_SPEED", "12000", ""});
    table.header.push_back({"DESCRIPTOR", "\"x\"", ""});
    table.header.push_back({"PRESS_SPEED", "13000", ""});
    const std::string text = TableFileText(table);
    // An empty table is written as CGATS.17. PRESS_SPEED is declared once by KEYWORD before its
    // first use, though it is used twice. DESCRIPTOR gets no declaration.
    EXPECT_EQ(text.substr(0, text.find("NUMBER_OF_FIELDS")),
              "CGATS.17\nKEYWORD\t\"PRESS_SPEED\"\nPRESS_SPEED\t12000\nDESCRIPTOR\t\"x\"\n"
              "PRESS_SPEED\t13000\n");
}

TEST(NumberCell, GivesBackEveryValueExactlyWithoutExponent) {
    // 0.0123 is no binary fraction: only its shortest text gives it back.
    EXPECT_EQ(NumberCell(0.0123), "0.0123");
    EXPECT_EQ(NumberCell(96.42), "96.42");
    // No exponent is written, even for 1e-7.
    EXPECT_EQ(NumberCell(1e-7), "0.0000001");
    EXPECT_EQ(NumberCell(-0.0), "0");
    EXPECT_EQ(NumberCell(255.0), "255");
    // 0.1 + 0.2 is not 0.3 in binary, so 17 digits are needed to read it back the same.
    EXPECT_EQ(NumberCell(0.1 + 0.2), "0.30000000000000004");
    // A decimal count gives fixed digits, rounded (12.3456 to 12.35) or padded (7 to 7.000).
    EXPECT_EQ(NumberCell(12.3456, 2), "12.35");
    EXPECT_EQ(NumberCell(7.0, 3), "7.000");
}

TEST(PutSpace, KeepsUnchangedCellsAndWritesChangedOnes) {
    TableFile table = TableFileFromText(kChart);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Values go sample by sample, two per sample: X and Y of sample 1, then X and Y of sample 2.
    // The read NaN stands for the "n/a" cell, and now[2] changes sample 2's XYZ_X.
    const std::vector<double> read = {0.0123, 0.5, 0.9, nan};
    std::vector<double> now = read;
    now[2] = 0.25;
    // With decimals at -1, only changed values are written, in their shortest text.
    chartkit::SpaceValues values{"xyz", {"XYZ_X", "XYZ_Y"}, now.data(), read.data(), -1, 1.0};
    chartkit::PutSpace(table, values);
    EXPECT_EQ(table.rows[0][3], "0.0123");
    EXPECT_EQ(table.rows[0][4], "0.50"); // the file's digits, not 0.5
    EXPECT_EQ(table.rows[1][3], "0.25");
    EXPECT_EQ(table.rows[1][4], "n/a"); // NaN as read: the cell the reader could not take

    values.decimals = 3; // every value of the space, the cell that is no number aside
    chartkit::PutSpace(table, values);
    EXPECT_EQ(table.rows[0][4], "0.500");
    EXPECT_EQ(table.rows[1][4], "n/a");

    // now[3] is sample 2's XYZ_Y. An infinite value makes PutSpace throw, naming the space, the
    // sample counted from 1, and the field.
    now[3] = std::numeric_limits<double>::infinity();
    try {
        chartkit::PutSpace(table, values);
        FAIL() << "an infinite value was written";
    } catch (const WriteBackRefusal& refusal) {
        EXPECT_NE(std::string(refusal.what()).find("xyz of sample 2 (XYZ_Y)"), std::string::npos);
    }
}

TEST(PutSpace, AddsColumnsOnlyForValuesChangedOrGiven) {
    TableFile table = TableFileFromText(kChart);
    // These are values the reader worked out, not cells of the file. The chart has no L*a*b*
    // columns.
    const std::vector<double> derived = {50, 1, 2, 90, 0, -1};
    std::vector<double> now = derived;
    chartkit::SpaceValues lab{"lab", {"LAB_L", "LAB_A", "LAB_B"}, now.data(), derived.data(), -1,
                              1.0};
    chartkit::PutSpace(table, lab);
    EXPECT_EQ(table.FieldIndex("LAB_L"), -1); // worked out by the reader, left alone

    now[1] = 1.5;
    // A single change (sample 1's LAB_A, now 1.5) adds all three columns for every row. The
    // unchanged values fill them in shortest text.
    chartkit::PutSpace(table, lab);
    ASSERT_EQ(table.fields.size(), 8u);
    EXPECT_EQ(table.rows[0], (std::vector<std::string>{"A01", "\"Cyan\"", "1A", "0.0123", "0.50",
                                                       "50", "1.5", "2"}));
    const std::vector<double> none(6, std::nan(""));
    // With nothing read (nullptr) and every value NaN, there is nothing to write, so no column is
    // added.
    chartkit::SpaceValues cmyk{"cmyk", {"CMYK_C", "CMYK_M", "CMYK_Y"}, none.data(), nullptr, -1,
                               1.0};
    chartkit::PutSpace(table, cmyk); // given as NaN throughout: not a space of the chart
    EXPECT_EQ(table.fields.size(), 8u);
}

TEST(PutSpace, WritesChangedValuesOnTheFilesOwnScale) {
    // Spectra in percent, read as factors: a changed factor goes back in percent.
    TableFile table = TableFileFromText("CGATS.17\nBEGIN_DATA_FORMAT\nSAMPLE_ID SPEC_400 SPEC_410\n"
                                        "END_DATA_FORMAT\nNUMBER_OF_SETS 1\nBEGIN_DATA\n"
                                        "1 12.50 40.00\nEND_DATA\n");
    // "12.50" and "40.00" read as factors on a scale of 100. The changed 0.375 is written back as
    // 37.5, while the unchanged 12.50 keeps its text.
    const std::vector<double> read = {0.125, 0.4};
    const std::vector<double> now = {0.125, 0.375};
    chartkit::PutSpace(table,
                       {"spectra", {"SPEC_400", "SPEC_410"}, now.data(), read.data(), -1, 100.0});
    EXPECT_EQ(table.rows[0], (std::vector<std::string>{"1", "12.50", "37.5"}));
}

TEST(PutTextColumn, CarriesChangedIdsAndNamesAndRefusesWhatWouldSplitACell) {
    TableFile table = TableFileFromText(kChart);
    // The ids are written bare. The second call's names come back in double quotes, so an empty
    // name becomes "" and still holds a cell.
    chartkit::PutTextColumn(table, "SampleID", "the sample id", {"A01", "B07"}, {"A01", "A02"},
                            true, false);
    chartkit::PutTextColumn(table, "SAMPLE_NAME", "the name", {"Cyan", ""}, {"Cyan", "Paper"},
                            false, true);
    EXPECT_EQ(table.rows[1][0], "B07");
    EXPECT_EQ(table.rows[0][1], "\"Cyan\"");
    EXPECT_EQ(table.rows[1][1], "\"\"");
    // An id with a blank would be cut into two cells when read again, so it is refused.
    EXPECT_THROW(chartkit::PutTextColumn(table, "SampleID", "the sample id", {"A 1", "B07"},
                                         {"A01", "A02"}, true, false),
                 WriteBackRefusal);
    // A table without ids takes them as its first column when they were changed.
    TableFile bare;
    bare.fields = {"LAB_L"};
    bare.rows = {{"50"}, {"60"}};
    chartkit::PutTextColumn(bare, "SAMPLE_ID", "the sample id", {"1", "2"}, {"1", "2"}, true,
                            false);
    // Ids read and now alike add no column.
    EXPECT_EQ(bare.fields.size(), 1u);
    chartkit::PutTextColumn(bare, "SAMPLE_ID", "the sample id", {"P1", "P2"}, {"1", "2"}, true,
                            false);
    // Changed ids go in as a new first column, with each row's old cells moved one place right.
    EXPECT_EQ(bare.fields, (std::vector<std::string>{"SAMPLE_ID", "LAB_L"}));
    EXPECT_EQ(bare.rows[1], (std::vector<std::string>{"P2", "60"}));
}

TEST(PutKeywords, FollowsTheCallersKeywordsAndKeepsEveryOtherLine) {
    TableFile table = TableFileFromText(kChart);
    // ORIGINATOR is the same in both lists, so its line is kept untouched. SERIAL is in the read
    // list only, so its line goes. CREATED is new and is appended with its value in quotes, so the
    // header stays at four lines.
    chartkit::PutKeywords(table, {{"ORIGINATOR", "\"scanner\""}, {"CREATED", "2026-12-07"}},
                          {{"ORIGINATOR", "\"scanner\""}, {"SERIAL", "17"}});
    ASSERT_EQ(table.header.size(), 4u);
    EXPECT_EQ(table.header[0].line, "ORIGINATOR \"scanner\"  # made by hand"); // unchanged
    EXPECT_EQ(table.header[1].line, "# a comment line");
    EXPECT_EQ(table.header[2].key, "KEYWORD"); // SERIAL went; its declaration stays
    EXPECT_EQ(table.header[3].key, "CREATED");
    EXPECT_EQ(table.header[3].value, "\"2026-12-07\"");
    // A keyword of the file's own structure is refused.
    EXPECT_THROW(chartkit::PutKeywords(table, {{"BEGIN_DATA", "1"}}, {}), WriteBackRefusal);
}

TEST(CheckChannelNames, TakesOnlyNamesTheReaderReadsAsChannelsInThatOrder) {
    // Numbered channel names (6CLR_1 ...) and PC_ names are taken. Free names, CLR_NM forms and
    // names that differ only in case are refused.
    EXPECT_NO_THROW(chartkit::CheckChannelNames({"6CLR_1", "6CLR_2", "6CLR_3"}));
    EXPECT_NO_THROW(chartkit::CheckChannelNames({"PC_CYAN", "PC_MAGENTA"}));
    EXPECT_THROW(chartkit::CheckChannelNames({"Cyan", "Magenta"}), WriteBackRefusal);
    EXPECT_THROW(chartkit::CheckChannelNames({"CLR_NM1"}), WriteBackRefusal);
    // The reader orders channels by name: 10CLR_10 would come before 10CLR_2.
    EXPECT_THROW(chartkit::CheckChannelNames({"10CLR_2", "10CLR_10"}), WriteBackRefusal);
    EXPECT_THROW(chartkit::CheckChannelNames({"6clr_1", "6CLR_1"}), WriteBackRefusal);
}

TEST(SpectralFieldsFor, UsesTheTablesOwnFieldsAndSpelling) {
    TableFile argyll;
    argyll.fields = {"SAMPLE_ID", "SPEC_380", "SPEC_390"};
    // The table spells its spectra SPEC_, so the new 400 nm band is spelt the same way.
    EXPECT_EQ(chartkit::SpectralFieldsFor(argyll, {380, 390, 400}),
              (std::vector<std::string>{"SPEC_380", "SPEC_390", "SPEC_400"}));
    TableFile plain;
    plain.fields = {"nm380"};
    // A wavelength the table already has keeps its field. A new one takes the SPECTRAL_NM_ form.
    EXPECT_EQ(chartkit::SpectralFieldsFor(plain, {380, 390}),
              (std::vector<std::string>{"nm380", "SPECTRAL_NM_390"}));
    // A repeated wavelength or one that is not whole is refused.
    EXPECT_THROW(chartkit::SpectralFieldsFor(plain, {380, 380}), WriteBackRefusal);
    EXPECT_THROW(chartkit::SpectralFieldsFor(plain, {380.5}), WriteBackRefusal);

    // Names in thousandths of a nanometre stand at the header's wavelengths,
    // as the reader takes them.
    TableFile thousandths;
    thousandths.header = {{"SPECTRAL_START_NM", "300.0", ""},
                          {"SPECTRAL_END_NM", "302.0", ""},
                          {"SPECTRAL_BANDS", "3", ""}};
    thousandths.fields = {"SPEC_300000", "SPEC_301000", "SPEC_302000"};
    // The header sets 300 to 302 nm in 3 bands, so the three fields fall at 300, 301 and 302 nm
    // and come back unchanged.
    EXPECT_EQ(chartkit::SpectralFieldsFor(thousandths, {300, 301, 302}), thousandths.fields);
}

} // namespace
