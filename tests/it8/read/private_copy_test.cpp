// The reader and the writers read a chart handed to them as a private copy
// (by the path of a descriptor), and read exactly the bytes of the copy even
// when the file they came from is replaced meanwhile.
#include <gtest/gtest.h>

#include <string>

#include "it8/files/private_file.h"
#include "it8/it8_reader_writer.h"
#include "temp_files.h"

namespace {

std::string Chart(int sets, const std::string& name) {
    std::string text = "CGATS.17\nNUMBER_OF_FIELDS\t2\nBEGIN_DATA_FORMAT\nSAMPLE_ID\tSAMPLE_NAME\n"
                       "END_DATA_FORMAT\nNUMBER_OF_SETS\t" +
                       std::to_string(sets) + "\nBEGIN_DATA\n";
    for (int row = 1; row <= sets; ++row) {
        text += std::to_string(row) + "\t" + name + std::to_string(row) + "\n";
    }
    return text + "END_DATA\n";
}

} // namespace

TEST(PrivateCopy, IsReadAsTheBytesScannedNotAsTheFileNow) {
    test_support::TempDir dir;
    const auto source = dir.write("chart.it8", Chart(3, "first"));
    // What a caller scanned: the file's bytes at one moment.
    const std::string scanned = test_support::ReadBytes(source);
    it8::files::PrivateFile copy;
    ASSERT_FALSE(it8::files::MakePrivateCopy(scanned, copy));
    // Another program replaces the file before the library reads.
    test_support::WriteBytes(source, Chart(5, "second"));

    CIT8ReaderWriter chart;
    ASSERT_EQ(chart.ReadChartFile(test_support::Wide(copy.Path())), 0);
    ASSERT_EQ(chart.GetPatchCount(), 3);
    EXPECT_EQ(chart.GetPatchList()[2].GetLabel(), "first3");

    // A writer reads its source through the same path: the keyword writer
    // copies the private bytes, not the file's.
    const auto out = dir.file("out.it8");
    CIT8ReaderWriter writer;
    ASSERT_EQ(writer.InsertKeywords(test_support::Wide(copy.Path()), test_support::Wide(out),
                                    {{"ORIGINATOR", "\"lab\""}}),
              0);
    EXPECT_NE(test_support::ReadBytes(out).find("first3"), std::string::npos);
    EXPECT_EQ(test_support::ReadBytes(out).find("second"), std::string::npos);
}
