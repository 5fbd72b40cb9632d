// The chart reader's way of giving a patch its spectrum when the data block's
// spectral field names follow one pattern: the values go straight onto the
// patch's grid and the names are kept as the pattern, so that no patch holds a
// map of names and values. GetSpectralData builds the same map on request.
#pragma once

#include <cstdint>

#include "patch/engine_spectrum.h"
#include "patch/spectral_name_pattern.h"
#include "redavudeva/color_patch.h"

struct PatchSpectrumByName {
    /// Gives `patch` (built without a spectrum) the `pattern.count` values in
    /// name order, as the map constructor would from the pattern's names with
    /// these values: those the grid holds go there only, any beyond it into the
    /// patch's list of values beyond the grid. `namesOnEngineGrid` is
    /// spectral_name_pattern::NamesOnEngineGrid of the pattern, worked out once
    /// per data block.
    static void Adopt(CColorPatch& patch, const spectral_name_pattern::Pattern& pattern,
                      const double* values, bool namesOnEngineGrid);

    /// The resampling plan of the pattern's wavelengths, in name order: worked
    /// out once per data block for SetMissingColorSpace.
    static engine_spectrum::ResamplePlan PlanFor(const spectral_name_pattern::Pattern& pattern);

    /// patch.SetMissingColorSpace(mask), bit for bit, for a patch that Adopt
    /// gave `values` with the pattern that `plan` (PlanFor) was made for: a
    /// spectrum off the engine's grid is brought there by the plan, from the
    /// values as they came, rather than from the patch's grid and map.
    static void SetMissingColorSpace(CColorPatch& patch, std::uint32_t mask,
                                     const engine_spectrum::ResamplePlan& plan,
                                     const double* values);

    /// What SetMissingColorSpace derives, given the patch's spectrum on the
    /// engine's grid (nullptr when it cannot give colour or is not needed).
    static void DeriveMissing(CColorPatch& patch, std::uint32_t mask,
                              const engine_spectrum::EngineSpectrum* spectrum);
};
