// What the library is told about Argyll's spectral fields: the names it reads
// them under, at the wavelengths the header states, and their scale.
#include <gtest/gtest.h>

#include <algorithm>

#include "chartkit/tables/library_text.h"

namespace chartkit {
namespace {

TableText Walk(const ChartLines& lines) {
    return ReadTableText(lines, 0, lines.Count() - 1);
}

TEST(LibraryText, ArgyllNamesBecomeTheLibrarysAndLinesStayWhereTheyWere) {
    EXPECT_EQ(LibrarySpectralName("SPEC_380"), "SPECTRAL_NM_380");
    EXPECT_EQ(LibrarySpectralName("spec_400"), "SPECTRAL_NM_400");
    EXPECT_FALSE(LibrarySpectralName("SPECTRAL_NM_380"));
    EXPECT_FALSE(LibrarySpectralName("SPEC_"));
    EXPECT_FALSE(LibrarySpectralName("SPECIAL"));
    // Digits alone, and no more than the library's wavelength number holds.
    EXPECT_FALSE(LibrarySpectralName("SPEC_."));
    EXPECT_FALSE(LibrarySpectralName("SPEC_400.5"));
    EXPECT_FALSE(LibrarySpectralName("SPEC_99999999999999999999999"));
    EXPECT_EQ(LibrarySpectralName("SPEC_830000"), "SPECTRAL_NM_830000");

    const ChartLines lines("CTI3\r\n# comment\r\nBEGIN_DATA_FORMAT\r\nSAMPLE_ID SPEC_400\r\n"
                           "\tSPEC_500\r\nEND_DATA_FORMAT\r\nBEGIN_DATA\r\nA1 50 \"n/a\"\r\n"
                           "A2 25.5 100\r\nEND_DATA\r\n");
    const TableText text = Walk(lines);
    EXPECT_TRUE(HasArgyllSpectra(text));
}

TEST(LibraryText, WavelengthsFromTheHeaderWhenTheNamesHoldThousandths) {
    // colord writes 300.000 nm as SPEC_300000.
    const ChartLines lines("SPECT\nSPECTRAL_START_NM 300.0\nSPECTRAL_END_NM 302.0\n"
                           "SPECTRAL_BANDS 3\nSPECTRAL_NORM \"100.0\"\nBEGIN_DATA_FORMAT\n"
                           "SPEC_300000 SPEC_301000 SPEC_302000\nEND_DATA_FORMAT\n"
                           "BEGIN_DATA\n1 2 3\nEND_DATA\n");
    const TableText text = Walk(lines);
    EXPECT_EQ(StatedWavelengths(text), (std::vector<long>{300, 301, 302}));
    EXPECT_EQ(LibraryFieldNames(text),
              (std::vector<std::string>{"SPECTRAL_NM_300", "SPECTRAL_NM_301", "SPECTRAL_NM_302"}));
    EXPECT_EQ(StatedSpectralNorm(text), 100.0);

    // Bands that do not match the fields, or fall between whole nanometres, are not used.
    const ChartLines other("SPECT\nSPECTRAL_START_NM 380\nSPECTRAL_END_NM 385\nSPECTRAL_BANDS 3\n"
                           "BEGIN_DATA_FORMAT\nSPEC_380 SPEC_382 SPEC_385\nEND_DATA_FORMAT\n"
                           "BEGIN_DATA\n1 2 3\nEND_DATA\n");
    EXPECT_FALSE(StatedWavelengths(Walk(other)));
    EXPECT_EQ(LibraryFieldNames(Walk(other))[1], "SPECTRAL_NM_382");
    EXPECT_FALSE(StatedSpectralNorm(Walk(other)));
}

TEST(LibraryText, ANameTakenAlreadyStaysAndNamesTheHeaderOverrulesAreNoted) {
    const auto mentions = [](const std::vector<std::string>& notes, const std::string& what) {
        return std::any_of(notes.begin(), notes.end(), [&what](const std::string& note) {
            return note.find(what) != std::string::npos;
        });
    };
    // SPEC_400 would give a second SPECTRAL_NM_400.
    const ChartLines taken("CGATS.17\nBEGIN_DATA_FORMAT\nSAMPLE_ID SPEC_400 SPECTRAL_NM_400 "
                           "SPEC_410\nEND_DATA_FORMAT\nBEGIN_DATA\n1 0.1 0.2 0.3\nEND_DATA\n");
    const TableText takenText = Walk(taken);
    EXPECT_EQ(
        LibraryFieldNames(takenText),
        (std::vector<std::string>{"SAMPLE_ID", "SPEC_400", "SPECTRAL_NM_400", "SPECTRAL_NM_410"}));
    EXPECT_TRUE(mentions(SpectralNameNotes(takenText), "SPEC_400 is not read"));

    // Names of 400 and 410 nm under a header stating 500 to 510 nm.
    const ChartLines other("CGATS.17\nSPECTRAL_BANDS 2\nSPECTRAL_START_NM 500\n"
                           "SPECTRAL_END_NM 510\nBEGIN_DATA_FORMAT\nSPEC_400 SPEC_410\n"
                           "END_DATA_FORMAT\nBEGIN_DATA\n0.1 0.2\nEND_DATA\n");
    EXPECT_EQ(LibraryFieldNames(Walk(other))[0], "SPECTRAL_NM_500");
    EXPECT_TRUE(mentions(SpectralNameNotes(Walk(other)), "SPEC_400 stands at 500 nm"));

    // Nanometres or thousandths of them that agree with the header need no note.
    const ChartLines agreeing("SPECT\nSPECTRAL_BANDS 2\nSPECTRAL_START_NM 500\n"
                              "SPECTRAL_END_NM 510\nBEGIN_DATA_FORMAT\nSPEC_500000 SPEC_510\n"
                              "END_DATA_FORMAT\nBEGIN_DATA\n0.1 0.2\nEND_DATA\n");
    EXPECT_TRUE(SpectralNameNotes(Walk(agreeing)).empty());
}

} // namespace
} // namespace chartkit
