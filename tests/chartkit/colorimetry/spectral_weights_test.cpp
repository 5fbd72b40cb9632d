// Colour from spectra on any grid: the interpolation coefficients worked out by
// hand, polynomials reproduced across grids, held ends, input order, the
// spectra that give no colour, and many spectra at once.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "chartkit/colorimetry/spectral_weights.h"
#include "chartkit/colorimetry/summation_weights.h"

namespace {

using namespace chartkit;

const Condition kD65Ten{"D65", Observer::kCie1964TenDegree};

std::vector<double> Grid(double first, double last, double step) {
    std::vector<double> nm;
    for (double at = first; at <= last + 1e-9; at += step) {
        nm.push_back(at);
    }
    return nm;
}

Xyz XyzOf(const std::vector<double>& nm, const std::function<double(double)>& reflectance,
          const Condition& condition = kD65Ten) {
    std::vector<double> values;
    for (double at : nm) {
        values.push_back(reflectance(at));
    }
    const Computed<Xyz> xyz = SpectrumToXyz(nm, values, condition);
    EXPECT_TRUE(xyz) << xyz.message();
    return xyz ? *xyz : Xyz{};
}

void ExpectSameXyz(const Xyz& actual, const Xyz& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-9) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-9) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-9) << what;
}

// The Y weight of the summation point at `nm` (a multiple of 5 within 380..780).
double WeightY(int nm) {
    return SummationWeightsFor(kD65Ten)->xyz[1][static_cast<std::size_t>((nm - 380) / 5)];
}

TEST(SpectralWeights, ReadsCoarseAndFineDataWithTheCoefficientsWorkedOutByHand) {
    const auto spike = [](double at) { return [at](double nm) { return nm == at ? 1.0 : 0.0; }; };
    // 10 nm data, a spike at 550: the cubic through 530..560 gives 545 nm
    // 15*5*(-15) / (20*10*(-10)) = 9/16 of it; through 520..550 at 535 nm
    // 15*5*(-5) / (30*20*10) = -1/16; 555 and 565 nm mirror these.
    EXPECT_NEAR(XyzOf(Grid(380, 780, 10), spike(550)).y,
                WeightY(550) + 9.0 / 16 * (WeightY(545) + WeightY(555)) -
                    1.0 / 16 * (WeightY(535) + WeightY(565)),
                1e-12);
    // A spike at the first point: in the first interval the quadratic through
    // 380, 390, 400 gives 385 nm (-5)(-15) / ((-10)(-20)) = 3/8; the cubic through
    // 380..410 gives 395 nm 5*(-5)*(-15) / ((-10)(-20)(-30)) = -1/16.
    EXPECT_NEAR(XyzOf(Grid(380, 780, 10), spike(380)).y,
                WeightY(380) + 3.0 / 8 * WeightY(385) - 1.0 / 16 * WeightY(395), 1e-12);
    // 1 nm data, a spike at 552: the triangle of 5 nm half-width weighs it
    // 1 - 2/5 at 550 nm and 1 - 3/5 at 555 nm, against 5 for the whole triangle.
    EXPECT_NEAR(XyzOf(Grid(380, 780, 1), spike(552)).y,
                0.6 / 5 * WeightY(550) + 0.4 / 5 * WeightY(555), 1e-12);
}

TEST(SpectralWeights, GridsAgreeWhereTheirInterpolationIsExact) {
    // Lagrange interpolation reproduces a quadratic on any coarse grid, even or
    // not; the triangle average reproduces a straight line on fine grids. 5 nm
    // data are taken as measured, so they are the reference.
    const auto quadratic = [](double nm) { return 0.2 + std::pow((nm - 560.0) / 250.0, 2); };
    const Xyz reference = XyzOf(Grid(380, 780, 5), quadratic);
    ExpectSameXyz(XyzOf(Grid(380, 780, 10), quadratic), reference, "10 nm");
    ExpectSameXyz(XyzOf(Grid(360, 800, 20), quadratic), reference, "20 nm");
    ExpectSameXyz(XyzOf({380, 388, 401, 417, 430, 452, 466, 480, 503, 520, 547,
                         560, 588, 600, 615, 640, 666, 690, 702, 731, 750, 780},
                        quadratic),
                  reference, "uneven steps");

    const auto line = [](double nm) { return 0.1 + (nm - 380.0) / 500.0; };
    const Xyz lineReference = XyzOf(Grid(380, 780, 5), line);
    ExpectSameXyz(XyzOf(Grid(380, 780, 1), line), lineReference, "1 nm");
    ExpectSameXyz(XyzOf(Grid(380, 780, 2.5), line), lineReference, "2.5 nm");

    // Beyond the measured range the end values stand in.
    const auto held = [&](double nm) { return line(std::min(std::max(nm, 400.0), 700.0)); };
    ExpectSameXyz(XyzOf(Grid(400, 700, 10), line), XyzOf(Grid(380, 780, 5), held), "400-700 nm");
}

