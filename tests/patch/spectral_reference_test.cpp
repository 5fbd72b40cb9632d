// L*a*b* that patches derive from real measured spectra on 5, 10 and 20 nm
// grids and several ranges, against an independent tool's values for the same
// spectra (fixture, provenance and the script that makes it in tests/data/spectra/),
// and what a missing column of dense data does to them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <sstream>
#include <tuple>
#include <vector>

#include "patch_test_inputs.h"

namespace {

TEST(SpectralReference, EveryGridAndRangeAgreesWithinHalfADeltaEMeanATenth) {
    // Per set: name, mean and largest dE*ab, samples.
    std::vector<std::tuple<std::string, double, double, int>> sets;
    std::ifstream in(std::string(REDAVUDEVA_TEST_DATA_DIR) + "/spectra/reference_lab_tcs.txt");
    int first = 0, last = 0, step = 0;
    for (std::string line, word; std::getline(in, line);) {
        std::istringstream words(line);
        if (line.empty() || line[0] == '#' || !(words >> word)) {
            continue;
        }
        if (word == "set") {
            sets.emplace_back("", 0.0, 0.0, 0);
            words >> std::get<0>(sets.back()) >> first >> last >> step;
            continue;
        }
        double reference[3];
        words >> reference[0] >> reference[1] >> reference[2];
        patch_test::PatchInput patch;
        double value = 0.0;
        for (int nm = first; words >> value; nm += step) {
            patch.spectral["SPECTRAL_NM_" + std::to_string(nm)] = value;
        }
        const tagLAB lab = patch.Read(MISSING_XYZ | MISSING_LAB | MISSING_DENSITY).GetLAB();
        const double dE =
            std::hypot(lab.l - reference[0], lab.a - reference[1], lab.b - reference[2]);
        auto& [name, sum, largest, samples] = sets.back();
        sum += dE;
        largest = std::max(largest, dE);
        ++samples;
    }
    // The CIE test colour samples at 5 nm (three ranges), 10 nm (four) and 20 nm;
    // three fluorescent lamps, whose narrow lines lie between 10 nm points, at
    // 5 nm over 380-780 and 420-680 nm.
    ASSERT_EQ(sets.size(), 10u);
    for (const auto& [name, sum, largest, samples] : sets) {
        ASSERT_EQ(samples, name.rfind("lamps", 0) == 0 ? 3 : 15) << name;
        EXPECT_LE(largest, 0.5) << name;
        EXPECT_LE(sum / samples, 0.1) << name;
        std::cout << name << ": mean dE*ab " << sum / samples << ", max " << largest << "\n";
    }
}

TEST(SpectralReference, AMissingColumnOfDenseDataMovesNoColour) {
    // 5 nm from 380 to 780 nm, flat at 0.05 but for a narrow blue peak, 0.9 at
    // 445 nm alone. 550 nm lies in the flat part, where its neighbours say what
    // it held, so leaving it out must not move the colour; the peak makes the
    // colour a strong blue (reading the spectrum at 10 nm points only would
    // lose it and give a neutral grey). The same with the 545 nm column gone.
    patch_test::PatchInput full;
    for (int nm = 380; nm <= 780; nm += 5) {
        full.spectral["SPECTRAL_NM_" + std::to_string(nm)] = nm == 445 ? 0.9 : 0.05;
    }
    const tagLAB reference = full.Read(MISSING_XYZ | MISSING_LAB | MISSING_DENSITY).GetLAB();
    ASSERT_LT(reference.b, -20.0);
    for (const char* missing : {"SPECTRAL_NM_550", "SPECTRAL_NM_545"}) {
        patch_test::PatchInput gap = full;
        gap.spectral.erase(missing);
        const tagLAB lab = gap.Read(MISSING_XYZ | MISSING_LAB | MISSING_DENSITY).GetLAB();
        EXPECT_LT(std::hypot(lab.l - reference.l, lab.a - reference.a, lab.b - reference.b), 0.01)
            << missing << ": " << lab.l << " " << lab.a << " " << lab.b;
    }
}

} // namespace
