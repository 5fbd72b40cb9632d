// The compiled-in CIE tables against the data files they were generated from
// (Debian's colord-data) and the fluorescent illuminants ArgyllCMS ships
// (argyll-ref); skipped where the packages are not installed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "chartkit/colorimetry/cie_tables.h"

namespace {

namespace tables = chartkit::cie_tables;

// A one-table CGATS file: its values by row and wavelength (whole nm).
struct SpectralFile {
    bool found = false;
    std::vector<std::map<int, double>> rows;
};

// Reads the file line by line. A line with a word and a value sets a keyword, which must come
// before BEGIN_DATA. Each line between BEGIN_DATA and END_DATA becomes one row, keyed by
// wavelength. For example, SPECTRAL_START_NM 380, SPECTRAL_END_NM 780 and SPECTRAL_BANDS 81 give a
// step of 400 / 80 = 5, so band 3 lands at 395 nm.
SpectralFile ReadSpectralFile(const std::string& path) {
    SpectralFile file;
    std::ifstream in(path);
    // A file that cannot be opened gives found false and no rows, and the tests skip instead of
    // failing.
    file.found = in.good();
    std::map<std::string, double> keywords;
    bool inData = false;
    for (std::string line, word; std::getline(in, line);) {
        std::istringstream words(line);
        // Blank lines have no first word and are skipped.
        if (!(words >> word)) {
            continue;
        }
        if (word == "BEGIN_DATA" || word == "END_DATA") {
            // BEGIN_DATA starts the data rows and END_DATA stops them.
            inData = word == "BEGIN_DATA";
        } else if (inData) {
            // operator[] reads a keyword the file never set as 0.
            const double start = keywords["SPECTRAL_START_NM"];
            const double step =
                (keywords["SPECTRAL_END_NM"] - start) / (keywords["SPECTRAL_BANDS"] - 1);
            std::map<int, double> row;
            int band = 0;
            // The line's first value has already been read into word, so the loop starts from it
            // and reads the rest.
            for (std::string value = word;; ++band) {
                // Rounding to whole nm lets a step that is not an exact binary fraction still hit
                // the table's wavelengths.
                row[static_cast<int>(std::lround(start + step * band))] =
                    std::strtod(value.c_str(), nullptr);
                if (!(words >> value)) {
                    break;
                }
            }
            file.rows.push_back(row);
        } else if (std::string value; words >> value) {
            // Adding the bool to the pointer skips one opening quote, so "5" parses as 5; strtod
            // stops at the closing quote.
            keywords[word] = std::strtod(value.c_str() + (value[0] == '"'), nullptr);
        }
    }
    return file;
}

// Maps a table index to its wavelength using the table's start and step.
int TableNm(std::size_t index) {
    return tables::kStartNm + tables::kStepNm * static_cast<int>(index);
}

TEST(CieTables, EqualTheColordDataFilesAtEveryFiveNanometres) {
    for (const auto& observer : tables::kObservers) {
        const SpectralFile file = ReadSpectralFile(observer.source);
        if (!file.found) {
            // GTEST_SKIP returns from the whole test, so the observers and illuminants after a
            // missing file go unchecked.
            GTEST_SKIP() << observer.source << " is not installed (Debian package colord-data)";
        }
        ASSERT_EQ(file.rows.size(), 3u) << observer.source;
        for (std::size_t axis = 0; axis < 3; ++axis) {
            for (std::size_t j = 0; j < tables::kCount; ++j) {
                // The values must be exactly equal, not merely close. at() throws if the file
                // lacks a table wavelength.
                EXPECT_EQ(observer.cmf[axis][j], file.rows[axis].at(TableNm(j)))
                    << observer.source << " row " << axis << " at " << TableNm(j) << " nm";
            }
        }
    }
    for (const auto& illuminant : tables::kIlluminants) {
        const SpectralFile file = ReadSpectralFile(illuminant.source);
        if (!file.found) {
            GTEST_SKIP() << illuminant.source << " is not installed (Debian package colord-data)";
        }
        ASSERT_EQ(file.rows.size(), 1u) << illuminant.source;
        for (std::size_t j = 0; j < tables::kCount; ++j) {
            // Illuminant B's file ends at 770 nm; the table holds that value beyond.
            const int nm =
                std::string(illuminant.name) == "B" ? std::min(TableNm(j), 770) : TableNm(j);
            EXPECT_EQ(illuminant.power[j], file.rows[0].at(nm))
                << illuminant.source << " at " << TableNm(j) << " nm";
        }
    }
}

TEST(CieTables, FluorescentIlluminantsMatchArgyllsOwnCopies) {
    for (const std::string name : {"F1", "F5", "F8"}) {
        const SpectralFile file = ReadSpectralFile("/usr/share/color/argyll/ref/" + name + ".sp");
        if (!file.found) {
            GTEST_SKIP() << name << ".sp is not installed (Debian package argyll-ref)";
        }
        const tables::IlluminantTable* table = nullptr;
        for (const auto& illuminant : tables::kIlluminants) {
            // The loop keeps the last illuminant whose name matches, or nullptr if none does.
            table = name == illuminant.name ? &illuminant : table;
        }
        ASSERT_NE(table, nullptr) << name;
        ASSERT_EQ(file.rows.size(), 1u) << name;
        for (std::size_t j = 0; j < tables::kCount; ++j) {
            // ArgyllCMS writes the same figures on a scale of 100.
            EXPECT_NEAR(table->power[j] * 100.0, file.rows[0].at(TableNm(j)), 1e-9)
                << name << " at " << TableNm(j) << " nm";
        }
    }
}

} // namespace