TEST(SpectralWeights, TheOrderOfTheWavelengthsDoesNotMatter) {
    const std::vector<double> nm = {380, 400, 420, 450, 480, 520, 560, 600, 650, 700, 730};
    const std::vector<double> values = {0.05, 0.1, 0.3, 0.5, 0.45, 0.3, 0.2, 0.6, 0.8, 0.85, 0.9};
    const std::vector<double> shuffledNm = {560, 380, 730, 450, 400, 650, 520, 420, 700, 600, 480};
    const std::vector<double> shuffled = {0.2, 0.05, 0.9, 0.5, 0.1, 0.8, 0.3, 0.3, 0.85, 0.6, 0.45};
    ExpectSameXyz(*SpectrumToXyz(shuffledNm, shuffled, kD65Ten),
                  *SpectrumToXyz(nm, values, kD65Ten), "shuffled");
}

TEST(SpectralWeights, SpectraThatCannotGiveColourSayWhy) {
    const std::vector<double> nm = Grid(380, 730, 10);
    const std::vector<double> ones(nm.size(), 1.0);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const auto failure = [](const std::vector<double>& wavelengths,
                            const std::vector<double>& values, const Condition& condition = kD65Ten,
                            SpectrumKind kind = SpectrumKind::kReflectance) {
        return SpectrumToXyz(wavelengths, values, condition, kind).failure();
    };
    EXPECT_EQ(failure(nm, ones, kD65Ten, SpectrumKind::kEmissive), ColorimetryFailure::kEmissive);
    EXPECT_EQ(failure(nm, ones, {"D75", Observer::kCie1931TwoDegree}),
              ColorimetryFailure::kUnknownIlluminant);
    EXPECT_EQ(failure({300, 550, 900}, {1, 1, 1}), ColorimetryFailure::kTooFewPoints);
    EXPECT_EQ(failure({550}, {1}), ColorimetryFailure::kTooFewPoints);
    EXPECT_EQ(failure({}, {}), ColorimetryFailure::kTooFewPoints);
    EXPECT_EQ(failure({400, 500, 500}, {1, 1, 1}), ColorimetryFailure::kBadWavelength);
    EXPECT_EQ(failure({400, nan, 600}, {1, 1, 1}), ColorimetryFailure::kBadWavelength);
    EXPECT_EQ(failure({400, 500, 600}, {1, inf, 1}), ColorimetryFailure::kNonFiniteValue);
    EXPECT_EQ(failure({400, 500, 600}, {1, 1}), ColorimetryFailure::kLengthMismatch);
    EXPECT_EQ(failure({500, 600}, {0.5, 0.5}), ColorimetryFailure::kNone); // two points suffice
    EXPECT_EQ(failure(nm, ones, kD65Ten, SpectrumKind::kTransmittance), ColorimetryFailure::kNone);
    EXPECT_STRNE(FailureMessage(ColorimetryFailure::kEmissive), "");
}

TEST(SpectralWeights, ManySpectraAtOnceEqualOneAtATimeAndFlagTheRowsWithoutColour) {
    const Computed<SpectralWeights> weights = SpectralWeights::Make(Grid(380, 730, 10), kD65Ten);
    ASSERT_TRUE(weights);
    const std::size_t n = weights->Size();
    std::vector<double> spectra(3 * n);
    for (std::size_t i = 0; i < n; ++i) {
        spectra[i] = 0.02 * static_cast<double>(i);
        spectra[n + i] = i == 7 ? std::numeric_limits<double>::quiet_NaN() : 0.3;
        spectra[2 * n + i] = 0.9 - 0.02 * static_cast<double>(i);
    }
    std::vector<double> xyz(9);
    std::vector<ColorimetryFailure> failures(3);
    EXPECT_EQ(weights->ToXyz(spectra.data(), 3, xyz.data(), failures.data()), 2u);
    EXPECT_EQ(failures, (std::vector<ColorimetryFailure>{ColorimetryFailure::kNone,
                                                         ColorimetryFailure::kNonFiniteValue,
                                                         ColorimetryFailure::kNone}));
    EXPECT_TRUE(std::isnan(xyz[3]) && std::isnan(xyz[4]) && std::isnan(xyz[5]));
    for (std::size_t row : {0u, 2u}) {
        const Xyz one = *weights->ToXyz(
            std::vector<double>(spectra.begin() + row * n, spectra.begin() + (row + 1) * n));
        ExpectSameXyz({xyz[3 * row], xyz[3 * row + 1], xyz[3 * row + 2]}, one, "row");
    }
}

} // namespace
