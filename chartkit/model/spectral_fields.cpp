/*
 * Reads the decimal wavelength that follows a lead-in of a spectral field name.
 */
#include "chartkit/model/spectral_fields.h"

namespace chartkit {

std::optional<double> FieldWavelength(const std::string& field) {
    // SPECTRAL_NM_ must come before SPECTRAL_, whose match in SPECTRAL_NM_380 would leave NM_380
    // and no digit. The first lead-in found decides, even when no digit follows it.
    for (const char* marker : {"SPECTRAL_NM_", "SPECTRAL_", "NM"}) {
        const std::size_t at = field.find(marker);
        if (at == std::string::npos) {
            continue;
        }
        std::size_t i = at + std::char_traits<char>::length(marker);
        const std::size_t first = i;
        double nm = 0.0;
        // Digits are read up to the first non-digit, so SPECTRAL_380_5 gives 380.
        for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i) {
            nm = nm * 10.0 + (field[i] - '0');
        }
        if (i == first) {
            return std::nullopt;
        }
        return nm;
    }
    return std::nullopt;
}

} // namespace chartkit
