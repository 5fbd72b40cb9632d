// A patch's spectrum as a line of a spectra plot.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "chartkit/model/chart_model.h"
#include "chartkit/pictures/spectra_plot.h"

namespace chartkit {

/// Patch `index` (0-based) of `chart` as a line named `label` in `colour`;
/// none when the patch carries no spectrum on a regular wavelength step.
std::optional<SpectrumLine> PatchSpectrum(const Chart& chart, std::size_t index,
                                          const std::string& label, const Rgb8& colour);

} // namespace chartkit
