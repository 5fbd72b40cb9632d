// CIE 1976 L*a*b* from XYZ and back, against a given white, with the CIE's exact
// constants: epsilon = 216/24389 and kappa = 24389/27. The two are inverse to
// each other to rounding, on either side of the linear part near black.
#pragma once

#include <cstddef>

#include "chartkit/colorimetry/colour_values.h"

namespace chartkit {

/// L*a*b* of `xyz` against `white` (the white's components must be positive;
/// NaN in, NaN out).
Lab XyzToLab(const Xyz& xyz, const Xyz& white);

/// XYZ of `lab` against `white`.
Xyz LabToXyz(const Lab& lab, const Xyz& white);

/// The same for `rows` colours stored as rows of three values (X, Y, Z or L*,
/// a*, b*); `out` may be `in`.
void XyzToLab(const double* xyz, std::size_t rows, const Xyz& white, double* lab);
void LabToXyz(const double* lab, std::size_t rows, const Xyz& white, double* xyz);

} // namespace chartkit
