// The writers that start from a source chart, handed the source in memory as
// the chart layer holds it: the same bytes as from the file by path, the
// layer's reading options, and the columns the merge writers hand out without
// writing; the new-file writer's ids and spectral naming.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "it8/text/text_lines.h"
#include "it8/write/data_cells.h"
#include "it8/write/file_lines.h"
#include "it8/write/writer_source.h"
#include "write_test_support.h"

using test_support::ReadBytes;
using test_support::TempDir;
using test_support::Wide;
using write_test::FileText;

namespace {

// Paper white, cyan and a grey: CR LF line ends after a byte-order mark.
const char kSource[] = "\xEF\xBB\xBF"
                       "CGATS.17\r\nORIGINATOR \"Test Lab\"\r\nNUMBER_OF_FIELDS 5\r\n"
                       "BEGIN_DATA_FORMAT\r\nSAMPLE_ID CMYK_C CMYK_M CMYK_Y CMYK_K\r\n"
                       "END_DATA_FORMAT\r\nNUMBER_OF_SETS 3\r\nBEGIN_DATA\r\n1 0 0 0 0\r\n"
                       "2 100 0 0 0\r\n3 0 0 0 50.5\r\nEND_DATA\r\n";

// kSource as a file and as the layer holds it in memory, with the reader's own rules.
struct SourceBothWays {
    TempDir dir;
    std::filesystem::path path = dir.write("source.it8", kSource);
    it8::text::TextLines lines{std::string(kSource)};
    it8::TableReadOptions options;
    it8::WriterSource source{lines, options};
};

std::map<std::string, double> Spectrum(double a, double b) {
    return {{"SPECTRAL_NM_400", a}, {"SPECTRAL_NM_410", b}};
}

} // namespace

TEST(WriterLines, EveryLineEndCutsBlanksAroundGoAndTheTextEndsAtANul) {
    // CR CR LF is one break; a line of spaces stays as an empty line; the tab
    // after b stays; nothing after the NUL is read.
    const std::string text("a\r\n  b\t \r\r\n   \nc\0d\n", 19);
    EXPECT_EQ(it8::FileLines(text), (std::vector<std::string>{"a", "b\t", "", "c"}));
    EXPECT_TRUE(it8::FileLines("\r\n\n").empty());
}

TEST(WritersFromMemory, GiveTheBytesTheyWriteFromTheFile) {
    const SourceBothWays both;
    const TempDir& dir = both.dir;
    const auto& path = both.path;
    const it8::WriterSource& source = both.source;
    struct Writer {
        const char* name;
        std::function<int(CIT8ReaderWriter&, const std::wstring&)> byPath;
        std::function<int(CIT8ReaderWriter&, const std::wstring&)> inMemory;
    };
    const Writer writers[] = {
        {"measurement",
         [&](CIT8ReaderWriter& chart, const std::wstring& out) {
             return chart.WriteMeasurementFile(Wide(path), out);
         },
         [&](CIT8ReaderWriter& chart, const std::wstring& out) {
             return chart.WriteMeasurementFile(source, out);
         }},
        {"missing columns",
         [&](CIT8ReaderWriter& chart, const std::wstring& out) {
             return chart.AppendMissingColumns(Wide(path), out, false);
         },
         [&](CIT8ReaderWriter& chart, const std::wstring& out) {
             return chart.AppendMissingColumns(source, out, false);
         }},
        {"target",
         [&](CIT8ReaderWriter& chart, const std::wstring& out) {
             return chart.WriteTargetFile(Wide(path), out);
         },
         [&](CIT8ReaderWriter& chart, const std::wstring& out) {
             return chart.WriteTargetFile(source, out);
         }},
    };
    for (const Writer& writer : writers) {
        CIT8ReaderWriter chart;
        ASSERT_EQ(chart.ReadChartFile(Wide(path)), 0);
        chart.SetLABList({tagLAB{95, 0, -2}, tagLAB{55, -37, -50}, tagLAB{60, 0, 0}});
        ASSERT_EQ(writer.byPath(chart, Wide(dir.file("path.it8"))), 0) << writer.name;
        ASSERT_EQ(writer.inMemory(chart, Wide(dir.file("memory.it8"))), 0) << writer.name;
        const std::string written = ReadBytes(dir.file("memory.it8"));
        EXPECT_EQ(written, ReadBytes(dir.file("path.it8"))) << writer.name;
        // The byte-order mark is no part of the first line the writer keeps.
        EXPECT_EQ(written.rfind("CGATS.17", 0), 0u) << writer.name << ": " << written;
    }
}

