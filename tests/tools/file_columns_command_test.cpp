// What patches shows of the columns real files carry, Argyll's spectra among them.
#include <filesystem>

#include "tool_runner.h"

namespace tool_test {
namespace {

// Lines 8 and 9 are the data rows; the library takes SAMPLE_LOC as the name.
const std::string kVendorChart = "CGATS.17\n"
                                 "NUMBER_OF_FIELDS 8\n"
                                 "BEGIN_DATA_FORMAT\n"
                                 "SampleID SAMPLE_LOC RGB_R RGB_G RGB_B LAB_L LAB_A LAB_B\n"
                                 "END_DATA_FORMAT\n"
                                 "NUMBER_OF_SETS 2\n"
                                 "BEGIN_DATA\n"
                                 "0001 A1 99.9 12.5 33.333 50.5 n/a 1\n"
                                 "0002 B1 0.5 1 0 12.25 3.125 -4\n"
                                 "END_DATA\n";

// Expected output: RGB cells come out exactly as written (99.9, 33.333), LAB_L and LAB_B with two
// decimals (50.50, -4.00), and LAB_A as written (3.125), with the "n/a" cell left empty.
TEST_F(ToolTest, PatchesShowValuesAsWrittenAndTextCellsEmptyWithAWarning) {
    dir.write("vendor.txt", kVendorChart);
    const RunResult run =
        Expect(0, {"patches", "vendor.txt", "--spaces", "rgb,lab", "--format", "csv"});
    EXPECT_EQ(run.out, "SAMPLE,SAMPLE_ID,NAME,RGB_R,RGB_G,RGB_B,LAB_L,LAB_A,LAB_B\n"
                       "1,0001,A1,99.9,12.5,33.333,50.50,,1.00\n"
                       "2,0002,B1,0.5,1,0,12.25,3.125,-4.00\n");
    ExpectIn(run.err, {"swatchlog patches: warning: vendor.txt: line 8, column 31: LAB_A of "
                       "sample 1 holds the text \"n/a\", not a number; it is left empty"});
}

// The field name is matched whatever its case ("sample_loc" finds SAMPLE_LOC), and the text cell
// shows as an empty TSV cell.
TEST_F(ToolTest, PatchesFieldsShowsAnyColumnByNameAndCsvNamesStayBare) {
    dir.write("vendor.txt", kVendorChart);
    EXPECT_EQ(Ok({"patches", "vendor.txt", "--fields", "sample_loc,LAB_A", "--format", "tsv"}),
              "SAMPLE\tSAMPLE_ID\tNAME\tSAMPLE_LOC\tLAB_A\n"
              "1\t0001\tA1\tA1\t\n"
              "2\t0002\tB1\tB1\t3.125\n");
    // XYZ derived from L*a*b*: the CSV name is XYZ_X all the same.
    ExpectIn(Ok({"patches", "vendor.txt", "--spaces", "xyz", "--format", "csv"}),
             {"SAMPLE,SAMPLE_ID,NAME,XYZ_X,XYZ_Y,XYZ_Z\n"});
    REQUIRE_JQ();
    // In JSON the text cell becomes null rather than an empty string, and XYZ, which the file
    // lacks, is marked derived.
    ExpectJson(Ok({"patches", "vendor.txt", "--spaces", "xyz", "--fields", "SAMPLE_LOC,LAB_A",
                   "--format", "json"}),
               {".spaces[0].derived == true", "[.patches[].fields.SAMPLE_LOC] == [\"A1\", \"B1\"]",
                "[.patches[].fields.LAB_A] == [null, 3.125]"});
    // The text cell of A1's LAB_A is named once, whether the column is shown by
    // its space, by name, or both.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"patches", "vendor.txt"},
          {"patches", "vendor.txt", "--fields", "LAB_A"},
          {"patches", "vendor.txt", "--spaces", "lab", "--fields", "LAB_A,LAB_L"}}) {
        // Searching again from first + 1 proves the warning appears exactly once, not merely at
        // least once.
        const std::string err = Tool(args).err;
        const std::size_t first = err.find("LAB_A of sample 1");
        ASSERT_NE(first, std::string::npos) << err;
        EXPECT_EQ(err.find("LAB_A of sample 1", first + 1), std::string::npos) << err;
    }
    // A field the data format lacks is an error with status 1, not an empty column.
    Expect(1, {"patches", "vendor.txt", "--fields", "STDEV_L"},
           {"the data format has no field \"STDEV_L\""});
}

