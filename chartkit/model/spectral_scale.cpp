#include "chartkit/model/spectral_scale.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "chartkit/tables/chart_lines.h"
#include "chartkit/tables/library_text.h"

namespace chartkit {
namespace {

std::string HeaderWord(const TableText& text, const std::string& key) {
    std::string word;
    for (const HeaderLine& line : text.header) {
        if (UpperAscii(line.key) == key) {
            word = UpperAscii(Unquoted(TokenAt(line.value, 0)));
        }
    }
    return word;
}

} // namespace

bool MayHoldPercent(const std::string& identification, const TableText& text) {
    if (StatedSpectralNorm(text)) {
        return false; // the header says what scale the values are on
    }
    const std::string measured = HeaderWord(text, "MEAS_TYPE");
    if (!measured.empty()) {
        return measured == "REFLECTIVE" || measured == "TRANSMISSIVE";
    }
    if (HeaderWord(text, "DEVICE_CLASS") == "DISPLAY") {
        return false; // a display's emission
    }
    const std::string kind = UpperAscii(identification);
    return kind != "SPECT" && kind != "CMF" && kind != "CCSS";
}

SpectralScan ScanSpectra(const std::map<int, CColorPatch>& patches) {
    SpectralScan scan;
    std::size_t row = 0;
    for (auto at = patches.begin(); at != patches.end(); ++at, ++row) {
        const CColorPatch& patch = at->second;
        if (!patch.IsSpectralPresent()) {
            continue;
        }
        // The grid form holds a regular spectrum without copying a map, but
        // only its first 50 values: a full grid may stand for a longer
        // spectrum, and irregular spectra leave it empty; both are read whole.
        const SpectralDataStruct grid = patch.GetSpectralDataStruct();
        const bool wholeGrid =
            grid.count > 0 && static_cast<std::size_t>(grid.count) < std::size(grid.values);
        bool suspect = grid.count <= 0;
        const auto take = [&scan, &suspect](double value) {
            if (!std::isfinite(value) || value == std::floor(value)) {
                suspect = true;
            }
            if (std::isfinite(value) && value <= kLargestPercent) {
                scan.largest = std::max(scan.largest, value);
            }
        };
        if (wholeGrid) {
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
