// The engine's density filters: the red, green and blue filter of its one
// density option as base-10 logarithms of their spectral weights (an entry e
// weighs 10 to the power e, so 0 weighs 1), on 10 nm points.
//
// Where the numbers come from: they are filter set 0 of the library's density
// filter tables (src/patch/colorimetry_tables.h), copied unchanged, so that
// the engine's densities agree with the density-based CMYK of the library's
// patches while the engine builds on its own. tests/engine checks the two
// copies against each other. The visual density needs no table of its own: it
// weighs by the CIE 1931 y-bar of d50_cie1931_table.h.
#pragma once

#include <array>
#include <cstddef>

namespace huekit {

/// One filter: its first wavelength and its entries in 10 nm steps from
/// there; every wavelength outside them has the entry 0.
struct LogFilter {
    int firstNm;
    std::size_t count;
    std::array<double, 14> entries;
};

/// The red, green and blue filter, 380 nm to 730 nm at most.
inline constexpr std::array<LogFilter, 3> kDensityFilters = {{
    {600,
     14,
     {2.568, 4.638, 5, 4.871, 4.604, 4.286, 3.9, 3.551, 3.165, 2.776, 2.383, 1.97, 1.551, 1.141}},
    {510, 9, {3.822, 4.782, 5, 4.906, 4.644, 4.221, 3.609, 2.766, 1.579}},
    {420, 9, {3.602, 4.819, 5, 4.912, 4.62, 4.04, 2.989, 1.566, 0.165}},
}};

/// The last wavelength the filters and the visual weights cover; beyond it a
/// filter's entry is 0 (weight 1) and the visual weight 0.
inline constexpr int kDensityTablesEndNm = 730;

/// The entry of `filter` at `nm` (a 10 nm point), 0 outside its range.
constexpr double FilterEntry(const LogFilter& filter, int nm) {
    const int offset = nm - filter.firstNm;
    if (offset < 0 || offset % 10 != 0 || static_cast<std::size_t>(offset / 10) >= filter.count) {
        return 0.0;
    }
    return filter.entries[static_cast<std::size_t>(offset / 10)];
}

} // namespace huekit
