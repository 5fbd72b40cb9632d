// How a spectrum measured at any wavelengths is read at the 5 nm summation
// points: each summation value as a weighted sum of measured values.
//
// - Beyond the measured range the nearest measured value stands in (CIE 15 and
//   ASTM E308 both extend a spectrum that way).
// - Where the measured points around a summation point are 5 nm or more apart
//   (10 nm and 20 nm data, uneven steps), the value is read off the third-order
//   Lagrange polynomial through the four nearest points (the quadratic through
//   the three end points in the first and last interval), the interpolation
//   ASTM E308 prescribes for measured data and from which its 10 and 20 nm
//   weighting tables are derived. It works on uneven steps, is exact at a
//   measured wavelength (5 nm data are used as measured) and touches four points
//   only.
// - Where they are closer than 5 nm (1 nm, 2 nm, 2.5 nm data), the value is the
//   average of the points within 5 nm, each weighted by a triangle of 5 nm
//   half-width and the wavelength span it stands for, so that every measured
//   value counts and none is skipped. Summing such averages at 5 nm is the same
//   as summing at the data's own step with the 5 nm weights interpolated
//   linearly between their tabulated points.
#pragma once

#include <cstddef>
#include <vector>

namespace chartkit {

/// Summation point `summation` (0..80, at 380 + 5 j nm) takes `coefficient`
/// times measured point `measured`.
struct SummationTap {
    std::size_t summation;
    std::size_t measured;
    double coefficient;
};

/// The taps of every summation point for measured wavelengths `nm`, which must
/// be ascending, distinct and at least two. The coefficients of each summation
/// point add up to 1, so a constant spectrum gives that constant everywhere.
std::vector<SummationTap> SummationTaps(const std::vector<double>& nm);

} // namespace chartkit
