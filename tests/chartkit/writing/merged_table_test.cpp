// The merged file built as one table before it is written: the library's merge
// columns with what the layer carries beside them, and spectra in Argyll's
// naming and layout.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chartkit/writing/argyll_spectra.h"
#include "chartkit/writing/merged_table.h"
#include "temp_files.h"

namespace chartkit {
namespace {

std::vector<std::string> Names(int first, int last, int step) {
    std::vector<std::string> names;
    for (int nm = first; nm <= last; nm += step) {
        names.push_back("SPECTRAL_NM_" + std::to_string(nm));
    }
    return names;
}

TEST(ArgyllLayout, NamesEveryBandAndStatesTheGridAsArgyllWritesIt) {
    std::string why;
    const auto layout = ArgyllLayout(Names(380, 730, 10), why);
    ASSERT_TRUE(layout) << why;
    ASSERT_EQ(layout->columns.fields.size(), 36u);
    EXPECT_EQ(layout->columns.fields.front(), "SPEC_380");
    EXPECT_EQ(layout->columns.fields.back(), "SPEC_730");
    EXPECT_EQ(layout->columns.scale, 100.0);
    // (730 - 380) / 10 + 1 = 36 bands; Argyll writes the wavelengths and the
    // norm with six decimals, all in double quotes.
    EXPECT_EQ(layout->keywords, (std::vector<std::pair<std::string, std::string>>{
                                    {"SPECTRAL_BANDS", "\"36\""},
                                    {"SPECTRAL_START_NM", "\"380.000000\""},
                                    {"SPECTRAL_END_NM", "\"730.000000\""},
                                    {"SPECTRAL_NORM", "\"100.000000\""}}));
    EXPECT_EQ(layout->description, "SPEC_380 ... SPEC_730 in percent");

    // Written in the order handed (a map's order puts 1000 nm first); the grid is sorted.
    const auto wide = ArgyllLayout({"SPECTRAL_NM_1000", "SPECTRAL_NM_400", "SPECTRAL_NM_700"}, why);
    ASSERT_TRUE(wide) << why;
    EXPECT_EQ(wide->columns.fields.front(), "SPEC_1000");
    EXPECT_EQ(wide->keywords[1].second, "\"400.000000\"");

    // A missing band leaves no even grid; one band is no grid at all.
    std::vector<std::string> gap = Names(380, 730, 10);
    gap.erase(gap.begin() + 5);
    EXPECT_FALSE(ArgyllLayout(gap, why));
    EXPECT_NE(why.find("not evenly spaced"), std::string::npos) << why;
    EXPECT_FALSE(ArgyllLayout({"SPECTRAL_NM_500"}, why));
    EXPECT_FALSE(ArgyllLayout({"SAMPLE_NAME", "SPECTRAL_NM_500"}, why));
}

TEST(ComposeMergedFile, CarriesTheTargetsTextBesideTheLibrarysColumns) {
    test_support::TempDir dir;
    // A printed target of a profiling tool: its own ids and locations, RGB with
    // decimals, an unquoted value with blanks, a keyword after the data format.
    const std::string target = dir.write("target.ti2", "CTI2\n"
                                                       "ORIGINATOR made by hand\n"
                                                       "COLOR_REP \"RGB\"\n"
                                                       "NUMBER_OF_FIELDS 5\n"
                                                       "BEGIN_DATA_FORMAT\n"
                                                       "SampleID SAMPLE_LOC RGB_R RGB_G RGB_B\n"
                                                       "END_DATA_FORMAT\n"
                                                       "PRINT_CONDITIONS \"proof\"\n"
                                                       "NUMBER_OF_SETS 2\n"
                                                       "BEGIN_DATA\n"
                                                       "A1 \"B16\" 99.5 0 0\n"
                                                       "A2 \"C6\" 0 0 0\n"
                                                       "END_DATA\n")
                                   .u8string();
    const std::string measured = dir.write("measured.it8", "CGATS.17\n"
                                                           "ILLUMINANT \"D50\"\n"
                                                           "BEGIN_DATA_FORMAT\n"
                                                           "SampleID LAB_L LAB_A LAB_B\n"
                                                           "END_DATA_FORMAT\n"
                                                           "NUMBER_OF_SETS 2\n"
                                                           "BEGIN_DATA\n"
                                                           "A1 50 60 40\n"
                                                           "A2 20 0 0\n"
                                                           "END_DATA\n")
                                     .u8string();
    const Chart targetChart = Chart::Load(target);
    const Chart measuredChart = Chart::Load(measured);
    targetChart.Store().SetLABList({tagLAB{50, 60, 40}, tagLAB{20, 0, 0}});

    MergedFile merged;
    ASSERT_EQ(ComposeMergedFile(targetChart, measuredChart, false, false, merged), 0);
    const TableFile& table = merged.table;
    EXPECT_EQ(table.identification, "CTI3");
    EXPECT_EQ(table.fields, (std::vector<std::string>{"SAMPLE_ID", "SAMPLE_LOC", "RGB_R", "RGB_G",
                                                      "RGB_B", "LAB_L", "LAB_A", "LAB_B"}));
    // The target's ids, locations and RGB text; the library's six digits of L*a*b*.
    ASSERT_EQ(table.rows.size(), 2u);
    EXPECT_EQ(table.rows[0],
              (std::vector<std::string>{"A1", "\"B16\"", "99.5", "0", "0", "50", "60", "40"}));
    // The header as the merge writers keep a line (blanks to tabs unless a value is
    // quoted), without the identification and the counts; the measurement's
    // condition after it; the keywords of a profiling tool's measurement file
    // before the counts.
    std::vector<std::string> header;
    for (const TableHeaderLine& line : table.header) {
        header.push_back(line.line.empty() ? line.key + "\t" + line.value : line.line);
    }
    EXPECT_EQ(header,
              (std::vector<std::string>{"ORIGINATOR\tmade\tby\thand", "COLOR_REP \"RGB_LAB\"",
                                        "DEVICE_CLASS \"OUTPUT\"", "PRINT_CONDITIONS \"proof\"",
                                        "ILLUMINANT\t\"D50\""}));
    // The RGB cell of sample 1 is the target's (the library holds 99).
    const auto mentions = [&merged](const std::string& what) {
        for (const std::string& change : merged.changes) {
            if (change.find(what) != std::string::npos) {
                return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(mentions("device values: the target's own text in 1 row"));
    EXPECT_TRUE(mentions("sample ids: the target's own SampleID in 2 rows"));
    EXPECT_TRUE(mentions("the target's SAMPLE_LOC put back"));
}

} // namespace
} // namespace chartkit
