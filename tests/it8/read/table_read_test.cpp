// The reader building its chart from lines held in memory, with what the chart
// layer may tell it beyond its own rules, and the report of where it went.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "it8/it8_reader_writer.h"
#include "it8/text/text_lines.h"
#include "temp_files.h"

namespace {

const std::string kQuotedNames = "CGATS.17\n"           // 0
                                 "NUMBER_OF_FIELDS 5\n" // 1
                                 "BEGIN_DATA_FORMAT\n"  // 2
                                 "SAMPLE_ID SAMPLE_NAME LAB_L LAB_A LAB_B\n"
                                 "END_DATA_FORMAT\n"                 // 4
                                 "NUMBER_OF_SETS 2\n"                // 5
                                 "BEGIN_DATA\n"                      // 6
                                 "1 \"Paper white\" 95.5 0.5 -2.5\n" // 7
                                 "2 Black 16.25 0.25 0.75\n"         // 8
                                 "END_DATA\n";

int Read(CIT8ReaderWriter& chart, const std::string& text, const it8::TableReadOptions& options,
         it8::TableReadReport& report) {
    const it8::text::TextLines lines(text);
    return chart.ReadTableLines(lines, 0, lines.Count() - 1, L"chart.it8", options, report);
}

// The first row's LAB_L is written "95,5", so both the file read and the memory read must take the
// comma as a decimal point.
TEST(TableRead, ReadsFromMemoryAsFromTheFile) {
    test_support::TempDir dir;
    const std::string text =
        "CGATS.17\nNUMBER_OF_FIELDS 4\nBEGIN_DATA_FORMAT\nSAMPLE_ID LAB_L LAB_A LAB_B\n"
        "END_DATA_FORMAT\nNUMBER_OF_SETS 2\nBEGIN_DATA\n1 95,5 0.5 -2.5\n2 16.25 0.25 0.75\n"
        "END_DATA\n";
    CIT8ReaderWriter fromFile;
    ASSERT_EQ(fromFile.ReadChartFile(dir.write("chart.it8", text).wstring()), 0);
    CIT8ReaderWriter fromLines;
    it8::TableReadReport report;
    ASSERT_EQ(Read(fromLines, text, it8::TableReadOptions(), report), 0);
    ASSERT_EQ(fromLines.GetPatchCount(), 2);
    for (int sample = 1; sample <= 2; ++sample) {
        // GetPatch reports its result through an out argument, so each reader gets its own.
        int a = 0, b = 0;
        const tagLAB x = fromFile.GetPatch(sample, a).GetLAB();
        const tagLAB y = fromLines.GetPatch(sample, b).GetLAB();
        EXPECT_EQ(x.l, y.l);
        EXPECT_EQ(x.a, y.a);
        EXPECT_EQ(x.b, y.b);
    }
    EXPECT_EQ(fromLines.GetKeywords(), fromFile.GetKeywords());
    EXPECT_EQ(fromLines.GetDataFormatLine(), fromFile.GetDataFormatLine());
    // The layer reads the same patches in place.
    EXPECT_EQ(fromLines.PatchesInPlace().size(), 2u);
    // The first entry is sample 1, whose LAB_L of "95,5" reads as 95.5.
    EXPECT_EQ(fromLines.PatchesInPlace().begin()->second.GetLAB().l, 95.5);
}

TEST(TableRead, QuotedValuesWithBlanksInTheirDialect) {
    CIT8ReaderWriter chart;
    it8::TableReadReport report;
    // The reader's own rule splits the name and refuses the row, saying where.
    EXPECT_EQ(Read(chart, kQuotedNames, it8::TableReadOptions(), report), 8);
    EXPECT_EQ(report.rowFault, it8::RowFault::ValueCount);
    EXPECT_EQ(report.faultRowLine, 7u);
    EXPECT_EQ(report.faultRowValues, 6u);
    EXPECT_EQ(report.fieldsAtData, 5);
    EXPECT_EQ(chart.GetPatchCount(), 0);

    it8::TableReadOptions quoted;
    quoted.dialect = it8::text::Dialect::QuotedValues;
    // The report is reset so that fields set by the failed read do not carry into the next check.
    report = it8::TableReadReport();
    // The same chart is read again. Under QuotedValues, "Paper white" is one value, so both rows
    // read.
    ASSERT_EQ(Read(chart, kQuotedNames, quoted, report), 0);
    int result = 0;
    EXPECT_EQ(chart.GetPatch(1, result).GetLAB().l, 95.5);
    EXPECT_EQ(chart.GetPatch(2, result).GetLAB().l, 16.25);
}

TEST(TableRead, AFieldCountTheFormatDisagreesWithIsSetAsideOnlyWhenAsked) {
    // NUMBER_OF_FIELDS one more than the names listed, and two names that
    // differ only in case: six columns, five names to the reader's maps.
    const std::string text = "CTI1\nNUMBER_OF_FIELDS 7\nBEGIN_DATA_FORMAT\n"
                             "SAMPLE_ID CMYKcm_c CMYKcm_C LAB_L LAB_A LAB_B\nEND_DATA_FORMAT\n"
                             "NUMBER_OF_SETS 1\nBEGIN_DATA\n1 10 20 50 1 2\nEND_DATA\n";
    CIT8ReaderWriter chart;
    it8::TableReadReport report;
    EXPECT_EQ(Read(chart, text, it8::TableReadOptions(), report), 5);
    EXPECT_EQ(report.formatFieldCount, 5);
    EXPECT_EQ(report.formatColumns, 6);
    EXPECT_EQ(report.formatFieldsValue, 7);
    EXPECT_EQ(report.fieldsLine, 1u);

    it8::TableReadOptions byFormat;
    // With the field count taken from the format, the mismatch no longer stops the read, but the
    // stated 7 is still reported.
    byFormat.fieldsFromFormat = true;
    report = it8::TableReadReport();
    ASSERT_EQ(Read(chart, text, byFormat, report), 0);
    EXPECT_EQ(report.statedFields, 7);
    int result = 0;
    // LAB_L is the fourth column, whose value in the row is 50.
    EXPECT_EQ(chart.GetPatch(1, result).GetLAB().l, 50.0);
}

TEST(TableRead, SpectralTextIsNoValueAndScalesAreApplied) {
    const std::string text = "CGATS.17\nNUMBER_OF_FIELDS 4\nBEGIN_DATA_FORMAT\n"
                             "SAMPLE_ID SPEC_500 SPEC_510 SPEC_520\nEND_DATA_FORMAT\n"
                             "NUMBER_OF_SETS 2\nBEGIN_DATA\n1 50 50 50\n2 87.5 n/a \"25\"\n"
                             "END_DATA\n";
    it8::TableReadOptions options;
    // Columns are renamed by position. The empty name leaves SAMPLE_ID as it is.
    options.fieldNames = {"", "SPECTRAL_NM_500", "SPECTRAL_NM_510", "SPECTRAL_NM_520"};
    // Spectral values are divided by 100: 50 reads as 0.5 and 87.5 as 0.875.
    options.spectralDivisor = 100.0;
    options.largestSpectralCounted = 200.0;
    CIT8ReaderWriter chart;
    it8::TableReadReport report;
    ASSERT_EQ(Read(chart, text, options, report), 0);
    int result = 0;
    const auto first = chart.GetPatch(1, result).GetSpectralData();
    EXPECT_EQ(first.at("SPECTRAL_NM_500"), 0.5);
    const auto second = chart.GetPatch(2, result).GetSpectralData();
    EXPECT_EQ(second.at("SPECTRAL_NM_500"), 0.875);
    EXPECT_TRUE(std::isnan(second.at("SPECTRAL_NM_510")));
    EXPECT_EQ(second.at("SPECTRAL_NM_520"), 0.25); // a quoted number is a number
    ASSERT_EQ(report.spectralText.size(), 1u);
    // "n/a" is recorded as (1, 2): the second data row and the third column, counting SAMPLE_ID as
    // column 0.
    EXPECT_EQ(report.spectralText[0], (std::pair<std::size_t, std::size_t>(1, 2)));
    // This is the largest value after scaling, from 0.5, 0.875 and 0.25; the NaN is left out.
    EXPECT_EQ(report.largestSpectral, 0.875);
    // The data format line carries the new names, separated by tabs and ending with a tab.
    EXPECT_EQ(chart.GetDataFormatLine(),
              "SAMPLE_ID\tSPECTRAL_NM_500\tSPECTRAL_NM_510\tSPECTRAL_NM_520\t");
}

TEST(TableRead, TheReportSaysWhereAReadStopped) {
    struct Case {
        std::string text;
        int code;
        std::size_t line; // the line the failure points at
    };
    const Case cases[] = {
        {"CGATS.17\nBEGIN_DATA_FORMAT\nA B\n", 5, 1},
        {"CGATS.17\nNUMBER_OF_SETS 0\n", 6, 1},
        {"NUMBER_OF_SETS 1\nBEGIN_DATA_FORMAT\nA\nEND_DATA_FORMAT\nBEGIN_DATA\n1\n", 7, 4},
        {"BEGIN_MEASUREMENT_SCRIPT\nBEGIN_DATA\n", 9, 0},
    };
    for (const Case& c : cases) {
        CIT8ReaderWriter chart;
        it8::TableReadReport report;
        EXPECT_EQ(Read(chart, c.text, it8::TableReadOptions(), report), c.code) << c.text;
        const std::size_t line = c.code == 5   ? report.formatLine
                                 : c.code == 6 ? report.badSetsLine
                                 : c.code == 7 ? report.dataLine
                                               : report.openSectionLine;
        EXPECT_EQ(line, c.line) << c.text;
    }
}

} // namespace
