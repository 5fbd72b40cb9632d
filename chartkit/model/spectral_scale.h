// What a chart's spectra look like before anything is derived from them:
// whether they are reflectance factors (a measured reflectance factor stays
// below kLargestFactor, chartkit/tables/library_text.h, so larger values up
// to kLargestPercent can only be percent; values beyond that are neither, a
// broken cell or 1e39, and decide nothing), and which patches may hold a
// spectral cell of text (the library reads text as 0, a whole number).
#pragma once

#include <cstddef>
#include <map>
#include <vector>

#include <string>

#include <redavudeva/redavudeva.h>

#include "chartkit/tables/table_text.h"

namespace chartkit {

/// The largest percent a measured reflectance reaches, fluorescence included.
constexpr double kLargestPercent = 200.0;

struct SpectralScan {
    /// The largest spectral value of any patch that is at most kLargestPercent; 0 when none.
    double largest = 0.0;
    /// Patches (0-based) whose spectrum holds a whole number or a non-finite
    /// value, or that the grid form cannot show: the ones whose cells to look at.
    std::vector<std::size_t> suspectRows;
};

/// Whether a table's spectra may be percent read without saying so: never
/// when the header states SPECTRAL_NORM (that scale alone counts), only for
/// reflectance or transmittance data. MEAS_TYPE decides where it is stated
/// (REFLECTIVE, TRANSMISSIVE); a display's table (DEVICE_CLASS "DISPLAY") and
/// spectral power, colour-matching-function or display-sample files
/// (identified SPECT, CMF, CCSS) hold no factors; other tables do.
bool MayHoldPercent(const std::string& identification, const TableText& text);

/// One walk over the patches' spectra, each one whole.
SpectralScan ScanSpectra(const std::map<int, CColorPatch>& patches);

} // namespace chartkit
