// Argyll's device columns read as device channels: the colorant codes of a
// representation, and every device combination ArgyllCMS's targen writes
// (-d 0 to 14), checked against the file's own data format and cells.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "chartkit/model/device_channels.h"
#include "chartkit/model/device_space.h"
#include "chartkit/pairing/device_value_pairing.h"
#include "table_words.h"
#include "temp_files.h"

namespace chartkit {
namespace {

using Codes = std::vector<std::string>;

TEST(ArgyllColorants, LightAndMediumInksAreCodesOfTheirOwn) {
    EXPECT_EQ(ArgyllColorants("CMYKcm2c2m"), (Codes{"C", "M", "Y", "K", "c", "m", "2c", "2m"}));
    EXPECT_EQ(ArgyllColorants("CMYKcmk1k"), (Codes{"C", "M", "Y", "K", "c", "m", "k", "1k"}));
    EXPECT_EQ(ArgyllColorants("CMYKOGB"), (Codes{"C", "M", "Y", "K", "O", "G", "B"}));
    EXPECT_EQ(ArgyllColorants("W"), (Codes{"W"}));
    // No such colorant, a colorant twice, a digit without its ink: no representation.
    for (const char* bad : {"XYZ", "CMYC", "CMY3c", "CMYK1c", "SAMPLE"}) {
        EXPECT_TRUE(ArgyllColorants(bad).empty()) << bad;
    }
}

TEST(ArgyllDevice, NamesAreWholeRepresentationsInTheirOrder) {
    EXPECT_TRUE(
        IsArgyllDevice({"CMYKOG_C", "CMYKOG_M", "CMYKOG_Y", "CMYKOG_K", "CMYKOG_O", "CMYKOG_G"}));
    EXPECT_TRUE(IsArgyllDevice({"GRAY_K"}));
    EXPECT_TRUE(IsArgyllDevice({"CMY_C", "CMY_M", "CMY_Y"}));
    // Out of order, one missing, case changed, or what the library reads itself.
    EXPECT_FALSE(IsArgyllDevice({"CMY_M", "CMY_C", "CMY_Y"}));
    EXPECT_FALSE(IsArgyllDevice({"CMY_C", "CMY_M"}));
    EXPECT_FALSE(
        IsArgyllDevice({"CMYKcm_C", "CMYKcm_M", "CMYKcm_Y", "CMYKcm_K", "CMYKcm_C", "CMYKcm_M"}));
    EXPECT_FALSE(IsArgyllDevice({"RGB_R", "RGB_G", "RGB_B"}));
    EXPECT_FALSE(IsArgyllDevice({"6CLR_1", "6CLR_2"}));
}

// Every combination targen offers: its device fields are those between the id
// and XYZ_X, each named as written, with the values the cells hold.
TEST(ArgyllDevice, EveryTargenCombinationIsReadWithItsOwnNamesAndValues) {
    if (std::system("command -v targen >/dev/null") != 0) {
        GTEST_SKIP() << "ArgyllCMS (Debian argyll) is not installed";
    }
    const test_support::TempDir dir;
    for (int combination = 0; combination <= 14; ++combination) {
        const std::string name = "d" + std::to_string(combination);
        const std::string command = "cd '" + dir.path().string() + "' && targen -v0 -d" +
                                    std::to_string(combination) + " -f12 " + name +
                                    " >/dev/null 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0) << combination;
        const std::string path = dir.file(name + ".ti1").string();
        const test_support::TableWords file =
            test_support::SplitFirstTable(test_support::ReadBytes(path));
        const std::vector<std::string> expected(file.fields.begin() + 1, file.fields.end() - 3);
        const Chart chart = Chart::Load(path);
        const DeviceChannels device = FileDevice(chart);
        const DeviceValues values = DeviceValuesOf(chart);
        if (expected.front() == "RGB_R" || expected.front() == "CMYK_C") {
            EXPECT_EQ(device.channels, expected.size()) << name; // read by the library
            continue;
        }
        EXPECT_TRUE(device.argyll) << name;
        EXPECT_EQ(device.names, expected) << name;
        EXPECT_EQ(DescribeDevice(chart).channelNames, expected) << name;
        ASSERT_EQ(values.patches.size(), file.rows.size()) << name;
        for (std::size_t row = 0; row < file.rows.size(); ++row) {
            for (std::size_t c = 0; c < expected.size(); ++c) {
                EXPECT_EQ(values.patches[row][c], std::stod(file.rows[row][c + 1]))
                    << name << " row " << row << " " << expected[c];
            }
        }
    }
}

TEST(ArgyllDevice, LightInksStayApartFromTheirFullInksAndTextIsNoValue) {
    const test_support::TempDir dir;
    const std::string path =
        dir.write("light.ti1",
                  "CTI1\n\nCOLOR_REP \"CMYKcm\"\n\nNUMBER_OF_FIELDS 10\nBEGIN_DATA_FORMAT\n"
                  "SAMPLE_ID CMYKcm_C CMYKcm_M CMYKcm_Y CMYKcm_K CMYKcm_c CMYKcm_m XYZ_X XYZ_Y "
                  "XYZ_Z\nEND_DATA_FORMAT\n\nNUMBER_OF_SETS 2\nBEGIN_DATA\n"
                  "1 10 20 30 40 50 60 50 50 50\n2 0 0 0 0 n/a 100 20 20 20\nEND_DATA\n")
            .string();
    const Chart chart = Chart::Load(path);
    const DeviceSpace described = DescribeDevice(chart);
    EXPECT_EQ(described.name, "CMYKcm");
    EXPECT_EQ(described.channels, 6);
    const DeviceValues values = DeviceValuesOf(chart);
    ASSERT_EQ(values.kind, DeviceKind::NColor);
    EXPECT_EQ(values.patches[0], (std::vector<double>{10, 20, 30, 40, 50, 60}));
    EXPECT_EQ(values.patches[1][0], 0.0);
    EXPECT_TRUE(std::isnan(values.patches[1][4]));
    EXPECT_EQ(values.patches[1][5], 100.0);
    // The cells by name, each spelling its own field.
    const TableCells cells = chart.Cells();
    EXPECT_EQ(cells.Cell(0, *cells.FieldIndex("CMYKcm_c")).text, "50");
    EXPECT_EQ(cells.Cell(0, *cells.FieldIndex("CMYKcm_C")).text, "10");
}

} // namespace
} // namespace chartkit
