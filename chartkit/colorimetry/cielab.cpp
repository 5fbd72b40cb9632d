// CIE 1976 L*a*b*: the cube-root compression of XYZ relative to a white, with a
// straight line near black that meets the cube root at t = epsilon.
#include "chartkit/colorimetry/cielab.h"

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
    for (std::size_t row = 0; row < rows; ++row) {
        const Lab value = XyzToLab({xyz[3 * row], xyz[3 * row + 1], xyz[3 * row + 2]}, white);
        lab[3 * row] = value.l;
        lab[3 * row + 1] = value.a;
        lab[3 * row + 2] = value.b;
    }
}

void LabToXyz(const double* lab, std::size_t rows, const Xyz& white, double* xyz) {
    for (std::size_t row = 0; row < rows; ++row) {
        const Xyz value = LabToXyz({lab[3 * row], lab[3 * row + 1], lab[3 * row + 2]}, white);
        xyz[3 * row] = value.x;
        xyz[3 * row + 1] = value.y;
        xyz[3 * row + 2] = value.z;
    }
}

} // namespace chartkit
