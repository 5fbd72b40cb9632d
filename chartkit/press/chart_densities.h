// Status densities of a read chart's patches from their spectra, and its
// paper: the patch a user names, or the patches whose device values are all 0.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "chartkit/difference/patch_groups.h"
#include "chartkit/model/chart_model.h"
#include "chartkit/press/spectral_densities.h"

namespace chartkit {

/// Densities of every patch of `chart` through `status`, NaN throughout for a
/// patch without a spectrum. ChartError when the chart holds no spectra or
/// its wavelengths give none (its own densities, D_RED ..., are of a filter
/// the file need not state, so they are not taken).
std::vector<Densities> DensitiesOf(const Chart& chart, DensityStatus status);

/// Densities of spectra held row after row (`rows` x wavelengths.size()
/// values); std::invalid_argument when the wavelengths give none.
std::vector<Densities> DensitiesOfSpectra(const std::vector<double>& wavelengths,
                                          const double* spectra, std::size_t rows,
                                          DensityStatus status);

/// The paper patches of a chart: with `named` given, the one patch whose
/// SAMPLE_ID is that (as pairing reads ids: "0001" is "1"), or whose sample
/// number it is when there are no ids, and ChartError when none is;
/// otherwise every patch whose device values are all 0 (within `tolerance`),
/// none when there are none.
std::vector<std::size_t> PaperPatches(const DeviceValues& device,
                                      const std::vector<std::string>& sampleIds,
                                      const std::string& named, double tolerance = 0.5);
std::vector<std::size_t> PaperPatches(const Chart& chart, const std::string& named,
                                      double tolerance = 0.5);

/// Every patch's densities less the mean densities of `paper`; ChartError
/// naming `chartName` when `paper` is empty or its densities are not finite.
std::vector<Densities> DensitiesMinusPaper(const std::vector<Densities>& densities,
                                           const std::vector<std::size_t>& paper,
                                           const std::string& chartName);

} // namespace chartkit
