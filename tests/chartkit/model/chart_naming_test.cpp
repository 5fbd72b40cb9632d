// The names the layer gives what a chart holds, for every face alike: the
// sample-id field of a data format, the device of values a chart is built
// from, n-colour channels a new file numbers, and the spectral columns of a
// file in wavelength order under the file's own spelling.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "chartkit/model/chart_model.h"
#include "chartkit/model/device_channels.h"
#include "chartkit/model/device_space.h"
#include "chartkit/model/spectral_columns.h"
#include "chartkit/tables/chart_tables.h"
#include "chartkit/writing/channel_names.h"

namespace chartkit {
namespace {

using Names = std::vector<std::string>;

TEST(ChartNaming, TheSampleIdFieldIsTheFirstSpellingInTheLayersOrder) {
    EXPECT_EQ(FirstSampleIdField({"SAMPLEID", "LAB_L", "SAMPLE_ID"}), "SAMPLE_ID");
    EXPECT_EQ(FirstSampleIdField({"SAMPLE-ID", "SAMPLEID"}), "SAMPLEID");
    EXPECT_EQ(FirstSampleIdField({"SAMPLE_NAME", "ID"}), "");
}

TEST(ChartNaming, BuiltValuesNameTheirDeviceAsAFileOfThemIsNamed) {
    EXPECT_EQ(ArgyllRepresentation(
                  {"CMYKOG_C", "CMYKOG_M", "CMYKOG_Y", "CMYKOG_K", "CMYKOG_O", "CMYKOG_G"}),
              "CMYKOG");
    EXPECT_EQ(ArgyllRepresentation({"GRAY_W"}), "GRAY");
    EXPECT_EQ(ArgyllRepresentation({"CMYKOG_C", "CMYKOG_M"}), ""); // not all its channels
    EXPECT_EQ(DeviceNameOfValues({"GRAY_K"}, false, false, false), "grey");
    EXPECT_EQ(DeviceNameOfValues({"CMY_C", "CMY_M", "CMY_Y"}, true, false, false), "CMY");
    EXPECT_EQ(DeviceNameOfValues({"6CLR_1", "6CLR_2"}, false, false, false), "n-colour");
    EXPECT_EQ(DeviceNameOfValues({}, true, true, true), "CMYK+RGB");
    EXPECT_EQ(DeviceNameOfValues({}, false, true, true), "RGB");
    EXPECT_EQ(DeviceNameOfValues({}, false, false, true), "L*a*b*");
    EXPECT_EQ(DeviceNameOfValues({}, false, false, false), "none");
}

TEST(ChartNaming, NumberedChannelsSortInChannelOrder) {
    EXPECT_EQ(NumberedChannelNames(3), (Names{"3CLR_1", "3CLR_2", "3CLR_3"}));
    const Names twelve = NumberedChannelNames(12);
    ASSERT_EQ(twelve.size(), 12u);
    EXPECT_EQ(twelve.front(), "12CLR_01");
    EXPECT_EQ(twelve[9], "12CLR_10");
    // The reader orders channels by name: the padded names keep their order.
    EXPECT_TRUE(std::is_sorted(twelve.begin(), twelve.end()));
    EXPECT_TRUE(NumberedChannelNames(0).empty());
}

Chart Read(const std::string& text) {
    return Chart::Load(ChartFile::FromText("<test>", text), 1);
}

TEST(SpectralColumns, InWavelengthOrderUnderTheFilesSpelling) {
    // Argyll's SPEC_ fields are the library's SPECTRAL_NM_ ones; the columns
    // keep the file's names.
    const Chart argyll = Read("CTI3\nSPECTRAL_BANDS \"3\"\nSPECTRAL_START_NM \"400\"\n"
                              "SPECTRAL_END_NM \"420\"\nNUMBER_OF_FIELDS 4\n"
                              "BEGIN_DATA_FORMAT\nSAMPLE_ID SPEC_400 SPEC_410 SPEC_420\n"
                              "END_DATA_FORMAT\nNUMBER_OF_SETS 1\nBEGIN_DATA\n"
                              "1 50 60 70\nEND_DATA\n");
    const std::vector<SpectralColumn> columns = SpectralColumns(argyll);
    ASSERT_EQ(columns.size(), 3u);
    for (std::size_t c = 0; c < 3; ++c) {
        EXPECT_EQ(columns[c].nm, 400.0 + 10.0 * static_cast<double>(c));
        EXPECT_EQ(columns[c].field, "SPEC_" + std::to_string(400 + 10 * c));
        EXPECT_EQ(argyll.SpectralFields()[columns[c].position],
                  "SPECTRAL_NM_" + std::to_string(400 + 10 * c));
    }
    // Past 999 nm the names sort otherwise than the numbers; a name in lower
    // case stays so.
    const Chart wide = Read("CGATS.17\nNUMBER_OF_FIELDS 4\nBEGIN_DATA_FORMAT\n"
                            "SAMPLE_ID spectral_nm_1000 SPECTRAL_NM_980 SPECTRAL_NM_990\n"
                            "END_DATA_FORMAT\nNUMBER_OF_SETS 1\nBEGIN_DATA\n1 0.3 0.1 0.2\n"
                            "END_DATA\n");
    const std::vector<SpectralColumn> sorted = SpectralColumns(wide);
    ASSERT_EQ(sorted.size(), 3u);
    EXPECT_EQ(sorted[0].field, "SPECTRAL_NM_980");
    EXPECT_EQ(sorted[2].field, "spectral_nm_1000");
    EXPECT_EQ(sorted[2].nm, 1000.0);
    EXPECT_TRUE(SpectralColumns(Read("CGATS.17\nNUMBER_OF_FIELDS 2\nBEGIN_DATA_FORMAT\n"
                                     "SAMPLE_ID LAB_L\nEND_DATA_FORMAT\nNUMBER_OF_SETS 1\n"
                                     "BEGIN_DATA\n1 50\nEND_DATA\n"))
                    .empty());
}

} // namespace
} // namespace chartkit
