// The chart reader's way of giving a patch its spectrum when the data block's
// spectral field names follow one pattern: the values go straight onto the
// patch's grid and the names are kept as the pattern, so that no patch holds a
// map of names and values. GetSpectralData builds the same map on request.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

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

    /// Whether SetMissingColorSpace brings the patch's spectrum to the engine
    /// with the plan: it is needed, adopted, and not on the engine's grid.
    static bool ResampledByPlan(const CColorPatch& patch, std::uint32_t mask);

    /// What SetMissingColorSpace derives, given the patch's spectrum on the
    /// engine's grid (nullptr when it cannot give colour or is not needed).
    static void DeriveMissing(CColorPatch& patch, std::uint32_t mask,
                              const engine_spectrum::EngineSpectrum* spectrum);
};

/// PatchSpectrumByName::SetMissingColorSpace for the patches of one data block,
/// those whose spectra the plan resamples taken a few at a time
/// (ResamplePlan::ApplyEach), with the same results. A patch added stays in
/// its place, unread by others, until Flush derives it.
class PatchDerivationBatch {
public:
    /// `plan` (outliving this) reads `valueCount` values per patch.
    PatchDerivationBatch(const engine_spectrum::ResamplePlan& plan, std::size_t valueCount);

    /// PatchSpectrumByName::SetMissingColorSpace(patch, mask, plan, values),
    /// now or by Flush; the values are copied.
    void Add(CColorPatch& patch, std::uint32_t mask, const double* values);

    /// Derives every patch added since the last Flush.
    void Flush();

private:
    static constexpr std::size_t kBatch = engine_spectrum::ResamplePlan::kBatch;

    const engine_spectrum::ResamplePlan& plan_;
    std::size_t pending_ = 0;
    std::array<CColorPatch*, kBatch> patches_{};
    std::array<std::uint32_t, kBatch> masks_{};
    std::array<std::vector<double>, kBatch> values_;
};
