// CIE 1976 L*a*b* against a given white: values worked out by hand on both
// sides of the linear part near black, and the round trip through XYZ.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "chartkit/colorimetry/cielab.h"

namespace {

using namespace chartkit;

const Xyz kWhite{96.4125, 100.0, 82.4986};

TEST(CieLab, ValuesWorkedOutByHand) {
    // An eighth of the white: every ratio's cube root is 1/2, L* = 116/2 - 16.
    Lab lab = XyzToLab({kWhite.x / 8, kWhite.y / 8, kWhite.z / 8}, kWhite);
    EXPECT_NEAR(lab.l, 42.0, 1e-12);
    EXPECT_NEAR(lab.a, 0.0, 1e-12);
    EXPECT_NEAR(lab.b, 0.0, 1e-12);
    // Y/Yn = 0.001 is below 216/24389: L* = 24389/27 * 0.001 = 0.903296...
    EXPECT_NEAR(XyzToLab({0.0, 0.1, 0.0}, kWhite).l, 24389.0 / 27.0 * 0.001, 1e-12);
    // X/Xn = 1, Y/Yn = 1/8, Z/Zn = 1/27: a* = 500 (1 - 1/2), b* = 200 (1/2 - 1/3).
    lab = XyzToLab({kWhite.x, kWhite.y / 8, kWhite.z / 27}, kWhite);
    EXPECT_NEAR(lab.a, 250.0, 1e-9);
    EXPECT_NEAR(lab.b, 200.0 / 6, 1e-9);
    // Both branches meet at Y/Yn = 216/24389, L* = 8.
    EXPECT_NEAR(XyzToLab({0, 216.0 / 24389 * 100, 0}, kWhite).l, 8.0, 1e-12);
    EXPECT_NEAR(XyzToLab({0, std::nextafter(216.0 / 24389, 1.0) * 100, 0}, kWhite).l, 8.0, 1e-9);
    // The other way: L* 42 is an eighth of the white's Y, L* 4 is 4 * 27/24389 of it.
    EXPECT_NEAR(LabToXyz({42.0, 0, 0}, kWhite).y, 12.5, 1e-12);
    EXPECT_NEAR(LabToXyz({4.0, 0, 0}, kWhite).y, 4.0 * 27 / 24389 * 100, 1e-12);
}

TEST(CieLab, RoundTripsThroughXyzAreTheIdentity) {
    std::vector<double> lab;
    for (double l : {0.0, 1.0, 7.9, 8.0, 8.1, 25.0, 50.0, 99.99, 100.0}) {
        for (double a : {-128.0, -20.0, 0.0, 0.5, 90.0}) {
            for (double b : {-110.0, -1.0, 0.0, 40.0, 127.0}) {
                lab.insert(lab.end(), {l, a, b});
            }
        }
    }
    const std::size_t rows = lab.size() / 3;
    std::vector<double> xyz(lab.size()), back(lab.size());
    LabToXyz(lab.data(), rows, kWhite, xyz.data());
    XyzToLab(xyz.data(), rows, kWhite, back.data());
    for (std::size_t i = 0; i < lab.size(); ++i) {
        EXPECT_NEAR(back[i], lab[i], 1e-9) << "row " << i / 3;
    }
    // And XYZ -> L*a*b* -> XYZ, computed in place.
    std::vector<double> again = xyz;
    XyzToLab(again.data(), rows, kWhite, again.data());
    LabToXyz(again.data(), rows, kWhite, again.data());
    for (std::size_t i = 0; i < xyz.size(); ++i) {
        EXPECT_NEAR(again[i], xyz[i], 1e-9 * (1 + std::abs(xyz[i]))) << "row " << i / 3;
    }
}

} // namespace
