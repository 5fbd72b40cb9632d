#include "chartkit/model/spectral_scale.h"

#include <algorithm>
#include <cmath>

namespace chartkit {

SpectralScan ScanSpectra(const std::map<int, CColorPatch>& patches) {
    SpectralScan scan;
    std::size_t row = 0;
    for (auto at = patches.begin(); at != patches.end(); ++at, ++row) {
        const CColorPatch& patch = at->second;
        if (!patch.IsSpectralPresent()) {
            continue;
        }
        // The grid form holds a regular spectrum of up to 50 values without
        // copying a map; longer or irregular spectra leave it empty.
        const SpectralDataStruct grid = patch.GetSpectralDataStruct();
        bool suspect = grid.count <= 0;
        const auto take = [&scan, &suspect](double value) {
            if (!std::isfinite(value) || value == std::floor(value)) {
                suspect = true;
            }
            if (std::isfinite(value) && value <= kLargestPercent) {
                scan.largest = std::max(scan.largest, value);
            }
        };
        if (grid.count > 0) {
            std::for_each(grid.values, grid.values + grid.count, take);
        } else {
            for (const auto& value : patch.GetSpectralData()) {
                take(value.second);
            }
        }
        if (suspect) {
            scan.suspectRows.push_back(row);
        }
    }
    return scan;
}

} // namespace chartkit
