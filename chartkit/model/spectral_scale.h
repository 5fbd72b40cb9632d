// Whether a chart's spectra are reflectance factors: a measured reflectance
// factor stays below kLargestFactor (chartkit/tables/library_text.h), so
// larger values up to kLargestPercent can only be percent. Values beyond that
// are neither (a broken cell, 1e39) and decide nothing.
#pragma once

#include <map>

#include <redavudeva/redavudeva.h>

namespace chartkit {

/// The largest percent a measured reflectance reaches, fluorescence included.
constexpr double kLargestPercent = 200.0;

/// The largest spectral value of any patch that is at most kLargestPercent;
/// 0 when none has one.
double LargestSpectralValue(const std::map<int, CColorPatch>& patches);

} // namespace chartkit
