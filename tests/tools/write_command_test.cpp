// convert, merge, target and keywords: files written whole, or not at all.
#include <cstring>

#include "tool_runner.h"

namespace tool_test {
namespace {

// Three patches with device values only: cyan, blue (cyan and magenta), paper.
const char* const kTarget = "CGATS.17\nORIGINATOR \"tool test\"\nNUMBER_OF_FIELDS 6\n"
                            "BEGIN_DATA_FORMAT\nSAMPLE_ID SAMPLE_NAME CMYK_C CMYK_M CMYK_Y CMYK_K\n"
                            "END_DATA_FORMAT\nNUMBER_OF_SETS 3\nBEGIN_DATA\n1 cyan 100 0 0 0\n"
                            "2 blue 100 100 0 0\n3 paper 0 0 0 0\nEND_DATA\n";
// L*a*b* measurements of those three patches.
const char* const kMeasured = "CGATS.17\nBEGIN_DATA_FORMAT\nSAMPLE_ID LAB_L LAB_A LAB_B\n"
                              "END_DATA_FORMAT\nNUMBER_OF_SETS 3\nBEGIN_DATA\n1 55.25 -37.5 -50\n"
                              "2 24 20.5 -48\n3 95 0.75 -2\nEND_DATA\n";

// Converts a chart that has a custom keyword in its header and reads the result back through
// patches to check that the values and the keyword survive.
TEST_F(ToolTest, ConvertWritesACleanChartThatReadsBackWithTheSameValues) {
    // The custom keyword is announced with a KEYWORD line before it is used, which is how a
    // non-standard keyword has to appear in the header.
    dir.write("in.it8", LabChart({"1 \"A\" 100 0 0 0 55 -37 -50", "2 \"B\" 0 100 0 0 48 74 -3"},
                                 "KEYWORD \"PRESS\"\nPRESS \"sheetfed press\"\n"));
    // The output name holds a space and a non-ASCII letter, so this checks that the name reaches
    // the tool as one word and that it can write such a name.
    Ok({"convert", "in.it8", "-o", "out dir ü.it8"});
    // Only the input and the output may remain, so any temporary file left over by the write would
    // raise the count.
    EXPECT_EQ(FileCount(), 2u); // nothing left behind
    // The written chart separates each keyword from its value with a tab and keeps the custom
    // keyword together with its KEYWORD announcement.
    ExpectIn(Read("out dir ü.it8"), {"KEYWORD\t\"PRESS\"\nPRESS\t\"sheetfed press\""});
    // patches numbers the rows in SAMPLE and prints every value with two decimals, so 55 comes
    // back as 55.00.
    EXPECT_EQ(Tsv("out dir ü.it8", "cmyk,lab"),
              "SAMPLE\tSAMPLE_ID\tNAME\tCMYK_C\tCMYK_M\tCMYK_Y\tCMYK_K\tLAB_L\tLAB_A\tLAB_B\n"
              "1\t1\tA\t100.00\t0.00\t0.00\t0.00\t55.00\t-37.00\t-50.00\n"
              "2\t2\tB\t0.00\t100.00\t0.00\t0.00\t48.00\t74.00\t-3.00\n");
}

// Pairing by SAMPLE_ID ignores row order, while pairing by position is refused when the device
// values of a pair disagree.
TEST_F(ToolTest, MergePairsBySampleIdAndRefusesMeasurementsOfAnotherChart) {
    // The target has three patches with device values only: 1 cyan, 2 blue, 3 paper.
    dir.write("target.it8", kTarget);
    // The measurements in another row order, with their device values; and one
    // patch the target does not have.
    dir.write("reordered.it8",
              "CGATS.17\nBEGIN_DATA_FORMAT\nSAMPLE_ID CMYK_C CMYK_M CMYK_Y CMYK_K LAB_L LAB_A "
              "LAB_B\nEND_DATA_FORMAT\nNUMBER_OF_SETS 4\nBEGIN_DATA\n3 0 0 0 0 95 0.75 -2\n"
              "1 100 0 0 0 55.25 -37.5 -50\n4 0 0 0 100 10 0 0\n2 100 100 0 0 24 20.5 -48\n"
              "END_DATA\n");
    // 48 patches whose cyan equals their number, e.g. "7 p7 7 0 0 0", so that three measurements
    // leave 45 of them unpaired.
    std::string rows;
    for (int i = 1; i <= 48; ++i) {
        rows += std::to_string(i) + " p" + std::to_string(i) + " " + std::to_string(i) + " 0 0 0\n";
    }
    dir.write("target48.it8", "CGATS.17\nBEGIN_DATA_FORMAT\nSAMPLE_ID SAMPLE_NAME CMYK_C CMYK_M "
                              "CMYK_Y CMYK_K\nEND_DATA_FORMAT\nNUMBER_OF_SETS 48\nBEGIN_DATA\n" +
                                  rows + "END_DATA\n");
    // These measurements cover only samples 1 to 3.
    dir.write("measured.it8", kMeasured);
    // Each refusal exits with 1 and must leave no output, whatever the options say.
    const struct {
        std::string message;
        std::vector<std::string> args;
    } refusals[] = {
        {"1 of 4 patches of reordered.it8 (sample 3) has no partner in target.it8 by SAMPLE_ID; "
         "--allow-unpaired leaves them out",
         {"merge", "target.it8", "reordered.it8"}},
        // By row position the device values show that the pairs are wrong.
        {"3 of 3 pairs by position differ in their CMYK values by more than 1: sample 1 "
         "(SAMPLE_ID 1) of target.it8 has CMYK 100 0 0 0, sample 1 (SAMPLE_ID 3) of "
         "reordered.it8 has CMYK 0 0 0 0",
         {"merge", "target.it8", "reordered.it8", "--by", "position", "--allow-unpaired"}},
        // Three measurements do not make a 48-patch target a 3-patch one.
        {"45 of 48 patches of target48.it8 (samples 4-48) have no partner in measured.it8 by "
         "SAMPLE_ID; every target patch needs a measurement, so nothing was written",
         {"merge", "target48.it8", "measured.it8", "--append-missing"}},
    };
    // The same output option goes on every case so that a partly written out.it8 would be caught.
    for (const auto& c : refusals) {
        auto args = c.args;
        args.insert(args.end(), {"-o", "out.it8"});
        // By position, target rows 1 to 3 (CMYK 100 0 0 0, 100 100 0 0, 0 0 0 0) meet reordered
        // rows 3, 1, 4 (0 0 0 0, 100 0 0 0, 0 0 0 100), so all 3 pairs differ.
        Expect(1, args, {c.message});
        EXPECT_FALSE(std::filesystem::exists(dir.file("out.it8")));
    }
    // Options also come as --name=VALUE.
    Expect(0, {"merge", "target.it8", "reordered.it8", "--allow-unpaired", "--output=merged.it8"},
           {"left out 1 of 4 patches of reordered.it8 that have no target patch "
            "(sample 3)"});
    // The merged rows follow the target's order and names, even though reordered.it8 lists the
    // samples as 3, 1, 4, 2; the unpaired sample 4 is absent.
    ExpectIn(Tsv("merged.it8", "cmyk,lab"),
             {"1\t1\tcyan\t100.00\t0.00\t0.00\t0.00\t55.25\t-37.50\t-50.00\n"
              "2\t2\tblue\t100.00\t100.00\t0.00\t0.00\t24.00\t20.50\t-48.00\n"
              "3\t3\tpaper\t0.00\t0.00\t0.00\t0.00\t95.00\t0.75\t-2.00\n"});
}

// The target supplies the ids, names, locations and header, and the measurement supplies the
// colour and the keywords that describe how it was measured.
TEST_F(ToolTest, MergeKeepsTheTargetsIdsNamesAndColumnsAndCarriesTheMeasurementConditions) {
    // The ids A01 and A02 are not numbers, and SAMPLE_LOC is an extra column that the merge has to
    // put back.
    dir.write("target.it8", "CGATS.17\nORIGINATOR \"press\"\nBEGIN_DATA_FORMAT\n"
                            "SAMPLE_ID SAMPLE_NAME SAMPLE_LOC CMYK_C CMYK_M CMYK_Y CMYK_K\n"
                            "END_DATA_FORMAT\nNUMBER_OF_SETS 2\nBEGIN_DATA\n"
                            "A01 \"paper\" 1A 0 0 0 0\nA02 \"cyan\" 1B 100 0 0 0\nEND_DATA\n");
    // The perfect white under D50/2 degrees (the layer's one white) and a cyan,
    // as XYZ: their L*a*b* is derived. Against the one white the paper is
    // L* 100, a* = b* = 0; against the library's norm light (96.38, 100,
    // 82.45) a* would be 500 (cbrt(96.4125 / 96.38) - 1) = 0.06 and b* -0.04.
    dir.write("sheet.it8", "CGATS.17\nORIGINATOR \"sheet\"\nMEASUREMENT_CONDITION \"M1\"\n"
                           "INSTRUMENTATION \"bench spectrophotometer\"\nBEGIN_DATA_FORMAT\n"
                           "SAMPLE_ID XYZ_X XYZ_Y XYZ_Z STDEV_X\nEND_DATA_FORMAT\n"
                           "NUMBER_OF_SETS 2\nBEGIN_DATA\nA02 15.1 22.4 55.3 0.1\n"
                           "A01 96.4125 100 82.4986 0.2\nEND_DATA\n");
    // The sheet's rows come in the opposite order, and its STDEV_X column has no place in the
    // merged file.
    Expect(0, {"merge", "target.it8", "sheet.it8", "-o", "merged.it8"},
           {"dropped: the STDEV_X column of sheet.it8, which the merge writer does "
            "not carry",
            "MEASUREMENT_CONDITION \"M1\" from sheet.it8",
            "INSTRUMENTATION \"bench spectrophotometer\" from sheet.it8",
            "not carried: the keywords of sheet.it8 that do not describe the "
            "measurement, the target's header being kept: ORIGINATOR",
            "the target's SAMPLE_NAME, SAMPLE_LOC put back beside SAMPLE_ID"});
    // The target's ORIGINATOR "press" is kept, and each row carries the target's own name and
    // location.
    const std::string text = Read("merged.it8");
    ExpectIn(text,
             {"\"press\"", "MEASUREMENT_CONDITION\t\"M1\"", "SAMPLE_ID\tSAMPLE_NAME\tSAMPLE_LOC\t",
              "\nA01\t\"paper\"\t1A\t", "\nA02\t\"cyan\"\t1B\t"});
    // patches shows the merged file's values with the decimals written: a* and b*
    // within a ten-thousandth of 0.
    ExpectIn(Tsv("merged.it8", "lab"), {"1\tA01\tpaper\t100.00\t0.0000"});
    // convert writes the same L*a*b* for the paper.
    const RunResult converted = Expect(0, {"convert", "sheet.it8", "-o", "converted.it8"},
                                       {"L*a*b*, derived as patches shows it (the file had none)"});
    // a* 0.00 (b* may print as -0.00); the library's own would be 0.06 and -0.04.
    ExpectIn(Read("converted.it8"), {"\t96.41\t100.00\t82.50\t100.00\t0.00\t"});

    // An id field in another spelling is carried as SAMPLE_ID, not dropped.
    std::string spelled = Read("target.it8");
    // SAMPLE_ID is 9 characters long, and its first occurrence is the one in the data format line,
    // so only the field name changes.
    spelled.replace(spelled.find("SAMPLE_ID"), 9, "SampleID");
    dir.write("spelled.it8", spelled);
    // The id column under its other spelling is carried into the 2 rows rather than being reported
    // as dropped.
    const RunResult ids = Expect(0, {"merge", "spelled.it8", "sheet.it8", "-o", "ids.it8"},
                                 {"the target's own SampleID in 2 rows"});
    // No message may name the id column as a column that was left out.
    EXPECT_EQ(ids.err.find("SampleID column"), std::string::npos) << ids.err;
    // The rows of the result still hold the target's ids and names.
    ExpectIn(Read("ids.it8"), {"\nA01\t\"paper\"\t1A\t"});
}

// Paper comes first in the input; the output keeps only cyan and magenta, in that order, and then
// paper as the white, so blue is dropped.
TEST_F(ToolTest, TargetKeepsTheCleanPatchesAndPutsTheWhiteAfterThem) {
    // Cyan and magenta alone are clean, blue (cyan and magenta) is not, paper is the white.
    dir.write("white first.it8",
              LabChart({"1 paper 0 0 0 0 95 0 -2", "2 cyan 100 0 0 0 55 -37 -50",
                        "3 blue 100 100 0 0 24 20 -48", "4 magenta 0 100 0 0 48 74 -3"}));
    // The note names the white by its sample number and name and says where it is moved.
    Expect(0, {"target", "white first.it8", "-o", "out.it8"},
           {"note: white first.it8: the paper white, sample 1 (paper), stands "
            "before clean patches",
            "after the last clean patch, sample 4 (magenta)"});
    // The three rows are numbered 1 to 3 anew, and their names are empty.
    EXPECT_EQ(Tsv("out.it8", "cmyk"),
              "SAMPLE\tSAMPLE_ID\tNAME\tCMYK_C\tCMYK_M\tCMYK_Y\tCMYK_K\n"
              "1\t1\t\t100.00\t0.00\t0.00\t0.00\n2\t2\t\t0.00\t100.00\t0.00\t0.00\n"
              "3\t3\t\t0.00\t0.00\t0.00\t0.00\n");
}

// Every change, drop and addition that convert makes to a CTI3 file is reported on standard error.
TEST_F(ToolTest, ConvertListsWhatItChangesAndDrops) {
    // RGB 99.2353 is kept as 99 from the reading on; XYZ_X 12.3456 is written
    // as 12.35 (a change of 0.0044); R380 ... are no field the format knows.
    dir.write("in.ti3", "CTI3\nORIGINATOR \"tool test\"\n# measured twice\n"
                        "KEYWORD \"SPECTRAL_BANDS\"\nSPECTRAL_BANDS \"3\"\n"
                        "KEYWORD \"WEIGHTING_FUNCTION\"\nWEIGHTING_FUNCTION \"ILLUMINANT, D50\"\n"
                        "WEIGHTING_FUNCTION \"OBSERVER, 2 degree\"\nBEGIN_DATA_FORMAT\n"
                        "SAMPLE_ID SAMPLE_LOC RGB_R RGB_G RGB_B XYZ_X XYZ_Y XYZ_Z R380 R390 R400\n"
                        "END_DATA_FORMAT\nNUMBER_OF_SETS 2\nBEGIN_DATA\n"
                        "A1 \"x1\" 99.2353 50 0 12.3456 20 30 0.1 0.2 0.3\n"
                        "A2 \"x2\" 10 20 30 40 50 60 0.4 0.5 0.6\nEND_DATA\n");
    // Each expected message names what changed and gives its counts, e.g. 3 spectral fields with 2
    // values each, and 1 of 6 RGB values cut to 99.
    Expect(0, {"convert", "in.ti3", "-o", "out.it8"},
           {"changed: the identification CTI3 is replaced by CGATS.17", "dropped: 1 comment line\n",
            "dropped: keywords that describe spectral fields, which are not written: "
            "SPECTRAL_BANDS\n",
            "changed: SAMPLE_ID: 2 ids replaced by the row numbers 1 to 2 (--keep-ids keeps the "
            "file's own)\n",
            "changed: SAMPLE_LOC is written as SAMPLE_NAME\n",
            "dropped: 3 fields the new-file format has no columns for (2 values each): R380, "
            "R390, R400\n",
            "changed: RGB: 1 of 6 values have decimals and are written as the whole numbers the "
            "chart holds, cut toward zero (99.2353 as 99)\n",
            "changed: XYZ: 1 of 6 values rounded to 2 decimals (largest change 0.0044)\n",
            "added: L*a*b*, derived as patches shows it"});
    // Repeated keywords stay, as the file has them.
    ExpectIn(Read("out.it8"), {"KEYWORD\t\"WEIGHTING_FUNCTION\"\nWEIGHTING_FUNCTION\t\"ILLUMINANT, "
                               "D50\"\nWEIGHTING_FUNCTION\t\"OBSERVER, 2 degree\"\n"});
    // SPECTRAL_BANDS describes fields that are not written, so it must not appear in the output at
    // all.
    EXPECT_EQ(Read("out.it8").find("SPECTRAL_BANDS"), std::string::npos);
    // With --keep-ids the file's ids A1 and A2 stay, and SAMPLE_LOC shows in the name column.
    Ok({"convert", "in.ti3", "-o", "ids.it8", "--keep-ids"});
    ExpectIn(Tsv("ids.it8", "xyz"), {"1\tA1\tx1\t12.35\t20.00\t30.00\n2\tA2\tx2\t"});
}

// A patch without a colour makes convert leave that colour's columns out, and makes merge refuse.
TEST_F(ToolTest, ConvertAndMergeWriteNoValueAPatchDoesNotHave) {
    // Two spectra every 20 nm; the second holds "nan" and so gives no colour.
    dir.write("spectra.it8",
              SpectralChart("CGATS.17\nNUMBER_OF_FIELDS 22\n", "SAMPLE_ID",
                            {"SPECTRAL_NM_", 780, 20}, {"1", "2"}, [](std::size_t row, int nm) {
                                // Row index 1 is the chart's second row, sample 2; a "nan" at 500
                                // nm spoils its whole spectrum. The 22 fields are SAMPLE_ID and 21
                                // wavelengths from 380 to 780 nm in steps of 20.
                                return row == 1 && nm == 500 ? "nan" : "0.5";
                            }));
    // convert still succeeds but drops both derived colours, because one of the 2 patches has no
    // value.
    Expect(0, {"convert", "spectra.it8", "-o", "out.it8"},
           {"dropped: XYZ: no value for 1 of 2 patches (sample 2)",
            "dropped: L*a*b*: no value for 1 of 2 patches (sample 2)"});
    // No XYZ column is written, not even for sample 1.
    EXPECT_EQ(Read("out.it8").find("XYZ_X"), std::string::npos);

    // The target pairs with both spectra by SAMPLE_ID, so sample 2 is the only problem.
    dir.write("target.it8", "CGATS.17\nNUMBER_OF_FIELDS 2\nBEGIN_DATA_FORMAT\nSAMPLE_ID "
                            "CMYK_C\nEND_DATA_FORMAT\nNUMBER_OF_SETS 2\nBEGIN_DATA\n1 0\n2 "
                            "50\nEND_DATA\n");
    // This refusal exits with 1, the same status as the other refusals of a merge.
    const RunResult merge = Expect(1, {"merge", "target.it8", "spectra.it8", "-o", "merged.it8"});
    ExpectIn(merge.err, {"sample 2 of spectra.it8 has no XYZ; nothing was written"});
    // The refusal leaves no merged file behind.
    EXPECT_FALSE(std::filesystem::exists(dir.file("merged.it8")));
}

// Setting keywords must keep every byte of the file except the changed or added lines, under both
// line endings.
TEST_F(ToolTest, KeywordsKeepTheIdentificationAndReplaceValuesInPlace) {
    for (const std::string end : {"\n", "\r\n"}) {
        // Each '|' marks a line end, so one text serves both line endings.
        std::string in = "CTI3|DESCRIPTOR \"old\"|NUMBER_OF_FIELDS 2|BEGIN_DATA_FORMAT|SAMPLE_ID "
                         "LAB_L|END_DATA_FORMAT|NUMBER_OF_SETS 1|BEGIN_DATA|1 50|END_DATA|";
        // The search resumes at the replaced position, because the inserted line end holds no '|'.
        for (auto at = in.find('|'); at != std::string::npos; at = in.find('|', at)) {
            in.replace(at, 1, end);
        }
        dir.write("in.ti3", in);
        // DESCRIPTOR already exists and NOTE is new.
        Ok({"keywords", "in.ti3", "-o", "out.ti3", "DESCRIPTOR=new one", "NOTE=x"});
        std::string expected = in;
        // "\"old\"" is 5 characters, and the new value takes its place on the same line.
        expected.replace(expected.find("\"old\""), 5, "\"new one\"");
        // "CTI3" is 4 characters, so the new keyword and its announcement go right after the
        // identification line, tab-separated and ending with the file's own line end.
        expected.insert(4 + end.size(), "KEYWORD\t\"NOTE\"" + end + "NOTE\t\"x\"" + end);
        EXPECT_EQ(Read("out.ti3"), expected);
    }
}

// New keywords go right after the identification line, ahead of the existing ORIGINATOR.
TEST_F(ToolTest, KeywordsGoRightAfterTheIdentification) {
    dir.write("in.it8", kTarget);
    // PRINT_CONDITIONS is written as it is, while PRESS_SPEED is announced with KEYWORD first.
    Ok({"keywords", "in.it8", "-o", "out.it8", "PRINT_CONDITIONS=ISO coated", "PRESS_SPEED=12000"});
    // A standard keyword as it is, another announced with KEYWORD; texts quoted, numbers not.
    EXPECT_EQ(Read("out.it8").rfind("CGATS.17\nPRINT_CONDITIONS\t\"ISO coated\"\n"
                                    "KEYWORD\t\"PRESS_SPEED\"\nPRESS_SPEED\t12000\nORIGINATOR",
                                    0),
              0u)
        << Read("out.it8");
}

// An output that names an input, directly or through a symbolic link, is a usage error with status
// 2.
TEST_F(ToolTest, WritersRefuseToOverwriteAnInputAlsoThroughALink) {
    dir.write("in.it8", kTarget);
    dir.write("measured.it8", kMeasured);
    // link.it8 points to in.it8, so writing to the link would replace the input.
    std::filesystem::create_symlink(dir.file("in.it8"), dir.file("link.it8"));
    const std::vector<std::string> cases[] = {
        {"convert", "in.it8", "-o", "in.it8"},
        {"convert", "in.it8", "-o", "link.it8"},
        {"merge", "in.it8", "measured.it8", "-o", "measured.it8"},
    };
    // Every case must be refused before anything is written.
    for (const auto& args : cases) {
        Expect(2, args, {"refusing to overwrite"});
    }
    // Both inputs keep their exact bytes.
    EXPECT_EQ(Read("in.it8"), kTarget);
    EXPECT_EQ(Read("measured.it8"), kMeasured);
}

// A refused or failed write creates no file, leaves no temporary file, and keeps an existing
// output as it was.
TEST_F(ToolTest, AFailedWriteLeavesNoOutputAndAnExistingOneUntouched) {
    dir.write("target.it8", kTarget);
    dir.write("mixed.it8", LabChart({"1 A 50 50 0 0 40 10 -30", "2 B 0 40 40 0 60 30 30"}));
    // The keywords case is a usage error with status 2. Its empty message is found in any text, so
    // only the status and the files are checked.
    const RefusalCase cases[] = {
        {1,
         "1 of 3 patches of target.it8 (sample 3) has no partner in mixed.it8 by SAMPLE_ID",
         {"merge", "target.it8", "mixed.it8"}},
        {1, "no clean and no white patch", {"target", "mixed.it8"}},
        {2, "", {"keywords", "target.it8", "TWO WORDS=1"}},
    };
    // The first pass runs with no output present, and the second runs with an output that must
    // survive.
    for (const bool outExists : {false, true}) {
        if (outExists) {
            // An existing output whose contents must survive every failed case.
            dir.write("out", "keep me");
        }
        // The file count is taken before the cases, so a leftover temporary file would show as an
        // extra file.
        const std::size_t files = FileCount();
        for (const auto& c : cases) {
            auto args = c.args;
            args.insert(args.end(), {"-o", "out"});
            Expect(c.status, args, {c.message});
            // The same number of files means nothing new was left in the folder.
            EXPECT_EQ(FileCount(), files) << c.args.back();
            // The output's bytes must match what was there before the cases ran.
            EXPECT_EQ(Read("out"), outExists ? "keep me" : "") << c.args.back();
        }
    }
    // A folder that does not exist makes the write itself fail, and the message includes the
    // system's text for ENOENT.
    Expect(1, {"convert", "target.it8", "-o", "no/such/folder/out.it8"},
           {"no/such/folder/out.it8: the output file cannot be written (" +
            std::string(std::strerror(ENOENT)) + ")"});
}

} // namespace
// Argyll's layout of spectra in percent, 380 to 730 nm in 10 nm steps.
const std::string kPercentHeader = "SPECTRAL_BANDS \"36\"\nSPECTRAL_START_NM \"380\"\n"
                                   "SPECTRAL_END_NM \"730\"\nSPECTRAL_NORM \"100\"\n";

// Spectra named SPEC_ and given in percent keep that naming and that scale when merged.
TEST_F(ToolTest, MergeOfArgyllSpectraInPercentWritesThemInArgyllsNaming) {
    dir.write("target.it8", "CGATS.17\nBEGIN_DATA_FORMAT\nSAMPLE_ID SAMPLE_NAME CMYK_C CMYK_M "
                            "CMYK_Y CMYK_K\nEND_DATA_FORMAT\nNUMBER_OF_SETS 1\nBEGIN_DATA\n"
                            "1 paper 0 0 0 0\nEND_DATA\n");
    // The spectra cover 380 to 730 nm in steps of 10 nm, which is the 36 bands the header
    // announces, and every value is 50.0.
    dir.write("sheet.ti3", SpectralChart("CTI3\n" + kPercentHeader, "SAMPLE_ID", {"SPEC_", 730, 10},
                                         {"1"}, [](std::size_t, int) { return "50.0"; }));
    // The message repeats the layout keywords, with the numbers written with six decimals.
    Expect(0, {"merge", "target.it8", "sheet.ti3", "-o", "merged.it8"},
           {"changed: spectra: SPEC_380 ... SPEC_730 in percent, as sheet.ti3 names "
            "them, laid out by SPECTRAL_BANDS \"36\", SPECTRAL_START_NM "
            "\"380.000000\", SPECTRAL_END_NM \"730.000000\" and SPECTRAL_NORM "
            "\"100.000000\""});
    const std::string text = Read("merged.it8");
    // The values stay in percent (50, not 0.5), and SPECTRAL_NORM is kept to say so.
    ExpectIn(text, {"\tSPEC_380\t", "\t50\t", "SPECTRAL_NORM\t\"100.000000\""});
    // The CGATS spelling SPECTRAL_NM_ must not replace the file's own names.
    EXPECT_EQ(text.find("SPECTRAL_380"), std::string::npos);
    // A flat 50 % reflector: L* = 116 * 0.5^(1/3) - 16 = 76.0693 whatever the white.
    ExpectIn(Tsv("merged.it8", "lab"), {"\tpaper\t76.069"});
}

// Flat spectra in percent under SPECTRAL_NORM "100": 50 % gives L* = 116 * 0.5^(1/3) - 16 =
// 76.07 and 25 % gives 116 * 0.25^(1/3) - 16 = 57.08, whatever the white.
std::string SpectraInPercent(const std::string& identification, const std::string& prefix) {
    // Both rows are neutral, sample 1 at 50 % and sample 2 at 25 %, so a* and b* are 0 and only L*
    // tells the scale.
    return SpectralChart(identification + "\n" + kPercentHeader,
                         "SAMPLE_ID CMYK_C CMYK_M CMYK_Y CMYK_K", {prefix, 730, 10},
                         {"1 0 0 0 0", "2 100 0 0 0"},
                         [](std::size_t row, int) { return row == 0 ? "50" : "25"; });
}

// Converting to factors drops the norm, and the L* read back proves the values were divided by
// 100.
TEST_F(ToolTest, ConvertedSpectraReadBackOnTheScaleTheyWereRead) {
    // The CGATS naming is kept and the values are written as factors, so the norm goes.
    dir.write("norm.it8", SpectraInPercent("CGATS.17", "SPECTRAL_NM_"));
    // The message names the norm that is dropped and gives the reason.
    Expect(0, {"convert", "norm.it8", "-o", "out.it8"},
           {"dropped: SPECTRAL_NORM \"100\": the spectra are written as factors"});
    // No norm remains, since factors need none.
    EXPECT_EQ(Read("out.it8").find("SPECTRAL_NORM"), std::string::npos);
    // The L* values 76.07 and 57.08 are those of 50 % and 25 %, so the values were scaled on
    // writing.
    ExpectIn(Tsv("out.it8", "lab"), {"\t76.07\t0.00\t0.00\n", "\t57.08\t0.00\t0.00\n"});
}

// When measurements are appended, the target's own percent spectra stay as they are beside the
// added columns.
TEST_F(ToolTest, AppendingToATargetWithSpectraKeepsThemOnTheirScale) {
    // The target's own spectra, in Argyll's percent, stay as the target has them
    // beside the densities appended from the measured spectra.
    dir.write("target.ti2", SpectraInPercent("CTI2", "SPEC_"));
    // These spectra are factors (0.45 and 0.2), so they would give L* values other than the
    // target's.
    dir.write("measured.it8",
              SpectralChart("CGATS.17\n", "SAMPLE_ID", {"SPECTRAL_NM_", 730, 10}, {"1", "2"},
                            [](std::size_t row, int) { return row == 0 ? "0.45" : "0.2"; }));
    // --append-missing lets the target's columns and the measured ones stand together in the
    // merged file.
    Expect(0, {"merge", "target.ti2", "measured.it8", "-o", "merged.ti3", "--append-missing"});
    // The target's SPEC_ naming and its 50 remain, and a D_VIS column is added from the measured
    // spectra.
    ExpectIn(Read("merged.ti3"), {"\tSPEC_380\t", "\t50\t", "\tD_VIS"});
    // L* is still 76.07 and 57.08, which are the values of the target's 50 % and 25 % spectra read
    // on their own scale.
    ExpectIn(Tsv("merged.ti3", "lab"), {"\t76.07\t0.00\t0.00\n", "\t57.08\t0.00\t0.00\n"});
}

} // namespace tool_test
