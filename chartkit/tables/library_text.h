// What the library is told about a table whose fields or spectra it would
// otherwise not read, or read on the wrong scale: the name it reads each of
// Argyll's spectral fields (SPEC_380 ...) under, in its own spelling
// (SPECTRAL_NM_380), and each field that differs from another only in case
// under a name of its own; and the scale of the spectral values when they are
// not reflectance factors (SPECTRAL_NORM "100", Argyll's percent, or values
// only percent can give).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "chartkit/tables/chart_lines.h"
#include "chartkit/tables/table_text.h"

namespace chartkit {

/// The library's name for an Argyll spectral field: "SPEC_380" (any case)
/// gives "SPECTRAL_NM_380"; nothing for any other name, nor for one whose
/// number is more than digits alone or longer than nine digits.
std::optional<std::string> LibrarySpectralName(std::string_view field);

/// Whether any data-format field is an Argyll spectral field.
bool HasArgyllSpectra(const TableText& text);

/// The wavelengths of the Argyll spectral fields, in their order, as the
/// header's SPECTRAL_START_NM, SPECTRAL_END_NM and SPECTRAL_BANDS give them,
/// when it states all three, the bands match the fields and fall on whole
/// nanometres. Some writers put the wavelength in thousandths into the name
/// (SPEC_300000 for 300 nm); the keywords say what it is.
std::optional<std::vector<long>> StatedWavelengths(const TableText& text);

/// The name the library reads each data-format field under, in order: the
/// field itself, or for an Argyll spectral field its SPECTRAL_NM_ name at the
/// stated wavelength (StatedWavelengths) or at the name's own number. A field
/// keeps its own name where the new one is taken already: by a field the
/// library reads as spectral in its own right, or by an earlier renamed one.
std::vector<std::string> LibraryFieldNames(const TableText& text);

/// What a reader should be told about the Argyll spectral fields: each one
/// left out because its name is taken (LibraryFieldNames), and the names
/// disagreeing with the header's wavelengths (neither nanometres nor
/// thousandths of them), in which case the header's are taken.
std::vector<std::string> SpectralNameNotes(const TableText& text);

/// The header's SPECTRAL_NORM (the value spectral data are divided by to give
/// factors, as Argyll writes it) when it is stated as a positive number.
std::optional<double> StatedSpectralNorm(const TableText& text);

/// Whether the SPEC_ values of a table identified so are percent by its
/// format's rule, whatever the values: Argyll's target and measurement files
/// (CTI1, CTI2, CTI3) hold spectra in percent where no SPECTRAL_NORM says
/// otherwise, so a dark wedge whose values all stay below 2 is still percent.
bool SpectraInPercentByFormat(const std::string& identification);

/// The largest reflectance factor a measured spectrum can hold (fluorescent
/// whitening lifts paper above 1, not above 2): spectral values beyond it can
/// only be percent.
constexpr double kLargestFactor = 2.0;
/// The largest percent a measured reflectance reaches, fluorescence included:
/// values beyond it are neither factors nor percent (a broken cell, 1e39) and
/// decide nothing.
constexpr double kLargestPercent = 200.0;

/// Whether the library reads a field (by the name it is handed) as spectral.
bool IsLibrarySpectralField(const std::string& field);

/// Whether a data-format field differs from an earlier one only in case, as
/// Argyll's light inks CMYKcm_c and CMYKcm_m do from CMYKcm_C and CMYKcm_M.
/// The library compares names in upper case; ReaderFieldNames hands it such
/// a field under a name of its own ("CMYKCM_C_CASE2"), which it reads as no
/// colour value.
bool HasCaseOnlyRepeats(const ChartLines& lines, const TableText& text);

/// LibraryFieldNames with each field that repeats an earlier one only in case
/// under a name of its own, as the reader is told them (TableReadOptions).
std::vector<std::string> ReaderFieldNames(const ChartLines& lines, const TableText& text);

} // namespace chartkit
