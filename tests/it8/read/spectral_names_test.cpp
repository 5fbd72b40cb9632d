// A read patch answers GetSpectralData with the file's spectral names, in name
// order, with the values of the row, and derives the same colour as a patch
// given that map, whatever the spelling, step or range of the names.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "chart_text.h"

using namespace reader_test;
using test_support::TempDir;

namespace {

using Spelling = std::function<std::string(int)>;

std::string Padded(int nm, int digits) {
    std::string text = std::to_string(nm);
    return std::string(digits > static_cast<int>(text.size()) ? digits - text.size() : 0, '0') +
           text;
}

std::string UpperCase(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return text;
}

// The spellings of spectral field names the reader takes. (Names such as
// "nm_380", whose wavelength does not follow the lead-in, make the read throw.)
const std::vector<std::pair<const char*, Spelling>>& Spellings() {
    static const std::vector<std::pair<const char*, Spelling>> spellings{
        {"SPECTRAL_NM_380", [](int nm) { return "SPECTRAL_NM_" + std::to_string(nm); }},
        {"spectral_nm_380", [](int nm) { return "spectral_nm_" + std::to_string(nm); }},
        {"SPECTRAL_380", [](int nm) { return "SPECTRAL_" + std::to_string(nm); }},
        {"NM380", [](int nm) { return "NM" + std::to_string(nm); }},
        {"nm380", [](int nm) { return "nm" + std::to_string(nm); }},
        {"380NM", [](int nm) { return std::to_string(nm) + "NM"; }},
        {"380nm", [](int nm) { return std::to_string(nm) + "nm"; }},
        {"SPECTRAL_NM_0380", [](int nm) { return "SPECTRAL_NM_" + Padded(nm, 4); }},
        {"SPECTRAL_NM_000000380", [](int nm) { return "SPECTRAL_NM_" + Padded(nm, 9); }},
        {"Spectral_Nm_380", [](int nm) { return "Spectral_Nm_" + std::to_string(nm); }},
    };
    return spellings;
}

// Every `step` nm from `from` to `to`.
std::vector<int> Range(int from, int to, int step) {
    std::vector<int> nms;
    for (int nm = from; nm <= to; nm += step) {
        nms.push_back(nm);
    }
    return nms;
}

// Wavelength lists: the usual grids, ones past 50 values, ones whose names
// change length (so that name order is not wavelength order), uneven ones.
std::vector<std::vector<int>> Grids() {
    return {Range(380, 730, 10),  Range(380, 780, 10),
            Range(400, 700, 20),  Range(380, 780, 5),
            Range(340, 1000, 20), Range(500, 500, 10),
            Range(380, 390, 10),  std::vector<int>{380, 390, 410, 420, 430},
            Range(900, 1100, 10)};
}

// A value per wavelength with up to six decimals, some negative, some with
// many digits, so that the reading of numbers is part of what is compared.
std::string ValueText(int nm, int column) {
    const int pick = (nm * 7 + column * 13) % 11;
    if (pick == 0) {
        return "-0.0125";
    }
    if (pick == 1) {
        return "0.123456789012345678";
    }
    return std::to_string(pick) + "." + std::to_string(nm % 97) + "25";
}

constexpr std::uint32_t kRowMask = MISSING_CMYK | MISSING_XYZ | MISSING_LAB | MISSING_RGB |
                                   MISSING_CMYKOG | MISSING_CMYKRGB | MISSING_CMYKOGV |
                                   MISSING_DENSITY | MISSING_NCOLOR | MISSING_HTMLCOLOR;

void ExpectSameColour(const CColorPatch& read, const CColorPatch& made, const std::string& what) {
    const auto same = [&](double a, double b, const char* field) {
        EXPECT_EQ(a, b) << what << ' ' << field;
    };
    same(read.GetXYZ().x, made.GetXYZ().x, "X");
    same(read.GetXYZ().y, made.GetXYZ().y, "Y");
    same(read.GetXYZ().z, made.GetXYZ().z, "Z");
    same(read.GetLAB().l, made.GetLAB().l, "L");
    same(read.GetLAB().b, made.GetLAB().b, "b");
    same(read.GetCMYK().c, made.GetCMYK().c, "C");
    same(read.GetCMYK().k, made.GetCMYK().k, "K");
    same(read.GetDensity().visual, made.GetDensity().visual, "visual density");
    EXPECT_EQ(read.GetRGB().r, made.GetRGB().r) << what;
    EXPECT_EQ(read.IsXYZPresent(), made.IsXYZPresent()) << what;
    EXPECT_EQ(read.IsDensityAvailable(), made.IsDensityAvailable()) << what;
    EXPECT_EQ(read.IsSpectralPresent(), made.IsSpectralPresent()) << what;
    const SpectralDataStruct a = read.GetSpectralDataStruct();
    const SpectralDataStruct b = made.GetSpectralDataStruct();
    EXPECT_EQ(a.startNm, b.startNm) << what;
    EXPECT_EQ(a.stepNm, b.stepNm) << what;
    ASSERT_EQ(a.count, b.count) << what;
    for (int i = 0; i < a.count; ++i) {
        EXPECT_EQ(a.values[i], b.values[i]) << what << " grid value " << i;
    }
}

} // namespace

