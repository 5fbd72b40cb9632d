/*
 * Computes colour differences between L*a*b* colours. The angle and hue helpers feed
 * DifferenceComponents, which in turn feeds the asymmetric CIE94 and CMC formulas through the
 * reference colour's chroma and hue. TermsOf2000 computes the weighted CIEDE2000 terms once.
 * DeltaE2000 combines all of them, and DeltaCh2000 leaves out the lightness term and uses unit
 * weights.
 */
#include "chartkit/difference/color_difference.h"

#include <cmath>

namespace chartkit {
namespace {

constexpr double kPi = 3.14159265358979323846;

double Radians(double degrees) {
    return degrees * kPi / 180.0;
}
double Degrees(double radians) {
    return radians * 180.0 / kPi;
}

// Hue angle in degrees within [0, 360); 0 for a neutral colour.
double HueDegrees(double b, double a) {
    // The test is true for signed zeros too, so a neutral colour always gets hue 0 and never the
    // ±180 that atan2 can give for negative zeros.
    if (b == 0.0 && a == 0.0) {
        return 0.0;
    }
    double h = Degrees(std::atan2(b, a));
    // atan2 returns (-180, 180]; a result of -90 becomes 270.
    return h < 0.0 ? h + 360.0 : h;
}

// A hue angle difference brought within (-180, 180].
double WrapHueDifference(double degrees) {
    // 350 - 10 = 340 becomes -20; -180 becomes 180, so the range is (-180, 180].
    if (degrees > 180.0) {
        return degrees - 360.0;
    }
    if (degrees <= -180.0) {
        return degrees + 360.0;
    }
    return degrees;
}

// sqrt(C^7 / (C^7 + 25^7)), the chroma weight shared by G and R_C.
double ChromaWeight(double chroma) {
    // The weight is 0 at chroma 0, sqrt(0.5) ≈ 0.707 at chroma 25, and close to 1 for high chroma.
    const double c7 = std::pow(chroma, 7.0);
    return std::sqrt(c7 / (c7 + std::pow(25.0, 7.0)));
}

double Square(double x) {
    return x * x;
}

} // namespace

double DeltaE76(const Lab& first, const Lab& second) {
    return std::sqrt(Square(first.l - second.l) + Square(first.a - second.a) +
                     Square(first.b - second.b));
}

LabComponents DifferenceComponents(const Lab& reference, const Lab& sample) {
    LabComponents d;
    d.dL = sample.l - reference.l;
    d.da = sample.a - reference.a;
    d.db = sample.b - reference.b;
    const double c1 = std::hypot(reference.a, reference.b);
    const double c2 = std::hypot(sample.a, sample.b);
    d.dC = c2 - c1;
    // dH stays 0 when either colour has no chroma, because a neutral colour has no hue to differ
    // from.
    if (c1 * c2 != 0.0) {
        // The sine form keeps the sign and avoids the cancellation of
        // sqrt(dE² - dL² - dC²) for small hue differences.
        const double dh = WrapHueDifference(HueDegrees(sample.b, sample.a) -
                                            HueDegrees(reference.b, reference.a));
        // Example: c1 = c2 = 10 with hues 10° and 20° gives dh = 10 and dH = 2 × 10 × sin 5° ≈
        // 1.743.
        d.dH = 2.0 * std::sqrt(c1 * c2) * std::sin(Radians(dh / 2.0));
    }
    return d;
}

double DeltaE94(const Lab& reference, const Lab& sample, const Cie94Weights& weights) {
    const LabComponents d = DifferenceComponents(reference, sample);
    const double chroma = std::hypot(reference.a, reference.b);
    // Both divisors grow with the reference chroma alone. With chroma 20 and graphic-arts weights,
    // sc = 1.9 and sh = 1.3.
    const double sc = 1.0 + weights.k1 * chroma;
    const double sh = 1.0 + weights.k2 * chroma;
    return std::sqrt(Square(d.dL / weights.kL) + Square(d.dC / sc) + Square(d.dH / sh));
}

double DeltaECmc(const Lab& reference, const Lab& sample, double lightness,
                 double chroma) {
    const LabComponents d = DifferenceComponents(reference, sample);
    const double c1 = std::hypot(reference.a, reference.b);
    const double h1 = HueDegrees(reference.b, reference.a);
    // Below L* 16 the lightness weight is the constant 0.511.
    const double sl =
        reference.l < 16.0 ? 0.511 : 0.040975 * reference.l / (1.0 + 0.01765 * reference.l);
    const double sc = 0.0638 * c1 / (1.0 + 0.0131 * c1) + 0.638;
    const double c4 = Square(Square(c1));
    // f rises from 0 for neutral colours towards 1 at high chroma. It blends sh between sc (f = 0)
    // and sc × t (f = 1).
    const double f = std::sqrt(c4 / (c4 + 1900.0));
    // The hue range [164, 345] degrees takes the other cosine form of t.
    const double t = (h1 >= 164.0 && h1 <= 345.0)
                         ? 0.56 + std::fabs(0.2 * std::cos(Radians(h1 + 168.0)))
                         : 0.36 + std::fabs(0.4 * std::cos(Radians(h1 + 35.0)));
    const double sh = sc * (f * t + 1.0 - f);
    return std::sqrt(Square(d.dL / (lightness * sl)) + Square(d.dC / (chroma * sc)) +
                     Square(d.dH / sh));
}

namespace {

// The weighted lightness, chroma and hue terms of CIEDE2000 and its rotation
// factor, from which the difference and its part without lightness are made.
struct Ciede2000Terms {
    double lightness = 0.0;
    double chroma = 0.0;
    double hue = 0.0;
    double rotation = 0.0;
};

Ciede2000Terms TermsOf2000(const Lab& first, const Lab& second,
                           const Ciede2000Weights& weights) {
    const double c1 = std::hypot(first.a, first.b);
    const double c2 = std::hypot(second.a, second.b);
    // g comes from the mean chroma of the unprimed colours. At mean chroma 25 it is 0.5 × (1 -
    // 0.707) ≈ 0.146, which stretches a* by 14.6% before the primed chroma and hue are taken.
    const double g = 0.5 * (1.0 - ChromaWeight((c1 + c2) / 2.0));

    const double a1 = (1.0 + g) * first.a;
    const double a2 = (1.0 + g) * second.a;
    const double cp1 = std::hypot(a1, first.b);
    const double cp2 = std::hypot(a2, second.b);
    const double hp1 = HueDegrees(first.b, a1);
    const double hp2 = HueDegrees(second.b, a2);

    const double deltaL = second.l - first.l;
    const double deltaC = cp2 - cp1;
    double deltaH = 0.0;
    // The hue difference is left at 0 when either primed chroma is 0. Otherwise it is brought
    // within [-180, 180], and unlike WrapHueDifference both ends are kept.
    if (cp1 * cp2 != 0.0) {
        deltaH = hp2 - hp1;
        if (deltaH > 180.0) {
            deltaH -= 360.0;
        } else if (deltaH < -180.0) {
            deltaH += 360.0;
        }
    }
    const double deltaBigH = 2.0 * std::sqrt(cp1 * cp2) * std::sin(Radians(deltaH / 2.0));

    const double meanL = (first.l + second.l) / 2.0;
    const double meanC = (cp1 + cp2) / 2.0;
    // When a colour is neutral its hue is 0, so the sum is simply the other colour's hue.
    double meanH = hp1 + hp2;
    if (cp1 * cp2 != 0.0) {
        // Hues more than 180° apart are averaged across 0°. For example, 300 and 40 differ by 260
        // and sum to 340, giving 350; 350 and 10 sum to 360, giving 0.
        if (std::fabs(hp1 - hp2) <= 180.0) {
            meanH = (hp1 + hp2) / 2.0;
        } else if (hp1 + hp2 < 360.0) {
            meanH = (hp1 + hp2 + 360.0) / 2.0;
        } else {
            meanH = (hp1 + hp2 - 360.0) / 2.0;
        }
    }

    const double t =
        1.0 - 0.17 * std::cos(Radians(meanH - 30.0)) + 0.24 * std::cos(Radians(2.0 * meanH)) +
        0.32 * std::cos(Radians(3.0 * meanH + 6.0)) - 0.20 * std::cos(Radians(4.0 * meanH - 63.0));
    // deltaTheta peaks at 30° for a mean hue of 275° and falls off within a few tens of degrees of
    // it. rt is its rotation, scaled by the mean chroma's weight.
    const double deltaTheta = 30.0 * std::exp(-std::pow((meanH - 275.0) / 25.0, 2.0));
    const double rc = 2.0 * ChromaWeight(meanC);
    const double lOffset = (meanL - 50.0) * (meanL - 50.0);
    const double sl = 1.0 + 0.015 * lOffset / std::sqrt(20.0 + lOffset);
    const double sc = 1.0 + 0.045 * meanC;
    const double sh = 1.0 + 0.015 * meanC * t;
    const double rt = -std::sin(Radians(2.0 * deltaTheta)) * rc;

    // The rotation is returned unscaled. Both callers multiply it by the chroma and hue terms
    // themselves.
    return {deltaL / (weights.kL * sl), deltaC / (weights.kC * sc), deltaBigH / (weights.kH * sh),
            rt};
}

} // namespace

double DeltaE2000(const Lab& first, const Lab& second, const Ciede2000Weights& weights) {
    const Ciede2000Terms t = TermsOf2000(first, second, weights);
    return std::sqrt(t.lightness * t.lightness + t.chroma * t.chroma + t.hue * t.hue +
                     t.rotation * t.chroma * t.hue);
}

double DeltaCh2000(const Lab& first, const Lab& second) {
    // Default weights are all 1; the lightness term is computed but not used.
    const Ciede2000Terms t = TermsOf2000(first, second, {});
    return std::sqrt(t.chroma * t.chroma + t.hue * t.hue + t.rotation * t.chroma * t.hue);
}

} // namespace chartkit
