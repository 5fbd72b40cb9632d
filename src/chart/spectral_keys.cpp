// The chart's spectra and the wavelength grid their field names describe.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "chart/spectral_field_name.h"
#include "patch/text_number.h"
#include "redavudeva/swatchlog_base.h"

std::vector<std::map<std::string, double>> CSwatchlogBase::GetSpectralDataList() {
    std::vector<std::map<std::string, double>> list;
    if (!hasSpectral) {
        return list;
    }
    list.reserve(patches.size());
    for (const auto& entry : patches) {
        list.push_back(entry.second.GetSpectralData());
    }
    return list;
}

SpectralRangeStruct CSwatchlogBase::GetSpectralRange() {
    if (!hasSpectral || patches.empty()) {
        return SpectralRangeStruct{};
    }
    return AnalyseSpectralKeys(patches.begin()->second.GetSpectralData());
}

// Start from the shortest wavelength the field names give, end from the longest,
// count from the number of fields: the names lie in byte order, which is not
// wavelength order once wavelengths differ in their number of digits ("1000"
// comes before "380"). Names without a lead-in are passed over; a name whose
// wavelength text does not start with a number raises the conversion's
// exception.
SpectralRangeStruct
CSwatchlogBase::AnalyseSpectralKeys(const std::map<std::string, double>& spectral) {
    SpectralRangeStruct range;
    bool any = false;
    int least = 0;
    int greatest = 0;
    for (const auto& entry : spectral) {
        const auto text = spectral_field_name::WavelengthText(entry.first);
        if (!text) {
            continue;
        }
        const int nm = text_number::ParseLongStrict(*text);
        least = any ? std::min(least, nm) : nm;
        greatest = any ? std::max(greatest, nm) : nm;
        any = true;
    }
    if (!any) {
        return range;
    }
    range.startNm = least;
    range.count =
        static_cast<int>(std::min<std::size_t>(spectral.size(), std::numeric_limits<int>::max()));
    // One field gives no step. The difference is taken in 64 bits so that
    // extreme wavelengths cannot overflow.
    if (range.count > 1) {
        const std::int64_t step =
            (std::int64_t{greatest} - least) / (std::int64_t{range.count} - 1);
        range.stepNm = static_cast<int>(std::clamp<std::int64_t>(
            step, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    }
    return range;
}