TEST(WritersFromMemory, ReadTheSourceWithTheLayersOptions) {
    // A name in double quotes with a blank: one value only where the layer says so.
    const std::string text = "CGATS.17\nNUMBER_OF_FIELDS 6\nBEGIN_DATA_FORMAT\nSAMPLE_ID "
                             "SAMPLE_NAME CMYK_C CMYK_M CMYK_Y CMYK_K\nEND_DATA_FORMAT\n"
                             "NUMBER_OF_SETS 2\nBEGIN_DATA\n1 cyan 100 0 0 0\n"
                             "2 \"Paper white\" 0 0 0 0\nEND_DATA\n";
    const it8::text::TextLines lines(text);
    it8::TableReadOptions quoted;
    quoted.dialect = it8::text::Dialect::QuotedValues;
    CIT8ReaderWriter chart;
    it8::TableReadReport report;
    ASSERT_EQ(chart.ReadTableLines(lines, 0, lines.Count() - 1, L"", quoted, report), 0);
    TempDir dir;
    const it8::TableReadOptions blanks;
    EXPECT_EQ(chart.WriteTargetFile(it8::WriterSource(lines, blanks), Wide(dir.file("a.it8"))), 22);
    ASSERT_EQ(chart.WriteTargetFile(it8::WriterSource(lines, quoted), Wide(dir.file("b.it8"))), 0);
    // The clean cyan, then the paper white.
    EXPECT_NE(ReadBytes(dir.file("b.it8")).find("NUMBER_OF_SETS 2"), std::string::npos)
        << ReadBytes(dir.file("b.it8"));
}

TEST(MergeColumns, AreTheCellsTheMergeWritersWriteNamedAndScaledAsAsked) {
    const SourceBothWays both;
    const TempDir& dir = both.dir;
    const auto& path = both.path;
    const it8::WriterSource& source = both.source;
    CIT8ReaderWriter chart;
    ASSERT_EQ(chart.ReadChartFile(Wide(path)), 0);
    chart.SetSpectralDataList({Spectrum(0.5, 0.25), Spectrum(0.125, 0.0625), Spectrum(1, 0.1)},
                              false);

    it8::DataCells cells;
    ASSERT_EQ(chart.MeasurementColumns(source, {}, cells), 0);
    EXPECT_EQ(cells.fields, (std::vector<std::string>{"SAMPLE_ID", "CMYK_C", "CMYK_M", "CMYK_Y",
                                                      "CMYK_K", "SPECTRAL_400", "SPECTRAL_410"}));
    ASSERT_EQ(cells.rows.size(), 3u);
    EXPECT_EQ(cells.rows[2], (std::vector<std::string>{"3", "0", "0", "0", "50.5", "1", "0.1"}));
    // The file by path holds the same cells, each followed by a tab.
    ASSERT_EQ(chart.WriteMeasurementFile(Wide(path), Wide(dir.file("out.it8"))), 0);
    EXPECT_NE(ReadBytes(dir.file("out.it8")).find(FileText({"3\t0\t0\t0\t50.5\t1\t0.1\t"})),
              std::string::npos);

    // Argyll's naming: 0.125 and 0.0625 in percent are 12.5 and 6.25.
    const it8::SpectralColumns percent{{"SPEC_400", "SPEC_410"}, 100.0};
    ASSERT_EQ(chart.MeasurementColumns(source, percent, cells), 0);
    EXPECT_EQ(cells.fields.back(), "SPEC_410");
    EXPECT_EQ(cells.rows[1].back(), "6.25");
    EXPECT_EQ(chart.MeasurementColumns(source, {{"SPEC_400"}, 100.0}, cells), 24);

    // The source lacks spectra: they are appended, five decimals (0.0625 in
    // percent is 6.25000), one row of cells for each row kept.
    ASSERT_EQ(chart.MissingColumns(source, false, percent, cells), 0);
    EXPECT_EQ(cells.fields, (std::vector<std::string>{"SPEC_400", "SPEC_410"}));
    ASSERT_EQ(cells.rows.size(), 3u);
    EXPECT_EQ(cells.rows[1], (std::vector<std::string>{"12.50000", "6.25000"}));
}

TEST(NewChartFile, WritesIdsAndSpectralNamesItIsHanded) {
    TempDir dir;
    CIT8ReaderWriter chart;
    chart.SetCMYKList({tagCMYK{0, 0, 0, 0}, tagCMYK{100, 0, 0, 0}});
    chart.SetSpectralDataList({Spectrum(0.5, 0.25), Spectrum(0.125, 0.0625)}, false);
    it8::NewFileColumns columns;
    columns.sampleIds = {"A1", "B07"};
    columns.spectral = {{"SPEC_400", "SPEC_410"}, 100.0};
    ASSERT_EQ(chart.WriteNewChartFile(Wide(dir.file("out.it8")), columns), 0);
    const std::string text = ReadBytes(dir.file("out.it8"));
    EXPECT_NE(text.find("\nSAMPLE_ID\t\tSPEC_400\tSPEC_410\tCMYK_C"), std::string::npos) << text;
    // 0.125 and 0.0625 in percent with the writer's five decimals.
    EXPECT_NE(text.find(FileText({"B07\t\t12.50000\t6.25000\t100.00\t0.00\t0.00\t0.00"})),
              std::string::npos)
        << text;

    // An id for every row, or nothing is written.
    columns.sampleIds = {"A1"};
    EXPECT_EQ(chart.WriteNewChartFile(Wide(dir.file("short.it8")), columns), 24);
    EXPECT_FALSE(std::filesystem::exists(dir.file("short.it8")));
}
