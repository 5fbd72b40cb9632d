// Pairing measured patches with reference patches by device values.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "chartkit/difference/device_pairing.h"

namespace chartkit {
namespace {

using Values = std::vector<std::vector<double>>;

// The CMYK values of the Fogra media wedge as ArgyllCMS ships it (Debian package argyll-ref):
// the data rows between BEGIN_DATA and END_DATA, fields 3 to 6.
Values ReadWedgeCmyk(const std::string& path) {
    // A path that cannot be opened makes the first getline fail, so the function returns an empty
    // list; the test below takes that as the file not being installed.
    std::ifstream in(path);
    Values cmyk;
    std::string line;
    bool data = false;
    while (std::getline(in, line)) {
        // This is checked before the row is parsed, so the END_DATA line itself never becomes a
        // row; rfind at position 0 is a prefix test.
        if (data && line.rfind("END_DATA", 0) == 0) {
            break;
        }
        if (data) {
            std::istringstream fields(line);
            std::string id, location;
            std::vector<double> values(4);
            // The first two fields, the sample id and its location, are read and dropped; the next
            // four fill the CMYK values, which start at zero.
            fields >> id >> location >> values[0] >> values[1] >> values[2] >> values[3];
            cmyk.push_back(values);
        }
        // The flag is set only after the parse step, so the BEGIN_DATA line is not read as data;
        // once true it stays true until END_DATA.
        data = data || line == "BEGIN_DATA";
    }
    return cmyk;
}

TEST(DevicePairing, MediaWedgeAgainstCharacterisationDataInAnotherOrder) {
    const Values wedge = ReadWedgeCmyk("/usr/share/color/argyll/ref/FograStrip3_3.ti2");
    if (wedge.empty()) {
        GTEST_SKIP() << "FograStrip3_3.ti2 of argyll-ref is not installed";
    }
    ASSERT_EQ(wedge.size(), 72u);
    // Characterisation data: every combination of six levels per channel (1,296 patches), then
    // the wedge's own values, so that those on the grid stand there twice; shuffled.
    const double levels[] = {0, 10, 20, 40, 70, 100};
    // This is 6^4 = 1296 grid rows plus the 72 wedge rows, 1368 reference rows in all.
    Values reference;
    for (double c : levels)
        for (double m : levels)
            for (double y : levels)
                for (double k : levels)
                    reference.push_back({c, m, y, k});
    reference.insert(reference.end(), wedge.begin(), wedge.end());
    // The order comes from a fixed index formula with no random source, so every run sees the same
    // order and a failure can be reproduced.
    for (std::size_t i = 0; i < reference.size(); ++i) {
        std::swap(reference[i], reference[(i * 7919 + 13) % reference.size()]);
    }

    // The 0.5 tolerance is not used here, because each wedge patch has an exact twin in the
    // reference; the loop below expects a distance of 0.
    const DevicePairing pairing = PairByDeviceValues(reference, wedge, 0.5);
    EXPECT_TRUE(pairing.unpairedMeasured.empty());
    ASSERT_EQ(pairing.matches.size(), 72u);
    for (const DeviceMatch& match : pairing.matches) {
        const std::vector<double>& values = wedge[match.measured];
        const bool onGrid = std::all_of(values.begin(), values.end(), [&levels](double v) {
            return std::find(std::begin(levels), std::end(levels), v) != std::end(levels);
        });
        // An on-grid wedge patch matches both its grid row and its appended copy at distance 0, so
        // it gets two references; any other patch gets one.
        EXPECT_EQ(match.references.size(), onGrid ? 2u : 1u) << match.measured + 1;
        for (const std::size_t r : match.references) {
            EXPECT_EQ(reference[r], values) << match.measured + 1;
        }
        EXPECT_EQ(match.distance, 0.0);
    }
}

TEST(DevicePairing, NearestWithinTheToleranceAndDeterministicTies) {
    const Values reference{{50, 0, 0, 0},  {51, 0, 0, 0},   {49.5, 0, 0, 0},
                           {10, 0, 0, 0},  {12, 0, 0, 0},   {10, 10, 0, 0},
                           {12, 11, 0, 0}, {2.01, 0, 0, 0}, {0.3, 0, 0, 0}};
    const Values measured{{50.6, 0, 0, 0}, // 51 is 0.4 away, 50 is 0.6, 49.5 is 1.1
                          {52.5, 0, 0, 0}, // nothing within 1
                          {11, 0, 0, 0},   // 10 and 12 equally near: the earlier
                          {11, 11, 0, 0},  // both 1 away at most; (12, 11) has fewer squares
                          {1.99, 0, 0, 0}, // across a cell boundary
                          {-0.2, 0, 0, 0}};
    const DevicePairing pairing = PairByDeviceValues(reference, measured, 1.0);
    ASSERT_EQ(pairing.matches.size(), 5u);
    EXPECT_EQ(pairing.unpairedMeasured, (std::vector<std::size_t>{1}));
    // Traced from the cases above: 50.6 pairs with 51 (index 1). 11 pairs with 10 (index 3), the
    // earlier of two rows 1 away. (11, 11) pairs with (12, 11) (index 6). 1.99 pairs with 2.01
    // (index 7). -0.2 pairs with 0.3 (index 8), exactly 0.5 away.
    const std::size_t expected[][2] = {{0, 1}, {2, 3}, {3, 6}, {4, 7}, {5, 8}};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(pairing.matches[i].measured, expected[i][0]);
        EXPECT_EQ(pairing.matches[i].references, (std::vector<std::size_t>{expected[i][1]}));
    }
    EXPECT_NEAR(pairing.matches[0].distance, 0.4, 1e-12);
    // With no tolerance only the same values pair.
    EXPECT_TRUE(PairByDeviceValues({{50, 0, 0, 0}}, {{50.000001, 0, 0, 0}}, 0).matches.empty());
    // Channels past the fourth count too.
    const DevicePairing seven = PairByDeviceValues({{0, 0, 0, 0, 0, 0, 100}, {0, 0, 0, 0, 0, 0, 0}},
                                                   {{0, 0, 0, 0, 0, 0, 0}}, 0.5);
    ASSERT_EQ(seven.matches.size(), 1u);
    EXPECT_EQ(seven.matches[0].references, (std::vector<std::size_t>{1}));
}

TEST(DevicePairing, RepeatedAndSharedPatchesAndUnusableValues) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Values reference{{0, 0, 0, 0}, {100, 0, 0, 0}, {0, 0, 0, 0}, {nan, 0, 0, 0}};
    const Values measured{{0, 0, 0, 0}, {100, 0, 0, 0}, {0, 0, 0, 0}, {nan, 0, 0, 0}};
    // With zero tolerance the NaN measured row matches nothing and ends up in unpairedMeasured;
    // the NaN reference row is never chosen.
    const DevicePairing pairing = PairByDeviceValues(reference, measured, 0);
    ASSERT_EQ(pairing.matches.size(), 3u);
    // Paper white stands twice in the reference: both are given, for averaging.
    EXPECT_EQ(pairing.matches[0].references, (std::vector<std::size_t>{0, 2}));
    EXPECT_EQ(pairing.matches[2].references, (std::vector<std::size_t>{0, 2}));
    EXPECT_EQ(pairing.unpairedMeasured, (std::vector<std::size_t>{3}));
    // Measured patches 0 and 2 both use references 0 and 2, so they are reported once as one
    // shared group.
    ASSERT_EQ(pairing.shared.size(), 1u);
    EXPECT_EQ(pairing.shared[0].references, (std::vector<std::size_t>{0, 2}));
    EXPECT_EQ(pairing.shared[0].measured, (std::vector<std::size_t>{0, 2}));

