// The chart reader's way of giving a patch its spectrum when the data block's
// spectral field names follow one pattern: the values go straight onto the
// patch's grid and the names are kept as the pattern, so that no patch holds a
// map of names and values. GetSpectralData builds the same map on request.
#pragma once

#include "patch/spectral_name_pattern.h"
#include "redavudeva/color_patch.h"

struct PatchSpectrumByName {
    /// Gives `patch` (built without a spectrum) the `pattern.count` values in
    /// name order, as the map constructor would from the pattern's names with
    /// these values: those the grid holds go there only, any beyond it into the
    /// map with their names. `namesOnEngineGrid` is
    /// spectral_name_pattern::NamesOnEngineGrid of the pattern, worked out once
    /// per data block.
    static void Adopt(CColorPatch& patch, const spectral_name_pattern::Pattern& pattern,
                      const double* values, bool namesOnEngineGrid);
};