TEST(SpectralNames, EverySpellingGivesTheFileNamesValuesAndColour) {
    TempDir dir;
    for (const auto& [label, spelling] : Spellings()) {
        for (const std::vector<int>& grid : Grids()) {
            const std::string what = std::string(label) + " from " + std::to_string(grid.front()) +
                                     " to " + std::to_string(grid.back()) + " nm";
            std::string fields = "SAMPLE_ID";
            std::string row = "1";
            std::map<std::string, double> expected;
            for (std::size_t i = 0; i < grid.size(); ++i) {
                const std::string name = spelling(grid[i]);
                const std::string value = ValueText(grid[i], static_cast<int>(i));
                fields += ' ' + name;
                row += ' ' + value;
                expected[UpperCase(name)] = std::strtod(value.c_str(), nullptr);
            }
            CIT8ReaderWriter reader;
            ASSERT_EQ(ReadText(reader, dir, Chart(fields, {row, row})), 0) << what;
            const CColorPatch read = PatchOf(reader, 2);
            const std::map<std::string, double> names = read.GetSpectralData();
            ASSERT_EQ(names.size(), expected.size()) << what;
            auto want = expected.begin();
            for (const auto& [name, value] : names) {
                EXPECT_EQ(name, want->first) << what;
                EXPECT_EQ(value, want->second) << what << ' ' << name;
                ++want;
            }

            // A copy of the patch and one given the same map answer alike.
            CColorPatch copied;
            copied = read;
            EXPECT_EQ(copied.GetSpectralData(), expected) << what;
            CColorPatch made(tagCMYK{}, tagXYZ{}, tagLAB{}, tagRGB{0, 0, 0}, tagCMYKOG{},
                             tagCMYKRGB{}, tagCMYKOGV{}, expected, {}, tagHTMLCOLOR{}, tagDENSITY{},
                             "");
            made.SetMissingColorSpace(kRowMask);
            ExpectSameColour(read, made, what);
        }
    }
}

TEST(SpectralNames, EveryRowOfABlockGetsTheColourOfItsOwnValues) {
    // What resampling takes apart from the values is worked out once per data
    // block, and rows are resampled a few at a time; each row still derives
    // the colour of its own values, a row with a value no float holds derives
    // none, and the rows after it their own, the last ones of the block too.
    TempDir dir;
    for (const std::vector<int>& grid :
         {Range(380, 780, 5), Range(380, 730, 5), Range(400, 700, 2), Range(385, 775, 5)}) {
        const std::string what =
            "from " + std::to_string(grid.front()) + " to " + std::to_string(grid.back()) + " nm";
        constexpr int kRows = 7;
        constexpr int kUnusableRow = 3;
        std::string text =
            "NUMBER_OF_SETS " + std::to_string(kRows) + "\nBEGIN_DATA_FORMAT\nSAMPLE_ID";
        for (const int nm : grid) {
            text += " SPECTRAL_NM_" + std::to_string(nm);
        }
        text += "\nEND_DATA_FORMAT\nBEGIN_DATA\n";
        std::vector<std::map<std::string, double>> expected(kRows);
        for (int row = 1; row <= kRows; ++row) {
            text += std::to_string(row);
            for (std::size_t i = 0; i < grid.size(); ++i) {
                const std::string value = row == kUnusableRow && i == grid.size() / 2
                                              ? "1e39"
                                              : ValueText(grid[i], static_cast<int>(i) + 5 * row);
                text += ' ' + value;
                expected[static_cast<std::size_t>(row - 1)]
                        ["SPECTRAL_NM_" + std::to_string(grid[i])] =
                            std::strtod(value.c_str(), nullptr);
            }
            text += '\n';
        }
        text += "END_DATA\n";
        CIT8ReaderWriter reader;
        ASSERT_EQ(ReadText(reader, dir, text), 0) << what;
        for (int row = 1; row <= kRows; ++row) {
            const CColorPatch read = PatchOf(reader, row);
            CColorPatch made(tagCMYK{}, tagXYZ{}, tagLAB{}, tagRGB{0, 0, 0}, tagCMYKOG{},
                             tagCMYKRGB{}, tagCMYKOGV{},
                             expected[static_cast<std::size_t>(row - 1)], {}, tagHTMLCOLOR{},
                             tagDENSITY{}, "");
            made.SetMissingColorSpace(kRowMask);
            ExpectSameColour(read, made, what + ", row " + std::to_string(row));
            EXPECT_EQ(read.IsXYZPresent(), row != kUnusableRow) << what << ", row " << row;
        }
    }
}