    // Only indices 0 and 1 are averaged: (50+52)/2 = 51, (0+2)/2 = 1, (0-4)/2 = -2; the third Lab
    // is ignored.
    const Lab mean = AverageLab({{50, 0, 0}, {52, 2, -4}, {10, 10, 10}}, {0, 1});
    EXPECT_DOUBLE_EQ(mean.l, 51);
    EXPECT_DOUBLE_EQ(mean.a, 1);
    EXPECT_DOUBLE_EQ(mean.b, -2);
    // An empty index list and an index past the end (1 of a one-element list) both throw.
    EXPECT_THROW(AverageLab({{50, 0, 0}}, {}), std::invalid_argument);
    EXPECT_THROW(AverageLab({{50, 0, 0}}, {1}), std::invalid_argument);

    // A negative or NaN tolerance throws, and so does a three-channel measured row against
    // four-channel references.
    EXPECT_THROW(PairByDeviceValues(reference, measured, -1), std::invalid_argument);
    EXPECT_THROW(PairByDeviceValues(reference, measured, nan), std::invalid_argument);
    EXPECT_THROW(PairByDeviceValues(reference, {{0, 0, 0}}, 1), std::invalid_argument);
    // Empty inputs give an empty result instead of an error.
    EXPECT_TRUE(PairByDeviceValues({}, {}, 1).matches.empty());
}

} // namespace
} // namespace chartkit
