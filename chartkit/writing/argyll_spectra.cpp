/*
 * Decides whether spectral field names fit Argyll's layout and, if they do, builds the SPEC_
 * column names, the percent scale and the four layout keywords. The wavelengths must be whole
 * nanometres, at least two, distinct and evenly spaced, because the keywords give only a start, an
 * end and a band count.
 */
#include "chartkit/writing/argyll_spectra.h"

#include <algorithm>
#include <cmath>

#include "chartkit/model/spectral_fields.h"
#include "chartkit/text/number_format.h"

namespace chartkit {
namespace {

// Argyll writes the spectral values in percent of the reflectance factor.
constexpr double kPercent = 100.0;
// How far a wavelength may stand from the evenly spaced grid.
constexpr double kGridTolerance = 1e-6;

// Argyll's text of a number it writes with "%f".
std::string ArgyllNumber(double value) {
    // Six decimals inside quotes: 380 becomes "380.000000" with its quotes.
    return "\"" + FormatFixed(value, 6) + "\"";
}

} // namespace

std::optional<ArgyllSpectralLayout> ArgyllLayout(const std::vector<std::string>& names,
                                                 std::string& why) {
    std::vector<long> wavelengths;
    for (const std::string& name : names) {
        const std::optional<double> nm = FieldWavelength(name);
        if (!nm || *nm != std::floor(*nm)) {
            why = "the spectral field " + name + " names no whole number of nanometres";
            return std::nullopt;
        }
        wavelengths.push_back(std::lround(*nm));
    }
    std::vector<long> grid = wavelengths;
    std::sort(grid.begin(), grid.end());
    // After sorting, adjacent_find catches any repeated wavelength.
    if (grid.size() < 2 || std::adjacent_find(grid.begin(), grid.end()) != grid.end()) {
        why = "Argyll's layout needs two spectral bands or more, each at its own wavelength";
        return std::nullopt;
    }
    // The spacing that start, end and count imply: 380 to 730 over 36 bands gives 350 / 35 = 10
    // nm. With 380, 390 and 410 the step is 15, so 390 misses its expected 395 and is reported.
    const double step =
        static_cast<double>(grid.back() - grid.front()) / static_cast<double>(grid.size() - 1);
    for (std::size_t i = 0; i < grid.size(); ++i) {
        const double expected = static_cast<double>(grid.front()) + step * static_cast<double>(i);
        if (std::fabs(static_cast<double>(grid[i]) - expected) > kGridTolerance) {
            why = "the wavelengths are not evenly spaced (" + std::to_string(grid[i]) +
                  " nm), which SPECTRAL_START_NM, SPECTRAL_END_NM and SPECTRAL_BANDS cannot "
                  "describe";
            return std::nullopt;
        }
    }
    ArgyllSpectralLayout layout;
    // Columns keep the order of `names`, while the keywords come from the sorted grid.
    for (const long nm : wavelengths) {
        layout.columns.fields.push_back("SPEC_" + std::to_string(nm));
    }
    layout.columns.scale = kPercent;
    layout.keywords = {
        {"SPECTRAL_BANDS", "\"" + std::to_string(grid.size()) + "\""},
        {"SPECTRAL_START_NM", ArgyllNumber(static_cast<double>(grid.front()))},
        {"SPECTRAL_END_NM", ArgyllNumber(static_cast<double>(grid.back()))},
        {"SPECTRAL_NORM", ArgyllNumber(kPercent)},
    };
    layout.description = "SPEC_" + std::to_string(grid.front()) + " ... SPEC_" +
                         std::to_string(grid.back()) + " in percent";
    return layout;
}

} // namespace chartkit
