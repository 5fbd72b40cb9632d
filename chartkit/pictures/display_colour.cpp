/*
 * Converts colour values to 8-bit screen RGB. ScreenColour scales XYZ so the white has Y 1, adapts
 * it from that white to the sRGB white with a matrix built by BradfordAdaptation, and applies the
 * sRGB matrix. It then compands each channel and clips it to a byte. The Lab overload first turns
 * Lab into XYZ under the same white. HexColour formats the result, and RgbFromCmykPercent gives a
 * separate uncalibrated preview.
 */
#include "chartkit/pictures/display_colour.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "chartkit/colorimetry/cielab.h"

namespace chartkit {

namespace {

// Cone response matrix of the Bradford transform.
constexpr Matrix3 kBradford{
    {{0.8951, 0.2664, -0.1614}, {-0.7502, 1.7135, 0.0367}, {0.0389, -0.0685, 1.0296}}};

// Linear sRGB from XYZ (D65 white).
constexpr Matrix3 kSrgbFromXyz{{{3.2404542, -1.5371385, -0.4985314},
                                {-0.9692660, 1.8760108, 0.0415560},
                                {0.0556434, -0.2040259, 1.0572252}}};

// The white of sRGB (D65), on the scale y = 1.
constexpr Xyz kSrgbWhite{0.95047, 1.0, 1.08883};

Matrix3 Product(const Matrix3& left, const Matrix3& right) {
    Matrix3 out{};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            for (int k = 0; k < 3; ++k) {
                out[i][j] += left[i][k] * right[k][j];
            }
        }
    }
    return out;
}

// The inverse is built as the adjugate divided by the determinant.
Matrix3 Inverse(const Matrix3& m) {
    const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                       m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                       m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    Matrix3 out{};
    out[0][0] = (m[1][1] * m[2][2] - m[1][2] * m[2][1]) / det;
    out[0][1] = (m[0][2] * m[2][1] - m[0][1] * m[2][2]) / det;
    out[0][2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) / det;
    out[1][0] = (m[1][2] * m[2][0] - m[1][0] * m[2][2]) / det;
    out[1][1] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) / det;
    out[1][2] = (m[0][2] * m[1][0] - m[0][0] * m[1][2]) / det;
    out[2][0] = (m[1][0] * m[2][1] - m[1][1] * m[2][0]) / det;
    out[2][1] = (m[0][1] * m[2][0] - m[0][0] * m[2][1]) / det;
    out[2][2] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) / det;
    return out;
}

// Clipping to 0..1 before rounding makes out-of-gamut channels 0 or 255.
int ToByte(double companded) {
    const double clipped = std::clamp(companded, 0.0, 1.0);
    return static_cast<int>(std::lround(clipped * 255.0));
}

} // namespace

Xyz Multiply(const Matrix3& m, const Xyz& v) {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z,
            m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

// Builds inverse(M) × diag(destination cone / source cone) × M. Applied to a colour, this maps the
// source white onto the destination white. Only the ratios of the cone responses enter, so both
// whites may be on any one scale.
Matrix3 BradfordAdaptation(const Xyz& source, const Xyz& destination) {
    const Xyz coneSource = Multiply(kBradford, source);
    const Xyz coneDestination = Multiply(kBradford, destination);
    Matrix3 scale{};
    scale[0][0] = coneDestination.x / coneSource.x;
    scale[1][1] = coneDestination.y / coneSource.y;
    scale[2][2] = coneDestination.z / coneSource.z;
    return Product(Inverse(kBradford), Product(scale, kBradford));
}

double CompandSrgb(double linear) {
    // A linear segment below the threshold and a power curve above it.
    if (linear <= 0.0031308) {
        return 12.92 * linear;
    }
    return 1.055 * std::pow(linear, 1.0 / 2.4) - 0.055;
}

Rgb8 RgbFromCmykPercent(double c, double m, double y, double k) {
    // Each channel is the uncovered share of the paper times the share left by black. Example: C
    // 50 and K 20 give 255 × 0.5 × 0.8 = 102 for red.
    auto channel = [k](double ink) {
        const double covered = std::clamp(ink / 100.0, 0.0, 1.0);
        const double black = std::clamp(k / 100.0, 0.0, 1.0);
        return static_cast<int>(std::lround(255.0 * (1.0 - covered) * (1.0 - black)));
    };
    return {channel(c), channel(m), channel(y)};
}

Rgb8 ScreenColour(const Xyz& xyz, const Xyz& white) {
    // On the scale y = 1 for the white, which linear sRGB takes.
    const double scale = 1.0 / white.y;
    // Dividing by the white's Y scales both the white and the colour, so a Y of 100 for the white
    // becomes 1.
    const Xyz scaledWhite{white.x * scale, 1.0, white.z * scale};
    const Xyz scaled{xyz.x * scale, xyz.y * scale, xyz.z * scale};
    const Xyz rgb =
        Multiply(kSrgbFromXyz, Multiply(BradfordAdaptation(scaledWhite, kSrgbWhite), scaled));
    return {ToByte(CompandSrgb(rgb.x)), ToByte(CompandSrgb(rgb.y)), ToByte(CompandSrgb(rgb.z))};
}

Rgb8 ScreenColour(const Lab& lab, const Xyz& white) {
    return ScreenColour(LabToXyz(lab, white), white);
}

std::string HexColour(const Rgb8& colour) {
    std::array<char, 8> text{};
    // Clamping keeps each channel to two hex digits, so "#" plus six digits and the terminator fit
    // the eight-character buffer.
    auto byte = [](int v) { return static_cast<unsigned>(std::clamp(v, 0, 255)); };
    std::snprintf(text.data(), text.size(), "#%02x%02x%02x", byte(colour.r), byte(colour.g),
                  byte(colour.b));
    return text.data();
}

} // namespace chartkit
