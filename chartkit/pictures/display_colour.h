// The one conversion of measured colour to the screen, which every picture and
// page uses so that what is seen agrees with the numbers beside it: XYZ (or
// L*a*b* turned into XYZ against the white of its condition) is adapted from
// that white to D65 with the Bradford transform, taken to linear sRGB by the
// IEC 61966-2-1 matrix and companded with the sRGB curve; components outside
// 0..1 are clipped.
#pragma once

#include <array>

#include <string>

#include "chartkit/colorimetry/colour_values.h"
#include "chartkit/difference/color_difference.h"

namespace chartkit {

struct XyzColor {
    double x = 0.0; ///< on the scale where the perfect white has y = 1
    double y = 0.0;
    double z = 0.0;
};

struct Rgb8 {
    int r = 0;
    int g = 0;
    int b = 0;
};

using Matrix3 = std::array<std::array<double, 3>, 3>;

/// CIE D50 and D65 white points (y = 1).
constexpr XyzColor kWhiteD50{0.96422, 1.0, 0.82521};
constexpr XyzColor kWhiteD65{0.95047, 1.0, 1.08883};

/// Bradford chromatic adaptation matrix from `source` white to `destination` white.
Matrix3 BradfordAdaptation(const XyzColor& source, const XyzColor& destination);
XyzColor Multiply(const Matrix3& matrix, const XyzColor& xyz);

/// The sRGB transfer curve for one linear component.
double CompandSrgb(double linear);
/// 8-bit sRGB of XYZ relative to `white` (both with y = 1 for the white),
/// adapted from that white to D65 with Bradford; out-of-gamut components are clipped.
Rgb8 SrgbFromXyz(const XyzColor& xyz, const XyzColor& white);
/// XYZ (D50, y = 1 for white) of an L*a*b* colour.
XyzColor XyzFromLabD50(const LabColor& lab);
/// Naive 8-bit display colour of CMYK tone values in percent (no colour management).
Rgb8 RgbFromCmykPercent(double c, double m, double y, double k);

/// The screen colour of XYZ or L*a*b* (Y = 100 for the white) under `white`.
Rgb8 ScreenColour(const Xyz& xyz, const Xyz& white);
Rgb8 ScreenColour(const Lab& lab, const Xyz& white);
/// "#rrggbb".
std::string HexColour(const Rgb8& colour);

} // namespace chartkit
