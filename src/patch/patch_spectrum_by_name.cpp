#include "patch/patch_spectrum_by_name.h"

#include <cstddef>

#include "patch/engine_spectrum.h"

void PatchSpectrumByName::Adopt(CColorPatch& patch, const spectral_name_pattern::Pattern& pattern,
                                const double* values, bool namesOnEngineGrid) {
    if (pattern.form == spectral_name_pattern::Form::None || pattern.count < 1 ||
        pattern.count > spectral_name_pattern::kMaxCount) {
        return;
    }
    SpectralDataStruct grid;
    bool usable = true;
    for (int i = 0; i < pattern.count; ++i) {
        grid.values[i] = values[i];
        usable = usable && engine_spectrum::IsUsableValue(values[i]);
    }
    grid.startNm = pattern.startNm;
    grid.stepNm = pattern.stepNm;
    grid.count = pattern.count;
    patch.m_spectralData.clear();
    patch.m_spectral = grid;
    patch.m_bSpectral = true;
    patch.m_bSpectralOnEngineGrid = namesOnEngineGrid && usable;
    patch.m_spectralNameForm = static_cast<std::uint8_t>(pattern.form);
    patch.m_spectralNameDigits = pattern.digits;
}
