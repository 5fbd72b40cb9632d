// A chart's spectral columns in wavelength order: which of the library's
// spectral values each one is, at what wavelength, and the field the file
// names it by (Argyll's SPEC_380 is the library's SPECTRAL_NM_380).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "chartkit/model/chart_model.h"

namespace chartkit {

struct SpectralColumn {
    double nm = 0.0;          ///< the wavelength; NaN when the field names none
    std::size_t position = 0; ///< among Chart::SpectralFields() (the library's name order)
    std::string field;        ///< the data-format field as the file spells it
};

/// The chart's spectral columns by ascending wavelength, those whose field
/// names no wavelength last (in name order). Empty when no patch has a spectrum.
std::vector<SpectralColumn> SpectralColumns(const Chart& chart);

} // namespace chartkit
