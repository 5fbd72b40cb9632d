/*
 * Builds the linear spectral products of the four density statuses once, and parses and names
 * statuses. FilterRow turns one of the library's base-10 logarithm filter rows into linear values,
 * and IsoVisual multiplies illuminant A by y-bar on the 10 nm grid. AllProducts gives each status
 * its three filters plus the shared visual row, and ProductsOf keeps them in a local static. The
 * enum's order indexes both the library's filter sets and that array.
 */
#include "chartkit/press/density_status.h"

#include <cmath>
#include <cstring>
#include <string>

#include "chartkit/colorimetry/cie_tables.h"
#include "chartkit/difference/ascii_names.h"
#include "patch/colorimetry_tables.h"

namespace chartkit {
namespace {

constexpr DensityStatus kStatuses[] = {DensityStatus::A, DensityStatus::M, DensityStatus::T,
                                       DensityStatus::E};

// The library's filter sets are logarithms of the products on its 380-730 nm
// grid, 0 outside each filter's range (no product inside a range is 1).
ProductRow FilterRow(std::size_t set, std::size_t filter) {
    ProductRow row{};
    const colorimetry::SpectralRow& entries = colorimetry::kDensityFilterSets[set][filter];
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // A logarithm of 2 becomes a product of 100; positions past the library's grid keep the 0
        // of the value-initialised row.
        row[i] = entries[i] == 0.0 ? 0.0 : std::pow(10.0, entries[i]);
    }
    return row;
}

// V(lambda) times illuminant A, from the 5 nm CIE tables at every other point.
ProductRow IsoVisual() {
    const cie_tables::IlluminantTable* a = nullptr;
    for (const auto& illuminant : cie_tables::kIlluminants) {
        if (std::strcmp(illuminant.name, "A") == 0) {
            a = &illuminant;
        }
    }
    const cie_tables::Row& yBar = cie_tables::kObservers[0].cmf[1];
    ProductRow row{};
    for (std::size_t k = 0; k < row.size(); ++k) {
        // Every other point of the 5 nm table falls on the 10 nm grid: k = 1 reads index 2 (390
        // nm) and k = 40 reads index 80 (780 nm).
        row[k] = a->power[2 * k] * yBar[2 * k];
    }
    return row;
}

std::array<DensityProducts, 4> AllProducts() {
    // Both source grids must match the 380 nm, 10 nm, 41 point products at compile time, or the
    // index arithmetic here would read the wrong wavelengths.
    static_assert(cie_tables::kStartNm == kProductStartNm &&
                  2 * cie_tables::kStepNm == kProductStepNm &&
                  cie_tables::kCount == 2 * kProductCount - 1);
    static_assert(colorimetry::kGridStartNm == kProductStartNm &&
                  colorimetry::kGridStepNm == kProductStepNm &&
                  colorimetry::kGridCount <= kProductCount);
    std::array<DensityProducts, 4> all{};
    const ProductRow visual = IsoVisual();
    for (std::size_t set = 0; set < all.size(); ++set) {
        for (std::size_t filter = 0; filter < 3; ++filter) {
            all[set].rows[filter] = FilterRow(set, filter);
        }
        all[set].rows[3] = visual;
    }
    return all;
}

} // namespace

const DensityProducts& ProductsOf(DensityStatus status) {
    // Immutable once built; the initialisation of a local static is thread-safe.
    static const std::array<DensityProducts, 4> all = AllProducts();
    return all[static_cast<std::size_t>(status)];
}

std::optional<DensityStatus> ParseStatus(std::string_view text) {
    std::string word = AsciiLower(text);
    if (word.rfind("status", 0) == 0) {
        // Drops "status" and any spaces, underscores or hyphens after it, so "Status_E" leaves
        // "e"; "status" alone leaves an empty word that matches no name.
        word = word.substr(word.find_first_not_of(" _-", 6) == std::string::npos
                               ? word.size()
                               : word.find_first_not_of(" _-", 6));
    }
    for (const DensityStatus status : kStatuses) {
        if (word == AsciiLower(StatusName(status))) {
            return status;
        }
    }
    return std::nullopt;
}

const char* StatusName(DensityStatus status) {
    switch (status) {
    case DensityStatus::A:
        return "A";
    case DensityStatus::M:
        return "M";
    case DensityStatus::T:
        return "T";
    case DensityStatus::E:
        // E breaks to the return after the switch, so the function returns on every path.
        break;
    }
    return "E";
}

} // namespace chartkit
