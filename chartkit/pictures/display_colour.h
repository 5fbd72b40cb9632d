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

namespace chartkit {

struct Rgb8 {
    int r = 0;
    int g = 0;
    int b = 0;
};

using Matrix3 = std::array<std::array<double, 3>, 3>;

/// Bradford chromatic adaptation matrix from `source` white to `destination`
/// white (any one scale for both).
Matrix3 BradfordAdaptation(const Xyz& source, const Xyz& destination);
Xyz Multiply(const Matrix3& matrix, const Xyz& xyz);

/// The sRGB transfer curve for one linear component.
double CompandSrgb(double linear);
/// Naive 8-bit display colour of CMYK tone values in percent (no colour management).
Rgb8 RgbFromCmykPercent(double c, double m, double y, double k);

/// The screen colour of XYZ or L*a*b* (Y = 100 for the white) under `white`.
Rgb8 ScreenColour(const Xyz& xyz, const Xyz& white);
Rgb8 ScreenColour(const Lab& lab, const Xyz& white);
/// "#rrggbb".
std::string HexColour(const Rgb8& colour);

} // namespace chartkit
