// L*a*b* from real measured spectra under several illuminants and both
// observers, on 5, 10 and 20 nm grids and several ranges, against ArgyllCMS
// spec2cie's values for the same spectra (fixture, provenance and the script
// that makes it in tests/data/spectra/).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "chartkit/colorimetry/cielab.h"
#include "chartkit/colorimetry/spectral_weights.h"
#include "condition_reference.h"

namespace {

using namespace chartkit;

TEST(Spec2cieReference, EveryConditionGridAndRangeAgreesWithinHalfADeltaEMeanATenth) {
    const std::vector<test_support::ReferenceSet> sets = test_support::ReadConditionReference();
    ASSERT_EQ(sets.size(), 8u); // 5 nm (three ranges), 10 nm (four), 20 nm
    for (const test_support::ReferenceSet& set : sets) {
        ASSERT_EQ(set.lab.size(), 10u) << set.name;
        for (const auto& [name, reference] : set.lab) {
            const auto slash = name.find('/');
            const Computed<Condition> condition =
                MakeCondition(name.substr(0, slash), name.substr(slash + 1));
            ASSERT_TRUE(condition) << name;
            const Computed<SpectralWeights> weights =
                SpectralWeights::Make(set.wavelengths, *condition);
            ASSERT_TRUE(weights) << name;
            ASSERT_EQ(reference.size(), 15u);
            ASSERT_EQ(set.spectra.size(), 15 * set.wavelengths.size());
            std::vector<double> lab(3 * 15);
            ASSERT_EQ(weights->ToXyz(set.spectra.data(), 15, lab.data()), 15u);
            XyzToLab(lab.data(), 15, weights->White(), lab.data());
            double sum = 0.0, largest = 0.0;
            for (std::size_t row = 0; row < 15; ++row) {
                const double dE =
                    std::hypot(lab[3 * row] - reference[row].l, lab[3 * row + 1] - reference[row].a,
                               lab[3 * row + 2] - reference[row].b);
                sum += dE;
                largest = std::max(largest, dE);
            }
            // The fluorescent illuminants' tables hold each emission line as the
            // power of its 5 nm band, for summing every 5 nm as done here;
            // spec2cie sums more finely between the tabulated points, which on
            // 5 nm data moves the mean by about a tenth.
            const bool fluorescentOn5nm = name[0] == 'F' && set.name.rfind("5nm", 0) == 0;
            EXPECT_LE(largest, 0.5) << set.name << " " << name;
            EXPECT_LE(sum / 15, fluorescentOn5nm ? 0.15 : 0.1) << set.name << " " << name;
            std::cout << set.name << " " << name << ": mean dE*ab " << sum / 15 << ", max "
                      << largest << "\n";
        }
    }
}

} // namespace
