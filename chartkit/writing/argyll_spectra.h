// Spectra written in Argyll's own naming: SPEC_nnn fields holding percent,
// laid out by SPECTRAL_BANDS, SPECTRAL_START_NM, SPECTRAL_END_NM and
// SPECTRAL_NORM as ArgyllCMS writes them, so that its tools (spec2cie,
// colverify, colprof) read the spectra of a file written from an Argyll
// input. A chart in the CGATS naming (SPECTRAL_NM_380 ...) keeps that.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "it8/write/data_cells.h"

namespace chartkit {

struct ArgyllSpectralLayout {
    /// SPEC_nnn for each spectral name, values times 100.
    it8::SpectralColumns columns;
    /// The layout keywords with their values as written ("36", "380.000000").
    std::vector<std::pair<std::string, std::string>> keywords;
    /// "SPEC_380 ... SPEC_730 in percent".
    std::string description;
};

/// The Argyll naming of the spectra the library holds under `names`
/// (SPECTRAL_NM_380 ..., in the order a writer writes them). Nothing when a
/// wavelength is no whole number of nanometres, or the wavelengths are not
/// evenly spaced, which the layout keywords cannot describe: `why` then says
/// which.
std::optional<ArgyllSpectralLayout> ArgyllLayout(const std::vector<std::string>& names,
                                                 std::string& why);

} // namespace chartkit