// Depends on a system file, so the test is skipped when that file is absent.
TEST_F(ToolTest, ArgyllSpectraAreSpectraForInfoAndPatches) {
    const std::string file = "/usr/share/colord/ref/CIE-TCS.sp";
    if (!std::filesystem::exists(file)) {
        GTEST_SKIP() << file << " is not installed (Debian package colord-data)";
    }
    // 360 to 830 nm in 5 nm steps is (830 - 360) / 5 + 1 = 95 values.
    ExpectIn(Ok({"info", file}), {"spectral range   360-830 nm in 5 nm steps, 95 values"});
    const RunResult run = Expect(0, {"patches", file, "--spaces", "lab", "--format", "tsv"});
    // TCS01 under D50/2 degrees; ArgyllCMS spec2cie gives 62.1002 18.698 12.9573.
    ExpectIn(run.out, {"\n1\tTCS01\t\t62.10\t18.7"});
    // The SPEC_nnn naming is reported on stderr even when the run succeeds.
    ExpectIn(run.err, {"the spectral fields SPEC_nnn are read as spectra"});
}

// With 1 as the largest RGB value the scale is reported as 0-1; the quoted CREATED value and the
// bare "-qh" line, which is no keyword, are kept as text.
TEST_F(ToolTest, InfoTellsTheRgbScaleArgyllsToAHundredAndKeepsOtherHeaderLinesAsText) {
    dir.write("calibration.txt", "CGATS.17\nCREATED \"11/14/2014\" # Time: 16:45\n-qh\n"
                                 "NUMBER_OF_FIELDS 4\nBEGIN_DATA_FORMAT\nSAMPLE_ID RGB_R RGB_G "
                                 "RGB_B\nEND_DATA_FORMAT\nNUMBER_OF_SETS 2\nBEGIN_DATA\n"
                                 "1 0.25 0.5 1\n2 0 0 0.125\nEND_DATA\n");
    const std::string info = Ok({"info", "calibration.txt"});
    ExpectIn(info, {"RGB scale        0-1, values as written (the largest value is 1",
                    "\"11/14/2014\"\n", "header lines that are no keywords\n  -qh\n"});
    // Sample 1, id 1, an empty name, then the RGB values unscaled as written.
    ExpectIn(Tsv("calibration.txt", "rgb"), {"\n1\t1\t\t0.25\t0.5\t1\n"});
    const std::string argyll = "/usr/share/colord/ti1/display-short.ti1"; // Debian colord
    if (std::filesystem::exists(argyll)) {
        ExpectIn(Ok({"info", argyll}), {"RGB scale        0-100, values as written (the largest "
                                        "value is 100 in an Argyll CTI1 file, whose RGB runs to "
                                        "100)"});
    }
}

// With --keep-ids the leading zeros of 0001 and 0002 survive, while the SampleID column is renamed
// SAMPLE_ID with a note.
TEST_F(ToolTest, ConvertKeepsIdsOfAVendorSpelling) {
    dir.write("vendor.txt", kVendorChart);
    Expect(0, {"convert", "vendor.txt", "-o", "kept.it8", "--keep-ids"},
           {"changed: the sample ids of SAMPLEID are written as SAMPLE_ID"});
    ExpectIn(Read("kept.it8"), {"\n0001\t", "\n0002\t"});
}

