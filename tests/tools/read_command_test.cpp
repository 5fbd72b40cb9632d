// The tool as a whole, and the commands that only read: info, patches, validate.
#include <sstream>

#include "tool_runner.h"

#if !defined(_WIN32)
#include <sys/stat.h>
#endif

namespace tool_test {
namespace {

// Four patches, names with non-ASCII letters and a comma; lines 9 to 12 of LabChart(kRows).
const std::vector<std::string> kRows{
    "1 \"Weiß\" 0 0 0 0 95.5 0.5 -2.25", "2 \"Cyan\" 100 0 0 0 55 -37 -50",
    "3 \"Mg,100%\" 0 100 0 0 48 74 -3", "4 \"Grün\" 100 0 100 0 50 -65 27"};

TEST_F(ToolTest, UsageMistakesExitWithTwoFileErrorsWithOneOnStandardError) {
    dir.write("good.it8", LabChart(kRows));
    dir.write("empty.it8", "");
    const RefusalCase cases[] = {
        {2, "Usage:", {}},
        {2, "unknown command \"frobnicate\"", {"frobnicate"}},
        {2, "unknown colour space \"hsv\"", {"patches", "good.it8", "--spaces", "lab,hsv"}},
        {2, "", {"convert", "good.it8"}}, // no -o
        {1, "no such.it8: the file cannot be opened for reading [code 3]", {"info", "no such.it8"}},
        {1, "empty.it8: the file is empty [code 9]", {"patches", "empty.it8"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Expect(c.status, c.args, {c.message}).out, "");
    }
}

#if !defined(_WIN32)
TEST_F(ToolTest, DevicesAndPipesAreRefusedWithoutReading) {
    // /dev/zero never ends (also behind a link) and opening a pipe without a
    // writer blocks: both must be refused before they are read, by every
    // command that reads a chart.
    ASSERT_EQ(mkfifo(dir.file("pipe.it8").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", dir.file("zero.it8"));
    for (const std::string input : {"/dev/zero", "zero.it8", "pipe.it8"}) {
        for (const std::vector<std::string>& args : {std::vector<std::string>{"info", input},
                                                     {"validate", input},
                                                     {"keywords", input, "-o", "out.it8", "A=1"},
                                                     {"convert", input, "-o", "out.it8"}}) {
            Expect(1, args, {input + ": is a device or a pipe, not a chart file"});
        }
    }
}
#endif

TEST_F(ToolTest, InfoDescribesTheChartInWords) {
    dir.write("four patches ü.it8",
              LabChart(kRows, "KEYWORD \"NUMBER_OF_STRIPS\"\n"
                              "NUMBER_OF_STRIPS 2\nKEYWORD \"NUMBER_OF_COLS\"\n"
                              "NUMBER_OF_COLS 2\nPROCESSCOLOR_ID \"1 Cyan\"\n"
                              "PROCESSCOLOR_ID \"2 Magenta\"\n"));
    ExpectIn(Ok({"info", "four patches ü.it8"}),
             {"4 (NUMBER_OF_SETS 4)", "2 strips of 2 patches", "CMYK, 4 channels"});
    // Near-infrared fields: in byte order "1000" and "1100" come before "900".
    dir.write("infrared.it8", "CGATS.17\nNUMBER_OF_FIELDS 4\nBEGIN_DATA_FORMAT\nSAMPLE_ID "
                              "SPECTRAL_NM_900 SPECTRAL_NM_1000 SPECTRAL_NM_1100\nEND_DATA_FORMAT\n"
                              "NUMBER_OF_SETS 1\nBEGIN_DATA\n1 0.5 0.6 0.7\nEND_DATA\n");
    ExpectIn(Ok({"info", "infrared.it8"}), {"900-1100 nm in 100 nm steps, 3 values"});
}

// targen -d6 writes light cyan and magenta as CMYKcm_c and CMYKcm_m beside CMYKcm_C and
// CMYKcm_M; -d0 writes grey as GRAY_K.
TEST_F(ToolTest, InfoNamesArgyllDeviceChannelsAsTheFileSpellsThem) {
    REQUIRE_JQ();
    dir.write("light.ti1", "CTI1\n\nCOLOR_REP \"CMYKcm\"\n\nNUMBER_OF_FIELDS 10\n"
                           "BEGIN_DATA_FORMAT\nSAMPLE_ID CMYKcm_C CMYKcm_M CMYKcm_Y CMYKcm_K "
                           "CMYKcm_c CMYKcm_m XYZ_X XYZ_Y XYZ_Z\nEND_DATA_FORMAT\n\n"
                           "NUMBER_OF_SETS 1\nBEGIN_DATA\n1 10 20 30 40 50 60 50 50 50\n"
                           "END_DATA\n");
    ExpectIn(Ok({"info", "light.ti1"}),
             {"device           CMYKcm, 6 channels: CMYKcm_C CMYKcm_M CMYKcm_Y CMYKcm_K "
              "CMYKcm_c CMYKcm_m\n"});
    ExpectJson(Ok({"info", "light.ti1", "--format", "json"}),
               {".device_channels == 6", ".device_channel_names[4] == \"CMYKcm_c\""});
    ExpectIn(Ok({"patches", "light.ti1", "--fields", "CMYKcm_C,CMYKcm_c", "--format", "tsv"}),
             {"\t10\t50\n"});
    // The new-file format has no columns for them: convert names each one dropped.
    Expect(0, {"convert", "light.ti1", "-o", "light.it8"},
           {"dropped: 6 fields the new-file format has no columns for (1 value "
            "each): CMYKcm_C, CMYKcm_M, CMYKcm_Y, CMYKcm_K, CMYKcm_c, "
            "CMYKcm_m\n"});
    dir.write("grey.ti1", "CTI1\n\nNUMBER_OF_FIELDS 5\nBEGIN_DATA_FORMAT\nSAMPLE_ID GRAY_K "
                          "XYZ_X XYZ_Y XYZ_Z\nEND_DATA_FORMAT\n\nNUMBER_OF_SETS 1\nBEGIN_DATA\n"
                          "1 50 20 20 20\nEND_DATA\n");
    ExpectIn(Ok({"info", "grey.ti1"}), {"device           grey, 1 channel: GRAY_K\n"});
}

TEST_F(ToolTest, PatchesTableAndTsvCarryTheValues) {
    dir.write("four.it8", LabChart(kRows));
    // Right-aligned numbers; "Weiß" is four characters (five bytes) wide like "Cyan".
    ExpectIn(
        Ok({"patches", "four.it8", "--spaces", "cmyk,lab"}),
        {"SAMPLE  SAMPLE_ID  NAME     CMYK_C  CMYK_M  CMYK_Y  CMYK_K  LAB_L   LAB_A   LAB_B\n"
         "     1  1          Weiß       0.00    0.00    0.00    0.00  95.50    0.50   -2.25\n"});
    // The file's own SAMPLE_ID stands beside the sample number (the row).
    std::vector<std::string> renamed = kRows;
    renamed[1].replace(0, 1, "\"A2\"");
    dir.write("ids.it8", LabChart(renamed));
    EXPECT_EQ(Ok({"patches", "ids.it8", "--spaces", "lab", "--format", "tsv"}),
              "SAMPLE\tSAMPLE_ID\tNAME\tLAB_L\tLAB_A\tLAB_B\n1\t1\tWeiß\t95.50\t0.50\t-2.25\n"
              "2\tA2\tCyan\t55.00\t-37.00\t-50.00\n3\t3\tMg,100%\t48.00\t74.00\t-3.00\n"
              "4\t4\tGrün\t50.00\t-65.00\t27.00\n");
}

// Two tables of one file, as a profiling tool writes them; lines 1-9 and 10-18.
const char* const kTwoTables = "CTI3\nNUMBER_OF_FIELDS 4\nBEGIN_DATA_FORMAT\n"
                               "SAMPLE_ID LAB_L LAB_A LAB_B\nEND_DATA_FORMAT\nNUMBER_OF_SETS 2\n"
                               "BEGIN_DATA\nA1 50 10 -10\nA2 60 -5 5\nEND_DATA\n"
                               "CAL\nNUMBER_OF_FIELDS 4\nBEGIN_DATA_FORMAT\n"
                               "RGB_I RGB_R RGB_G RGB_B\nEND_DATA_FORMAT\nNUMBER_OF_SETS 1\n"
                               "BEGIN_DATA\n1 255 128 0\nEND_DATA\n";

TEST_F(ToolTest, EveryTableOfAFileOfSeveralIsReadable) {
    dir.write("two.ti3", kTwoTables);
    ExpectIn(Ok({"info", "two.ti3"}),
             {"table            1 of 2, lines 1-10", "identification   CTI3",
              "  1  lines 1-10   CTI3  2 rows  SAMPLE_ID LAB_L LAB_A LAB_B\n"
              "  2  lines 11-19  CAL    1 row  RGB_I RGB_R RGB_G RGB_B\n"});
    EXPECT_EQ(Ok({"patches", "two.ti3", "--table", "2", "--spaces", "rgb", "--format", "csv"}),
              "SAMPLE,NAME,RGB_R,RGB_G,RGB_B\n1,,255,128,0\n");
    const RefusalCase refusals[] = {
        {1, "two.ti3: the file holds 2 tables, not a table 3", {"info", "two.ti3", "--table", "3"}},
        {2, "--table takes a table number from 1, not \"0\"", {"info", "two.ti3", "--table=0"}},
    };
    for (const auto& c : refusals) {
        Expect(c.status, c.args, {c.message});
    }
    // A real file: FograStrip3.ti1's first table names 8 fields against its own
    // NUMBER_OF_FIELDS 9, and reads by its data format (as the program that
    // wrote it reads it) with a warning; the other two tables read.
    const RunResult strip = Tool({"validate", "/usr/share/color/argyll/ref/FograStrip3.ti1"});
    if (strip.err.find("cannot be opened") == std::string::npos) {
        EXPECT_EQ(strip.status, 0);
        ExpectIn(strip.err, {"FograStrip3.ti1, table 1: line 16, column 1: NUMBER_OF_FIELDS on "
                             "line 16 is 9 but the data format on line 17 lists 8 fields; they "
                             "are read as the data format lists them"});
        ExpectIn(strip.out, {"FograStrip3.ti1, table 1: ok, 72 patches (CMYK, XYZ), 1 warning",
                             "FograStrip3.ti1, table 2: ok, 8 patches (CMYK, XYZ)",
                             "FograStrip3.ti1, table 3: ok, 9 patches (CMYK, XYZ)"});
    }
    // A table's later data format is read by the library's rule, whether it
    // lists more or fewer fields than the first: rows read by its columns
    // would take the other names' values from them.
    const std::string block = "NUMBER_OF_SETS 1\nBEGIN_DATA_FORMAT\nSAMPLE_ID LAB_L LAB_A LAB_B\n"
                              "END_DATA_FORMAT\nBEGIN_DATA\n1 50 0 0\nEND_DATA\n";
    dir.write("more.it8", "CGATS.17\n" + block +
                              "BEGIN_DATA_FORMAT\nSAMPLE_ID LAB_L LAB_A LAB_B CMYK_C\n"
                              "END_DATA_FORMAT\n");
    Expect(1, {"validate", "more.it8"},
           {"the data formats on line 3 and line 9 together name 5 different fields"});
    dir.write("fewer.it8", "CGATS.17\n" + block +
                               "BEGIN_DATA_FORMAT\nSAMPLE_ID CMYK_C CMYK_M\nEND_DATA_FORMAT\n");
    Expect(1, {"validate", "fewer.it8"},
           {"the data formats on line 3 and line 9 together name 6 different fields"});
}

TEST_F(ToolTest, PatchesLeaveValuesAPatchCouldNotDeriveEmpty) {
    // Spectra every 20 nm from 380 to 780 nm: a flat 0.5, one with "nan" at 500 nm
    // and one with a value no float holds. Only the first gives colour: Y = 50
    // (half the white's 100), L* = 116 * 0.5^(1/3) - 16 = 76.07.
    dir.write("spectra.it8",
              SpectralChart("CGATS.17\nNUMBER_OF_FIELDS 23\n", "SAMPLE_ID SAMPLE_NAME",
                            {"SPECTRAL_NM_", 780, 20}, {"1 flat", "2 nan", "3 huge"},
                            [](std::size_t row, int nm) {
                                return nm != 500 || row == 0 ? "0.5" : row == 1 ? "nan" : "1e39";
                            }));
    const std::string empty13(13, '\t');
    ExpectIn(Tsv("spectra.it8", "rgb,xyz,lab,density"),
             {"\t50.00\t", "\t76.07\t", "\n2\t2\tnan" + empty13 + "\n",
              "\n3\t3\thuge" + empty13 + "\n"});
    REQUIRE_JQ();
    ExpectJson(Ok({"patches", "spectra.it8", "--spaces", "rgb,lab", "--format", "json"}),
               {"[.patches[] | .lab != null] == [true, false, false]",
                "[.patches[] | .rgb != null] == [true, false, false]"});
}

TEST_F(ToolTest, ValidateSaysWhatIsWrongWithLineNumbers) {
    dir.write("good.it8", LabChart(kRows));
    std::vector<std::string> wide = kRows;
    wide[2] += " 99";
    dir.write("wide row.it8", LabChart(wide));
    const RunResult run = Expect(1, {"validate", "good.it8", "wide row.it8"});
    EXPECT_EQ(run.out, "good.it8: ok, 4 patches (CMYK, L*a*b*)\n");
    ExpectIn(run.err,
             {"wide row.it8: row 3 (line 11) has 10 values but NUMBER_OF_FIELDS is 9 [code 8]"});
    // A name with a blank in double quotes is one value, as the programs that
    // write such names read it; validate says the library's own reader would
    // split it.
    std::vector<std::string> quoted = kRows;
    quoted[1] = "2 \"Cyan 100\" 100 0 0 0 55 -37 -50";
    dir.write("quoted.it8", LabChart(quoted));
    const RunResult quotedRun = Expect(0, {"validate", "quoted.it8"});
    ExpectIn(quotedRun.out, {"quoted.it8: ok, 4 patches (CMYK, L*a*b*), 1 warning"});
    ExpectIn(quotedRun.err, {"quoted.it8: line 10, column 3: SAMPLE_NAME of sample 2 is the "
                             "double-quoted value \"Cyan 100\" with a blank; it is read as one "
                             "value"});
    // NUMBER_OF_SETS beyond the 32-bit range reads as the largest (or smallest)
    // whole number, as the library reads it, and is quoted as written.
    std::string sets = LabChart(kRows);
    const std::size_t count = sets.find("NUMBER_OF_SETS 4") + 15;
    dir.write("many.it8", std::string(sets).replace(count, 1, "999999999999"));
    dir.write("fewer.it8", std::string(sets).replace(count, 1, "\"-4294967295\""));
    ExpectIn(Tool({"validate", "many.it8", "fewer.it8"}).err,
             {"many.it8: NUMBER_OF_SETS on line 7 is 999999999999 but the data block on line 8 "
              "holds 4 rows [code 8]",
              "fewer.it8: NUMBER_OF_SETS on line 7 is below 1 [code 6]"});
}

TEST_F(ToolTest, ValidateWarnsOfValuesThatDoNotReadAsWritten) {
    // Line 9 on: what each cell of LAB_L (column 13) or LAB_A (column 17) holds.
    dir.write("values.it8",
              LabChart({"1 a 0 0 0 0 n/a 0 0", "2 b 0 0 0 0 75.25.3 0 0", "3 c 0 0 0 0 nan inf 0",
                        "4 d 0 0 0 0 1e308 0 0", "5 e 0 0 0 0 50 -0,5 0"}));
    const RunResult run = Expect(0, {"validate", "values.it8"});
    EXPECT_EQ(run.out, "values.it8: ok, 5 patches (CMYK, L*a*b*), 5 warnings\n");
    // Text and a malformed number in a colour space read as no value, as
    // patches and Python show them (the library alone reads 0 and 75).
    EXPECT_EQ(run.err,
              "swatchlog validate: warning: values.it8: line 9, column 13: LAB_L of sample 1 holds "
              "the text \"n/a\"; it reads as no value (nan)\n"
              "swatchlog validate: warning: values.it8: line 10, column 13: LAB_L of sample 2 is "
              "\"75.25.3\", not a well-formed number; it reads as no value (nan)\n"
              "swatchlog validate: warning: values.it8: line 11, column 13: LAB_L of sample 3 is "
              "\"nan\", not a finite number; it reads as nan\n"
              "swatchlog validate: warning: values.it8: line 11, column 17: LAB_A of sample 3 is "
              "\"inf\", not a finite number; it reads as inf\n"
              "swatchlog validate: warning: values.it8: line 12, column 13: LAB_L of sample 4 is "
              "1e308, outside 0 to 100\n");
    const RunResult strict = Expect(1, {"validate", "--strict", "values.it8"});
    EXPECT_EQ(strict.out, "");
    ExpectIn(strict.err, {"values.it8: 5 values fail the strict checks"});

    // Two spellings of 550 nm: the library takes no colour from such spectra.
    dir.write("spellings.it8", "CGATS.17\nNUMBER_OF_FIELDS 4\nBEGIN_DATA_FORMAT\nSAMPLE_ID "
                               "SPECTRAL_NM_540 SPECTRAL_NM_550 SPECTRAL_NM_0550\nEND_DATA_FORMAT\n"
                               "NUMBER_OF_SETS 1\nBEGIN_DATA\n1 0.5 0.5 0.5\nEND_DATA\n");
    const RunResult spellings = Expect(0, {"validate", "spellings.it8"});
    EXPECT_EQ(spellings.out, "spellings.it8: ok, 1 patches (spectra), 1 warning\n");
    EXPECT_EQ(spellings.err,
              "swatchlog validate: warning: spellings.it8: line 4, column 43: SPECTRAL_NM_0550 "
              "names 550 nm, as SPECTRAL_NM_550 does; a spectrum with two values at one "
              "wavelength gives no colour, so no XYZ, L*a*b* or densities come from the spectra\n");
}

// info reads its input once, from the bytes it opened: no second open, no
// anonymous file handed over by path, no temporary file (strace shows every
// open and memfd_create of the run).
TEST_F(ToolTest, InfoOpensItsInputOnceAndMakesNoCopy) {
    if (Shell("command -v strace >/dev/null") != 0) {
        GTEST_SKIP() << "strace is not installed";
    }
    dir.write("chart.it8", LabChart(kRows));
    std::istringstream trace(Traced({"info", "chart.it8"}, "open,openat,memfd_create"));
    int opens = 0;
    for (std::string line; std::getline(trace, line);) {
        opens += line.find("\"chart.it8\"") != std::string::npos ? 1 : 0;
        EXPECT_EQ(line.find("memfd_create"), std::string::npos) << line;
        EXPECT_EQ(line.find("/proc/self/fd"), std::string::npos) << line;
        EXPECT_EQ(line.find("O_CREAT"), std::string::npos) << line;
        EXPECT_EQ(line.find("O_TMPFILE"), std::string::npos) << line;
    }
    EXPECT_EQ(opens, 1);
}

} // namespace
} // namespace tool_test
