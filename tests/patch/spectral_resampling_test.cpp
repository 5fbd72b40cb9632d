// Measured points brought onto the colour engine's 10 nm grid within 380..780 nm
// (how closely the values between points follow real spectra is measured
// against an independent tool in spectral_reference_test.cpp).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <vector>

#include "patch/engine_spectrum.h"

namespace {

using engine_spectrum::EngineSpectrum;
using engine_spectrum::Sample;

// `count` points from `first` nm every `step` nm, on a smooth curve.
std::vector<Sample> Points(int first, int step, int count) {
    std::vector<Sample> points;
    for (int nm = first; static_cast<int>(points.size()) < count; nm += step) {
        points.push_back(Sample{nm, 0.4 + 0.3 * std::sin(nm / 37.0)});
    }
    return points;
}

TEST(SpectralResampling, GridAndRangeFollowThePointsAndMeasuredValuesStay) {
    const struct {
        std::vector<Sample> points;
        int startNm;
        int count;
    } cases[] = {
        {Points(380, 10, 41), 380, 41},  {Points(400, 10, 31), 400, 31}, // as they are
        {Points(360, 10, 43), 380, 41},                                  // 360, 370 nm left out
        {Points(380, 20, 18), 380, 35},                                  // 380..720 nm
        {Points(375, 10, 42), 380, 41},                                  // all between points
        {Points(780, -10, 41), 380, 41},                                 // descending
        {Points(300, 20, 27), 380, 41},                                  // 300..820 nm
    };
    for (const auto& c : cases) {
        EngineSpectrum out;
        ASSERT_TRUE(engine_spectrum::Resample(c.points, out)) << c.points.front().nm;
        EXPECT_EQ(out.startNm, c.startNm);
        ASSERT_EQ(out.count, c.count);
        for (const Sample& point : c.points) {
            const int offset = point.nm - out.startNm;
            if (offset >= 0 && offset % 10 == 0 && offset / 10 < out.count) {
                EXPECT_EQ(out.values[static_cast<std::size_t>(offset / 10)],
                          static_cast<float>(point.value));
            }
        }
    }

    // Every 10 nm value halfway between points 10 nm apart (375, 385 ... 785 nm),
    // away from the end segments, follows the smooth curve. With the slopes of
    // the parabolas through neighbouring points, the cubic's error at the
    // halfway point is h^4 |f''''| (1/48 + 1/384) at most: 3.75e-5 for h = 10 nm
    // and |f''''| <= 0.3 / 37^4 (a straight line between the points would be
    // off by up to h^2 |f''| / 8 = 2.7e-3).
    EngineSpectrum between;
    ASSERT_TRUE(engine_spectrum::Resample(Points(375, 10, 42), between));
    for (int nm = 390; nm <= 770; nm += 10) {
        EXPECT_NEAR(between.values[static_cast<std::size_t>((nm - 380) / 10)],
                    0.4 + 0.3 * std::sin(nm / 37.0), 4e-5)
            << nm;
    }
}

TEST(SpectralResampling, PointsAStepOrMoreApartFollowTheParabolaThroughEachPoint) {
    // On uneven steps of 10 to 80 nm, the points of the quadratic
    // q(nm) = 0.9 - 0.8 ((nm - 580) / 200)^2. The parabola through a point and
    // its neighbours is q itself, so the slope at each inner point is q's, and a
    // cubic Hermite curve with q's values and slopes at both ends of a segment is
    // q: every 10 nm value from the second point (390 nm) to the last but one
    // (700 nm) is q(nm). At an inner point with steps l to the left and r to the
    // right, weighing the two secant slopes the other way round is off by
    // c (r - l) and their plain mean by c (r - l) / 2 (c = -0.8 / 200^2), which
    // moves the values between by several thousandths.
    const auto q = [](double nm) {
        return 0.9 - 0.8 * ((nm - 580.0) / 200.0) * ((nm - 580.0) / 200.0);
    };
    std::vector<Sample> points;
    for (const int nm : {380, 390, 410, 440, 480, 530, 590, 660, 700, 780}) {
        points.push_back(Sample{nm, q(nm)});
    }
    EngineSpectrum out;
    ASSERT_TRUE(engine_spectrum::Resample(points, out));
    ASSERT_EQ(out.startNm, 380);
    ASSERT_EQ(out.count, 41);
    for (int nm = 390; nm <= 700; nm += 10) {
        EXPECT_NEAR(out.values[static_cast<std::size_t>((nm - 380) / 10)], q(nm), 1e-6) << nm;
    }
}

// Points every 5 nm from 380 to 780 nm on the engine's own curve through the
// 10 nm values `knots`: the values themselves at 380, 390, ... nm, and halfway
// between knots i and i + 1 the Catmull-Rom value
// (-k[i-1] + 9 k[i] + 9 k[i+1] - k[i+2]) / 16, the end values standing in beyond
// both ends.
std::vector<Sample> FiveNmOnCurve(const std::vector<double>& knots) {
    const auto at = [&knots](int i) {
        return knots[static_cast<std::size_t>(
            std::clamp(i, 0, static_cast<int>(knots.size()) - 1))];
    };
    std::vector<Sample> points;
    for (int i = 0; i < static_cast<int>(knots.size()); ++i) {
        points.push_back(Sample{380 + 10 * i, at(i)});
        if (i + 1 < static_cast<int>(knots.size())) {
            points.push_back(Sample{
                385 + 10 * i, (-at(i - 1) + 9.0 * at(i) + 9.0 * at(i + 1) - at(i + 2)) / 16.0});
        }
    }
    return points;
}

std::vector<Sample> Without(std::vector<Sample> points, std::initializer_list<int> nms) {
    for (const int nm : nms) {
        points.erase(std::remove_if(points.begin(), points.end(),
                                    [nm](const Sample& p) { return p.nm == nm; }),
                     points.end());
    }
    return points;
}

TEST(SpectralResampling, DensePointsWithColumnsMissingStillFitEveryPoint) {
    // 10 nm values with a narrow peak at 550 nm; their curve's 5 nm points give
    // them back exactly when every point counts, with any column left out that
    // still leaves a point within 10 nm of each knot. Read off a curve through
    // the points instead, 550 nm would come out near 0.65, not 0.8 (the Hermite
    // curve through 545 and 555 nm, both 0.5375).
    std::vector<double> knots(41, 0.2);
    for (std::size_t i = 0; i < knots.size(); ++i) {
        knots[i] += 0.1 * std::sin(static_cast<double>(i));
    }
    knots[17] = 0.8; // 550 nm
    const std::vector<Sample> all = FiveNmOnCurve(knots);
    for (const auto& points :
         {all, Without(all, {550}), Without(all, {545, 550}), Without(all, {385, 550, 705})}) {
        EngineSpectrum out;
        ASSERT_TRUE(engine_spectrum::Resample(points, out));
        ASSERT_EQ(out.startNm, 380);
        ASSERT_EQ(out.count, 41);
        for (std::size_t i = 0; i < knots.size(); ++i) {
            EXPECT_NEAR(out.values[i], knots[i], 1e-6)
                << 380 + 10 * i << " nm of " << points.size();
        }
    }
}

TEST(SpectralResampling, OnePlanServesEverySpectrumAtItsWavelengths) {
    // One plan for 5 nm points, applied to spectra of two different curves in
    // turn, gives each its own knots back: nothing of one spectrum's values
    // stays in the plan for the next.
    std::vector<double> peak(41, 0.2);
    std::vector<double> slope(41, 0.0);
    for (std::size_t i = 0; i < peak.size(); ++i) {
        peak[i] += 0.1 * std::sin(static_cast<double>(i));
        slope[i] = 0.9 - 0.02 * static_cast<double>(i);
    }
    peak[17] = 0.8;
    std::vector<int> wavelengths;
    for (const Sample& point : FiveNmOnCurve(peak)) {
        wavelengths.push_back(point.nm);
    }
    const engine_spectrum::ResamplePlan plan(wavelengths);
    ASSERT_EQ(plan.PointCount(), 81u);
    for (const auto* knots : {&peak, &slope, &peak}) {
        std::vector<double> values;
        for (const Sample& point : FiveNmOnCurve(*knots)) {
            values.push_back(point.value);
        }
        EngineSpectrum out;
        ASSERT_TRUE(plan.Apply(values.data(), out));
        ASSERT_EQ(out.startNm, 380);
        ASSERT_EQ(out.count, 41);
        for (std::size_t i = 0; i < knots->size(); ++i) {
            EXPECT_NEAR(out.values[i], (*knots)[i], 1e-6) << 380 + 10 * i << " nm";
        }
    }

    // Several spectra at once: each answers as alone, the one with a value no
    // float holds refused, the others not.
    std::vector<std::vector<double>> batch;
    for (const auto* knots : {&slope, &peak, &slope}) {
        batch.emplace_back();
        for (const Sample& point : FiveNmOnCurve(*knots)) {
            batch.back().push_back(point.value);
        }
    }
    batch[1][40] = 1e39;
    const double* values[] = {batch[0].data(), batch[1].data(), batch[2].data()};
    EngineSpectrum each[3];
    bool usable[3] = {};
    plan.ApplyEach(values, 3, each, usable);
    EXPECT_EQ((std::vector<bool>(usable, usable + 3)), (std::vector<bool>{true, false, true}));
    for (const std::size_t b : {0u, 2u}) {
        EngineSpectrum alone;
        ASSERT_TRUE(plan.Apply(values[b], alone));
        EXPECT_EQ((std::vector<float>(each[b].values.begin(), each[b].values.begin() + 41)),
                  (std::vector<float>(alone.values.begin(), alone.values.begin() + 41)));
    }

    // Values come in the order of the wavelengths given (here descending, 10 nm
    // apart: every value is one the engine takes as it is); a value that is
    // not finite refuses that spectrum only.
    const engine_spectrum::ResamplePlan descending({730, 720, 710, 700});
    const double falling[] = {0.7, 0.6, 0.5, 0.4};
    const double broken[] = {0.7, std::nan(""), 0.5, 0.4};
    EngineSpectrum out;
    EXPECT_FALSE(descending.Apply(broken, out));
    ASSERT_TRUE(descending.Apply(falling, out));
    EXPECT_EQ((std::vector<int>{out.startNm, out.count}), (std::vector<int>{700, 4}));
    EXPECT_EQ((std::vector<float>(out.values.begin(), out.values.begin() + 4)),
              (std::vector<float>{0.4f, 0.5f, 0.6f, 0.7f}));

    // Wavelengths that cannot give colour refuse every spectrum.
    const double two[] = {0.5, 0.5};
    EXPECT_FALSE(engine_spectrum::ResamplePlan({500, 500}).Apply(two, out));
    EXPECT_FALSE(engine_spectrum::ResamplePlan({800, 810}).Apply(two, out));
    EXPECT_FALSE(engine_spectrum::ResamplePlan({500, 505}).Apply(two, out));
}

TEST(SpectralResampling, FittedPointsInside380To780LeaveTheEngineTheirMeasuredEndValues) {
    // The engine holds its first and last value beyond them, so where fitted
    // points stop inside 380..780 nm those must be the measured end values. 1 nm
    // points of a spectrum with narrow peaks near both ends, which no curve
    // through 10 nm values follows exactly, so fitted end values differ from
    // the measured ones.
    const auto lamp = [](int nm) {
        const auto peak = [nm](double at, double height) {
            return height * std::exp(-0.5 * ((nm - at) / 3.0) * ((nm - at) / 3.0));
        };
        return 0.1 + peak(424.0, 0.7) + peak(546.0, 0.9) + peak(677.0, 0.6);
    };
    const auto points = [&lamp](int first, int last) {
        std::vector<Sample> points;
        for (int nm = first; nm <= last; ++nm) {
            points.push_back(Sample{nm, lamp(nm)});
        }
        return points;
    };
    // 420..680 nm: one more value 10 nm beyond each end carries the measured
    // end value (410 and 690 nm), the values from 420 to 680 nm are fitted.
    EngineSpectrum out;
    ASSERT_TRUE(engine_spectrum::Resample(points(420, 680), out));
    EXPECT_EQ((std::vector<int>{out.startNm, out.count}), (std::vector<int>{410, 29}));
    EXPECT_EQ(out.values[0], static_cast<float>(lamp(420)));
    EXPECT_EQ(out.values[28], static_cast<float>(lamp(680)));
    EXPECT_NE(out.values[1], static_cast<float>(lamp(420))); // fitted, not the value at 420 nm

    // 385..775 nm leave no room for a value beyond: the end values themselves
    // are the measured ones.
    ASSERT_TRUE(engine_spectrum::Resample(points(385, 775), out));
    EXPECT_EQ((std::vector<int>{out.startNm, out.count}), (std::vector<int>{385, 40}));
    EXPECT_EQ(out.values[0], static_cast<float>(lamp(385)));
    EXPECT_EQ(out.values[39], static_cast<float>(lamp(775)));
}

} // namespace
