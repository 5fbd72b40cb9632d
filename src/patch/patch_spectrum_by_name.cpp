/*
 * Gives a patch its spectrum from a pattern-named data block and derives the colour spaces its row
 * left out, one patch at a time or in batches. Adopt copies the values onto the patch's grid and
 * its beyond-grid list and keeps only the pattern's form and digits instead of a name map. PlanFor
 * builds one ResamplePlan from the pattern's wavelengths for the whole block. SetMissingColorSpace
 * uses that plan for adopted patches off the engine's grid, falls back to FromPatchSpectrum
 * otherwise, and hands the result to DeriveMissing. PatchDerivationBatch queues only the patches
 * that ResampledByPlan selects and resamples them together through ApplyEach.
 */
#include "patch/patch_spectrum_by_name.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "patch/engine_spectrum.h"

void PatchSpectrumByName::Adopt(CColorPatch& patch, const spectral_name_pattern::Pattern& pattern,
                                const double* values, bool namesOnEngineGrid) {
    // A pattern with no form or no names leaves the patch untouched, m_bSpectral included.
    if (pattern.form == spectral_name_pattern::Form::None || pattern.count < 1) {
        return;
    }
    // Values past the grid's capacity are kept rather than dropped. If the grid held 36 values, a
    // pattern of 41 names would put values[0..35] on the grid and values[36..40] into
    // m_spectralBeyondGrid.
    const int kept = std::min(pattern.count, spectral_name_pattern::kGridCapacity);
    SpectralDataStruct grid;
    bool usable = true;
    for (int i = 0; i < kept; ++i) {
        grid.values[i] = values[i];
        // Only the grid's values are checked, and a single unusable one keeps the patch off the
        // direct engine path.
        usable = usable && engine_spectrum::IsUsableValue(values[i]);
    }
    grid.startNm = pattern.startNm;
    grid.stepNm = kept > 1 ? pattern.stepNm : 0;
    grid.count = kept;
    patch.m_spectralData.clear();
    patch.m_spectralBeyondGrid.Assign(values + kept, values + pattern.count);
    patch.m_spectral = grid;
    patch.m_bSpectral = true;
    // FromPatchSpectrum copies the grid to the engine as it is only when nothing spilled beyond
    // it, the names lie on the engine's grid and every value is usable.
    patch.m_bSpectralOnEngineGrid = kept == pattern.count && namesOnEngineGrid && usable;
    patch.m_spectralNameForm = static_cast<std::uint8_t>(pattern.form);
    patch.m_spectralNameDigits = pattern.digits;
}

engine_spectrum::ResamplePlan
PatchSpectrumByName::PlanFor(const spectral_name_pattern::Pattern& pattern) {
    // A negative count gives an empty list, and a plan with fewer than two wavelengths makes Apply
    // fail.
    std::vector<int> wavelengths(static_cast<std::size_t>(std::max(pattern.count, 0)));
    for (std::size_t i = 0; i < wavelengths.size(); ++i) {
        // As FromPatchSpectrum places a pattern's values: every name's
        // wavelength fits an int, so no step overflows.
        wavelengths[i] = pattern.startNm + pattern.stepNm * static_cast<int>(i);
    }
    return engine_spectrum::ResamplePlan(std::move(wavelengths));
}

bool PatchSpectrumByName::ResampledByPlan(const CColorPatch& patch, std::uint32_t mask) {
    // This is the same test SetMissingColorSpace uses to choose plan.Apply over FromPatchSpectrum.
    return patch.m_bSpectral && (mask & (MISSING_CMYK | MISSING_XYZ | MISSING_DENSITY)) != 0 &&
           !patch.m_bSpectralOnEngineGrid && patch.m_spectralNameForm != 0;
}

void PatchSpectrumByName::SetMissingColorSpace(CColorPatch& patch, std::uint32_t mask,
                                               const engine_spectrum::ResamplePlan& plan,
                                               const double* values) {
    engine_spectrum::EngineSpectrum spectrum;
    bool usable = false;
    if (patch.m_bSpectral && (mask & (MISSING_CMYK | MISSING_XYZ | MISSING_DENSITY)) != 0) {
        // Values on the engine's grid pass as they are; a patch without the
        // pattern's names (none adopted) reads its own spectrum.
        usable = patch.m_bSpectralOnEngineGrid || patch.m_spectralNameForm == 0
                     ? engine_spectrum::FromPatchSpectrum(
                           patch.m_spectralData, patch.m_spectral,
                           patch.m_spectralBeyondGrid.Data(), patch.m_spectralBeyondGrid.Size(),
                           patch.m_bSpectralOnEngineGrid, patch.m_spectralNameForm != 0, spectrum)
                     : plan.Apply(values, spectrum);
    }
    DeriveMissing(patch, mask, usable ? &spectrum : nullptr);
}

PatchDerivationBatch::PatchDerivationBatch(const engine_spectrum::ResamplePlan& plan,
                                           std::size_t valueCount)
    : plan_(plan) {
    // Each slot's buffer is sized once, so Add copies into it without reallocating.
    for (std::vector<double>& values : values_) {
        values.resize(valueCount);
    }
}

void PatchDerivationBatch::Add(CColorPatch& patch, std::uint32_t mask, const double* values) {
    // Only a spectrum that the plan resamples waits for others.
    if (!PatchSpectrumByName::ResampledByPlan(patch, mask)) {
        // This patch is derived at once, so it can be finished before patches that were queued
        // earlier.
        PatchSpectrumByName::SetMissingColorSpace(patch, mask, plan_, values);
        return;
    }
    // Exactly valueCount doubles are read from `values`. Because they are copied, the caller may
    // reuse its buffer right away.
    std::copy(values, values + values_[pending_].size(), values_[pending_].begin());
    patches_[pending_] = &patch;
    masks_[pending_] = mask;
    // A full batch is derived at once. A partial one waits, so the caller must call Flush after
    // the last Add and keep every queued patch alive until then.
    if (++pending_ == kBatch) {
        Flush();
    }
}

void PatchDerivationBatch::Flush() {
    // Only the first pending_ slots are filled, and ApplyEach reads no further than that count.
    std::array<const double*, kBatch> values{};
    for (std::size_t b = 0; b < pending_; ++b) {
        values[b] = values_[b].data();
    }
    std::array<engine_spectrum::EngineSpectrum, kBatch> spectra;
    std::array<bool, kBatch> usable{};
    plan_.ApplyEach(values.data(), pending_, spectra.data(), usable.data());
    for (std::size_t b = 0; b < pending_; ++b) {
        // A spectrum the plan could not resample reaches DeriveMissing as nullptr, so that patch
        // gets no XYZ, densities or spectral CMYK.
        PatchSpectrumByName::DeriveMissing(*patches_[b], masks_[b],
                                           usable[b] ? &spectra[b] : nullptr);
    }
    // The reset lets the slots be reused, and a later Flush with nothing pending does nothing.
    pending_ = 0;
}
