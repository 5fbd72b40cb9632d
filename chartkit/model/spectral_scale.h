// Whether a chart's spectra may be percent written without saying so: a
// measured reflectance factor stays below kLargestFactor
// (chartkit/tables/library_text.h), so larger values up to kLargestPercent
// can only be percent where the table may hold reflectance or transmittance.
#pragma once

#include <string>

#include "chartkit/tables/table_text.h"

namespace chartkit {

/// Whether a table's spectra may be percent read without saying so: never
/// when the header states SPECTRAL_NORM (that scale alone counts), only for
/// reflectance or transmittance data. MEAS_TYPE decides where it is stated
/// (REFLECTIVE, TRANSMISSIVE); a display's table (DEVICE_CLASS "DISPLAY") and
/// spectral power, colour-matching-function or display-sample files
/// (identified SPECT, CMF, CCSS) hold no factors; other tables do.
bool MayHoldPercent(const std::string& identification, const TableText& text);

} // namespace chartkit
