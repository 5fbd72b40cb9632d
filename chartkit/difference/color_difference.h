// Colour differences between two CIE L*a*b* colours: CIE76, CIE94, CMC l:c and
// CIEDE2000, and the signed differences of lightness, a*, b*, chroma and hue.
#pragma once

#include "chartkit/colorimetry/colour_values.h"

namespace chartkit {

/// CIE 1976 colour difference (dE*ab): the Euclidean distance in L*a*b*.
double DeltaE76(const Lab& first, const Lab& second);

/// The weights of CIE94: kL divides the lightness term; the chroma and hue
/// terms are divided by 1 + k1 C* and 1 + k2 C*, C* the reference's chroma.
struct Cie94Weights {
    double kL = 1.0;
    double k1 = 0.045;
    double k2 = 0.015;
};
inline constexpr Cie94Weights kCie94GraphicArts{1.0, 0.045, 0.015};
inline constexpr Cie94Weights kCie94Textiles{2.0, 0.048, 0.014};

/// CIE94 colour difference of `sample` from `reference`. Not symmetric: the
/// weights use the reference's chroma. Graphic-arts weights unless told.
double DeltaE94(const Lab& reference, const Lab& sample,
                const Cie94Weights& weights = kCie94GraphicArts);

/// CMC l:c colour difference of `sample` from `reference` (l the lightness and
/// c the chroma factor, 2:1 for acceptability, 1:1 for perceptibility; both
/// must be positive). Not symmetric: the weights come from the reference.
double DeltaECmc(const Lab& reference, const Lab& sample, double lightness = 2.0,
                 double chroma = 1.0);

/// The parametric factors of CIEDE2000 (all positive).
struct Ciede2000Weights {
    double kL = 1.0;
    double kC = 1.0;
    double kH = 1.0;
};

/// CIEDE2000 colour difference, symmetric in its two colours; kL = kC = kH = 1
/// unless told.
double DeltaE2000(const Lab& first, const Lab& second,
                  const Ciede2000Weights& weights = {});

/// The chromatic part of CIEDE2000 (kC = kH = 1): the difference without its
/// lightness term, sqrt((dC'/SC)² + (dH'/SH)² + RT (dC'/SC)(dH'/SH)). ISO
/// 12647-7:2016 judges grey balance by it (dCh), so that a grey printed
/// lighter or darker but neutral is not counted against it. Symmetric.
double DeltaCh2000(const Lab& first, const Lab& second);

/// Signed differences of `sample` from `reference` (sample minus reference).
/// dH is the CIE hue difference 2 sqrt(C1 C2) sin(dh / 2), dh the hue angle of
/// the sample less that of the reference taken within (-180, 180] degrees: it
/// is positive when the sample lies counter-clockwise from the reference (a*
/// towards b*), and 0 when either colour is neutral. dL² + dC² + dH² equals
/// dE*ab².
struct LabComponents {
    double dL = 0.0;
    double da = 0.0;
    double db = 0.0;
    double dC = 0.0;
    double dH = 0.0;
};
LabComponents DifferenceComponents(const Lab& reference, const Lab& sample);

} // namespace chartkit
