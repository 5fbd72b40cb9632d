#include "chartkit/model/spectral_scale.h"

#include <algorithm>
#include <cmath>

namespace chartkit {

double LargestSpectralValue(const std::map<int, CColorPatch>& patches) {
    double largest = 0.0;
    const auto take = [&largest](double value) {
        if (std::isfinite(value) && value <= kLargestPercent) {
            largest = std::max(largest, value);
        }
    };
    for (const auto& entry : patches) {
        const CColorPatch& patch = entry.second;
        if (!patch.IsSpectralPresent()) {
            continue;
        }
        // The grid form holds a regular spectrum of up to 50 values without
        // copying a map; longer or irregular spectra leave it empty.
        const SpectralDataStruct grid = patch.GetSpectralDataStruct();
        if (grid.count > 0) {
            std::for_each(grid.values, grid.values + grid.count, take);
            continue;
        }
        for (const auto& value : patch.GetSpectralData()) {
            take(value.second);
        }
    }
    return largest;
}

} // namespace chartkit
