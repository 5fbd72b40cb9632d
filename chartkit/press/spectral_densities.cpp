/*
 * Turns reflectance spectra measured at arbitrary wavelengths into four status densities. Make
 * sorts the wavelengths and checks them. It then folds the summation taps of the sorted grid with
 * the status products into one weight per filter and measured wavelength, kept in the caller's
 * order. Of then needs only a weighted sum per filter, a division by the product total and a
 * negative base-10 logarithm. MinusPaper and MeanDensities work channel by channel on the results.
 */
#include "chartkit/press/spectral_densities.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "chartkit/colorimetry/summation_taps.h"

namespace chartkit {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

} // namespace

std::optional<DensityWeights> DensityWeights::Make(const std::vector<double>& wavelengths,
                                                   DensityStatus status, std::string& failure) {
    // order[k] is the caller's index of the k-th smallest wavelength; it maps tap indexes on the
    // sorted grid back to the caller's positions.
    std::vector<std::size_t> order(wavelengths.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(),
              [&](std::size_t x, std::size_t y) { return wavelengths[x] < wavelengths[y]; });
    std::vector<double> sorted;
    for (const std::size_t i : order) {
        // After the sort equal wavelengths are neighbours, so comparing each with the last one
        // kept finds every pair closer than 1e-6 nm.
        if (!std::isfinite(wavelengths[i]) ||
            (!sorted.empty() && std::fabs(wavelengths[i] - sorted.back()) < 1e-6)) {
            failure = "a wavelength that is not a finite number, or one given twice";
            return std::nullopt;
        }
        sorted.push_back(wavelengths[i]);
    }
    if (sorted.size() < 2) {
        failure = "fewer than two wavelengths";
        return std::nullopt;
    }
    DensityWeights weights;
    weights.status_ = status;
    weights.size_ = wavelengths.size();
    const DensityProducts& products = ProductsOf(status);
    for (std::size_t f = 0; f < 4; ++f) {
        weights.weights_[f].assign(wavelengths.size(), 0.0);
        const ProductRow& row = products.rows[f];
        // The divisor Of uses: the sum of the filter's products over every product point.
        weights.totals_[f] = std::accumulate(row.begin(), row.end(), 0.0);
    }
    // The summation points lie every 5 nm from 380 nm; the products stand at
    // every other one.
    for (const SummationTap& tap : SummationTaps(sorted)) {
        // Odd summation points fall between product points and add nothing. An even one, say 4
        // (400 nm), takes product index 2, which is also 400 nm.
        if (tap.summation % 2 != 0) {
            continue;
        }
        for (std::size_t f = 0; f < 4; ++f) {
            weights.weights_[f][order[tap.measured]] +=
                tap.coefficient * products.rows[f][tap.summation / 2];
        }
    }
    return weights;
}

Densities DensityWeights::Of(const double* values) const {
    Densities densities;
    for (std::size_t f = 0; f < 4; ++f) {
        double sum = 0.0;
        for (std::size_t i = 0; i < size_; ++i) {
            sum += weights_[f][i] * values[i];
        }
        // Example: a weighted reflectance of 0.1 gives density 1. A NaN value makes the sum NaN,
        // and a reflectance of 0 or below has no finite logarithm, so both end as NaN.
        const double reflectance = sum / totals_[f];
        densities[f] =
            std::isfinite(reflectance) && reflectance > 0.0 ? -std::log10(reflectance) : kNaN;
    }
    return densities;
}

Densities MinusPaper(const Densities& densities, const Densities& paper) {
    Densities out;
    for (std::size_t f = 0; f < out.size(); ++f) {
        out[f] = densities[f] - paper[f];
    }
    return out;
}

Densities MeanDensities(const std::vector<Densities>& all,
                        const std::vector<std::size_t>& patches) {
    Densities mean;
    for (std::size_t f = 0; f < mean.size(); ++f) {
        double sum = 0.0;
        std::size_t count = 0;
        for (const std::size_t i : patches) {
            // Each channel skips its own non-finite values, so the channels' means can rest on
            // different patch counts; every index in patches must lie within all.
            if (std::isfinite(all[i][f])) {
                sum += all[i][f];
                ++count;
            }
        }
        mean[f] = count == 0 ? kNaN : sum / static_cast<double>(count);
    }
    return mean;
}

} // namespace chartkit
