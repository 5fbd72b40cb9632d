// Wavelengths named by spectral field names ("SPECTRAL_NM_380",
// "SPECTRAL_380", "NM380"), for colour computed from a chart's spectra.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace chartkit {

/// The wavelength in nm a spectral field name gives: the digits after the
/// first of its lead-ins "SPECTRAL_NM_", "SPECTRAL_" and "NM"; none when no
/// digit follows.
std::optional<double> FieldWavelength(const std::string& field);

} // namespace chartkit
