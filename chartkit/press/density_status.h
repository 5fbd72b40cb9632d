// The spectral products of densitometry (ISO 5-3): the red, green and blue
// filters of Status A, M, T and E, and the ISO visual product, at 380 nm to
// 780 nm every 10 nm, the points and step at which ISO 5-3 tabulates them.
//
// - Status A, M, T and E are the library's built-in density filter sets 0, 1,
//   2 and 3 (src/patch/colorimetry_tables.h, logarithms to base 10 of the
//   products, peak 5). Their linear values were checked against the ANSI
//   Status A, M, T and E products that python3-colormath ships in
//   colormath.density_standards (tests/chartkit/press/status_densities_test.cpp,
//   with tests/data/press/): equal to the two decimals colormath gives but for
//   Status A blue at 480 nm (0.98 against 0.79), Status T and E green at
//   500 nm (30.0 against 28.0) and colormath's values of 0.01 to 0.04 just
//   beyond three filters' ranges; the densities of printed colours through
//   either agree within 0.003 D, 0.007 D for a blue overprint through the T
//   and E green filter. Beyond each filter's range the library's tables hold
//   0, which its own routine weighs as 10^0 = 1; here a product is 0 there.
// - ISO visual is the CIE photopic luminous efficiency V(lambda) (the CIE 1931
//   y-bar) times CIE illuminant A, both from the project's CIE tables
//   (colorimetry/cie_tables.h), as ISO 5-3 defines it.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace chartkit {

enum class DensityStatus { A, M, T, E };

inline constexpr int kProductStartNm = 380;
inline constexpr int kProductStepNm = 10;
inline constexpr int kProductCount = 41;

using ProductRow = std::array<double, kProductCount>;

/// Red, green, blue and visual product of one status, linear, each on its own
/// scale (a density divides by the row's sum).
struct DensityProducts {
    std::array<ProductRow, 4> rows;
};

/// The products of `status`; built once, never changed.
const DensityProducts& ProductsOf(DensityStatus status);

/// The status of a name: "A", "M", "T", "E" in either case, with or without
/// "Status " before it; none for others.
std::optional<DensityStatus> ParseStatus(std::string_view text);
/// "A", "M", "T" or "E".
const char* StatusName(DensityStatus status);

} // namespace chartkit
