#include "patch/patch_spectrum_by_name.h"

#include <algorithm>
#include <cstddef>

#include "patch/engine_spectrum.h"

void PatchSpectrumByName::Adopt(CColorPatch& patch, const spectral_name_pattern::Pattern& pattern,
                                const double* values, bool namesOnEngineGrid) {
    if (pattern.form == spectral_name_pattern::Form::None || pattern.count < 1) {
        return;
    }
    const int kept = std::min(pattern.count, spectral_name_pattern::kGridCapacity);
    SpectralDataStruct grid;
    bool usable = true;
    for (int i = 0; i < kept; ++i) {
        grid.values[i] = values[i];
        usable = usable && engine_spectrum::IsUsableValue(values[i]);
    }
    grid.startNm = pattern.startNm;
    grid.stepNm = kept > 1 ? pattern.stepNm : 0;
    grid.count = kept;
    patch.m_spectralData.clear();
    for (int i = kept; i < pattern.count; ++i) {
        patch.m_spectralData.emplace_hint(patch.m_spectralData.end(),
                                          spectral_name_pattern::NameAt(pattern, i), values[i]);
    }
    patch.m_spectral = grid;
    patch.m_bSpectral = true;
    patch.m_bSpectralOnEngineGrid = kept == pattern.count && namesOnEngineGrid && usable;
    patch.m_spectralNameForm = static_cast<std::uint8_t>(pattern.form);
    patch.m_spectralNameDigits = pattern.digits;
}
