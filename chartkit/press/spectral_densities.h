// Status densities of reflectance spectra measured at any wavelengths: the
// red, green and blue filter density of a status and the ISO visual density,
// D = -log10(sum P(l) R(l) / sum P(l)) over the products of density_status.h
// at their 10 nm points. A spectrum is read at those points as colour is
// (summation_taps.h: held ends beyond the measured range, Lagrange
// interpolation of coarser data, averages of finer data), so 10 nm data from
// 380 nm are used as measured.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "chartkit/press/density_status.h"

namespace chartkit {

/// Red, green, blue filter and visual density, in that order.
using Densities = std::array<double, 4>;

class DensityWeights {
public:
    /// Weights for spectra measured at `wavelengths` (nm, any order); none,
    /// with `failure` set, when fewer than two finite, distinct wavelengths
    /// are given.
    static std::optional<DensityWeights> Make(const std::vector<double>& wavelengths,
                                              DensityStatus status, std::string& failure);

    DensityStatus Status() const { return status_; }
    std::size_t Size() const { return size_; }

    /// The densities of one spectrum, values[i] at the i-th wavelength given
    /// (reflectance factors, 1 for the perfect reflector). A density is NaN
    /// when a value is not finite or the weighted reflectance is not above 0.
    Densities Of(const double* values) const;

private:
    DensityWeights() = default;

    DensityStatus status_ = DensityStatus::E;
    std::size_t size_ = 0;
    std::array<std::vector<double>, 4> weights_; ///< per filter, per measured wavelength
    std::array<double, 4> totals_{};
};

/// Each density less the paper's, channel by channel ("minus paper").
Densities MinusPaper(const Densities& densities, const Densities& paper);

/// The mean of the densities of `patches` (indexes into `all`), channel by
/// channel, over the patches whose density is finite; NaN where none is.
Densities MeanDensities(const std::vector<Densities>& all, const std::vector<std::size_t>& patches);

} // namespace chartkit