// The reference and measured rows differ only where one measured cell is text, so the run must
// still succeed with status 0.
TEST_F(ToolTest, CompareNamesATextCellItLeavesOutOfTheStatistics) {
    const std::string lab = "CGATS.17\nNUMBER_OF_FIELDS 4\nBEGIN_DATA_FORMAT\nSAMPLE_ID LAB_L "
                            "LAB_A LAB_B\nEND_DATA_FORMAT\nNUMBER_OF_SETS 2\nBEGIN_DATA\n";
    dir.write("ref.it8", lab + "1 50 1 2\n2 60 3 4\nEND_DATA\n");
    // The text in L* or in a* is the same case: the pair stays, without a difference.
    for (const auto& [row, column] :
         {std::pair<const char*, const char*>{"2 60 n/a 4", "6"}, {"2 n/a 3 4", "3"}}) {
        dir.write("meas.it8", lab + "1 50 1 2\n" + row + "\nEND_DATA\n");
        const RunResult run = Expect(0, {"compare", "ref.it8", "meas.it8"});
        // The message is matched in two pieces around the letter after "LAB_", which is A in one
        // case and L in the other.
        ExpectIn(run.err, {"note: meas.it8: line 9, column " + std::string(column) + ": LAB_",
                           " of sample 2 holds the text \"n/a\", not a number; its pair has no "
                           "difference"});
    }
}

// An Argyll measurement of two flat patches in percent (50 and 87.5), the
// second with a text cell at 730 nm; line 9 is its row.
std::string PercentArgyllFile() {
    // 36 bands from 380 to 730 nm in 10 nm steps, (730 - 380) / 10 + 1 = 36, plus SAMPLE_ID make
    // the 37 fields the header states.
    return SpectralChart("CTI3\nNUMBER_OF_FIELDS 37\n", "SAMPLE_ID", {"SPEC_", 730, 10}, {"1", "2"},
                         [](std::size_t row, int nm) {
                             // Row 0 is 50 everywhere; row 1 is 87.5 except for the text cell at
                             // 730 nm.
                             return row == 0 ? "50" : nm == 730 ? "n/a" : "87.5";
                         });
}

TEST_F(ToolTest, PercentArgyllSpectraAreNotedValidatedAndConvertedInArgyllsNaming) {
    dir.write("percent.ti3", PercentArgyllFile());
    // A flat 50 % reflector: L* = 116 * 0.5^(1/3) - 16 = 76.07.
    ExpectIn(Tsv("percent.ti3", "lab"), {"\n1\t1\t\t76.07\t0.00\t0.00\n"});
    // The text cell counts as the single warning, and validation still passes with status 0.
    const RunResult validate = Expect(0, {"validate", "percent.ti3"});
    ExpectIn(validate.out, {"percent.ti3: ok, 2 patches (spectra), 1 warning"});
    ExpectIn(validate.err, {"note: percent.ti3: the spectral values SPEC_nnn of a CTI3 file are "
                            "percent by that format's rule; they are read divided by 100",
                            "SPEC_730 of sample 2 holds the text \"n/a\""});
    // Argyll's own naming, in percent as the file holds them, laid out as Argyll does.
    const RunResult convert =
        Expect(0, {"convert", "percent.ti3", "-o", "percent.it8"},
               {"SPECTRAL_NORM \"100.000000\": the spectra are written as SPEC_380 "
                "... SPEC_730 in percent"});
    // Every spectral band must find a column in the output, so no "no columns for" message may
    // appear.
    EXPECT_EQ(convert.err.find("no columns for"), std::string::npos) << convert.err;
    // The values stay in percent (50.00000, not 0.5), and SPECTRAL_NORM 100 records that scale.
    ExpectIn(Read("percent.it8"),
             {"\tSPEC_380\t", "\t50.00000\t", "SPECTRAL_BANDS\t\"36\"",
              "SPECTRAL_START_NM\t\"380.000000\"", "SPECTRAL_END_NM\t\"730.000000\"",
              "SPECTRAL_NORM\t\"100.000000\""});
    // Read back through SPECTRAL_NORM, the file gives the same L* 76.07 as the CTI3 source, so the
    // percent scale is undone again on reading.
    ExpectIn(Tsv("percent.it8", "lab"), {"\n1\t1\t\t76.07\t0.00\t0.00\n"});
}

} // namespace
} // namespace tool_test
