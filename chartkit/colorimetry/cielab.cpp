// CIE 1976 L*a*b*: the cube-root compression of XYZ relative to a white, with a
// straight line near black that meets the cube root at t = epsilon.
#include "chartkit/colorimetry/cielab.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace chartkit {
namespace {

constexpr double kEpsilon = 216.0 / 24389.0;
constexpr double kKappa = 24389.0 / 27.0;

double Compress(double t) {
    return t > kEpsilon ? std::cbrt(t) : (kKappa * t + 16.0) / 116.0;
}

// The inverse of Compress. f > 6/29 is t > epsilon: (6/29)^3 = 216/24389.
double Expand(double f) {
    return f > 6.0 / 29.0 ? f * f * f : (116.0 * f - 16.0) / kKappa;
}

// `convert` applied to each row of three values of `in`, into `out`.
template <typename Convert>
void EachRow(const double* in, std::size_t rows, double* out, Convert convert) {
    for (std::size_t row = 0; row < rows; ++row) {
        const std::array<double, 3> value = convert(in[3 * row], in[3 * row + 1], in[3 * row + 2]);
        std::copy(value.begin(), value.end(), out + 3 * row);
    }
}

} // namespace

Lab XyzToLab(const Xyz& xyz, const Xyz& white) {
    const double fx = Compress(xyz.x / white.x);
    const double fy = Compress(xyz.y / white.y);
    const double fz = Compress(xyz.z / white.z);
    return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

Xyz LabToXyz(const Lab& lab, const Xyz& white) {
    const double fy = (lab.l + 16.0) / 116.0;
    const double fx = fy + lab.a / 500.0;
    const double fz = fy - lab.b / 200.0;
    return {Expand(fx) * white.x, Expand(fy) * white.y, Expand(fz) * white.z};
}

void XyzToLab(const double* xyz, std::size_t rows, const Xyz& white, double* lab) {
    EachRow(xyz, rows, lab, [&white](double x, double y, double z) {
        const Lab value = XyzToLab({x, y, z}, white);
        return std::array<double, 3>{value.l, value.a, value.b};
    });
}

void LabToXyz(const double* lab, std::size_t rows, const Xyz& white, double* xyz) {
    EachRow(lab, rows, xyz, [&white](double l, double a, double b) {
        const Xyz value = LabToXyz({l, a, b}, white);
        return std::array<double, 3>{value.x, value.y, value.z};
    });
}

} // namespace chartkit
