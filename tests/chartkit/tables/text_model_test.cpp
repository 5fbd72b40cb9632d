// The layer reads a file by the library's own text model: where the two once
// cut lines differently, they now agree on every table, field, id and value.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <redavudeva/redavudeva.h>

#include "chartkit/model/chart_model.h"
#include "temp_files.h"

namespace chartkit {
namespace {

std::string LabChart(const std::string& end, const std::string& firstBreak) {
    return "# exported by a meter" + firstBreak + "CGATS.17" + end + "NUMBER_OF_FIELDS 4" + end +
           "BEGIN_DATA_FORMAT" + end + "SAMPLE_ID LAB_L LAB_A LAB_B" + end + "END_DATA_FORMAT" +
           end + "NUMBER_OF_SETS 2" + end + "BEGIN_DATA" + end + "A1 95.1 0.5 -2.1" + end +
           "A2 16.2 n/a 0.3" + end + "END_DATA" + end;
}

TEST(TextModel, AMixedFirstLineEndReadsAsTheLibraryReadsIt) {
    // The first line break a bare CR, every other LF: the library reads the
    // first two lines as one and both rows with their L*a*b*.
    test_support::TempDir dir;
    const auto path = dir.write("mixed.txt", LabChart("\n", "\r"));
    std::unique_ptr<CSwatchlogBase> library(
        CSwatchlogFactory::GetReaderWriter(CSwatchlogFactory::READERWRITER_IT8));
    ASSERT_EQ(library->ReadChartFile(path.wstring()), 0);
    ASSERT_EQ(library->GetPatchCount(), 2);

    const Chart chart = Chart::Load(path.u8string());
    ASSERT_EQ(chart.Patches().size(), 2u);
    EXPECT_EQ(chart.SampleIds(), (std::vector<std::string>{"A1", "A2"}));
    EXPECT_EQ(chart.Loaded().Table().fields,
              (std::vector<std::string>{"SAMPLE_ID", "LAB_L", "LAB_A", "LAB_B"}));
    EXPECT_TRUE(chart.Has(Space::Lab));
    for (int sample = 1; sample <= 2; ++sample) {
        int result = 0;
        const tagLAB lab = library->GetPatch(sample, result).GetLAB();
        const tagLAB layer = chart.Patches()[static_cast<std::size_t>(sample - 1)].GetLAB();
        EXPECT_EQ(layer.l, lab.l);
        EXPECT_EQ(layer.b, lab.b);
    }
}

TEST(TextModel, CrCrLfLinesAreNumberedAsTheSameFileWithLf) {
    test_support::TempDir dir;
    const Chart lf = Chart::Load(dir.write("lf.txt", LabChart("\n", "\n")).u8string());
    const Chart crcrlf =
        Chart::Load(dir.write("crcrlf.txt", LabChart("\r\r\n", "\r\r\n")).u8string());
    ASSERT_EQ(crcrlf.Patches().size(), 2u);
    const TableCells a = lf.Cells();
    const TableCells b = crcrlf.Cells();
    for (std::size_t row = 0; row < 2; ++row) {
        for (std::size_t field = 0; field < 4; ++field) {
            EXPECT_EQ(b.Cell(row, field).line, a.Cell(row, field).line);
            EXPECT_EQ(b.Cell(row, field).column, a.Cell(row, field).column);
            EXPECT_EQ(b.Cell(row, field).text, a.Cell(row, field).text);
        }
    }
    EXPECT_EQ(b.Cell(1, 2).line, 10); // A2's n/a on the file's tenth line
    // A failure names the same line too.
    const std::string broken =
        "CGATS.17\r\r\nNUMBER_OF_SETS 1\r\r\nBEGIN_DATA_FORMAT\r\r\nA B\r\r\n"
        "END_DATA_FORMAT\r\r\nBEGIN_DATA\r\r\n1 2 3\r\r\nEND_DATA\r\r\n";
    try {
        Chart::Load(dir.write("broken.txt", broken).u8string());
        FAIL() << "read";
    } catch (const TableReadError& error) {
        EXPECT_EQ(error.Code(), 8);
        EXPECT_EQ(error.Line(), 7);
        EXPECT_NE(std::string(error.what()).find("(line 7) has 3 values"), std::string::npos)
            << error.what();
    }
}

} // namespace
} // namespace chartkit
