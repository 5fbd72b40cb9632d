// Tristimulus weights per measured wavelength: the condition's 5 nm weights
// carried back through the taps that read each summation point off the
// measured values.
#include "chartkit/colorimetry/spectral_weights.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "chartkit/colorimetry/summation_taps.h"
#include "chartkit/colorimetry/summation_weights.h"

namespace chartkit {
namespace {

constexpr double kSameWavelength = 1e-6; // nm

bool InSummationRange(double nm) {
    return nm >= kSummationStartNm && nm <= kSummationEndNm;
}

} // namespace

Computed<SpectralWeights> SpectralWeights::Make(std::vector<double> wavelengths,
                                                const Condition& condition, SpectrumKind kind) {
    if (kind == SpectrumKind::kEmissive) {
        return ColorimetryFailure::kEmissive;
    }
    Computed<SummationWeights> summation = SummationWeightsFor(condition);
    if (!summation) {
        return summation.failure();
    }
    if (std::any_of(wavelengths.begin(), wavelengths.end(),
                    [](double nm) { return !std::isfinite(nm); })) {
        return ColorimetryFailure::kBadWavelength;
    }
    std::vector<std::size_t> order(wavelengths.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return wavelengths[a] < wavelengths[b]; });
    std::vector<double> sorted(wavelengths.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        sorted[i] = wavelengths[order[i]];
    }
    for (std::size_t i = 1; i < sorted.size(); ++i) {
        if (sorted[i] - sorted[i - 1] < kSameWavelength) {
            return ColorimetryFailure::kBadWavelength;
        }
    }
    if (std::count_if(sorted.begin(), sorted.end(), InSummationRange) < 2) {
        return ColorimetryFailure::kTooFewPoints;
    }

    SpectralWeights result;
    result.weights_.assign(3 * wavelengths.size(), 0.0);
    for (const SummationTap& tap : SummationTaps(sorted)) {
        const std::size_t at = 3 * order[tap.measured];
        for (std::size_t axis = 0; axis < 3; ++axis) {
            result.weights_[at + axis] += tap.coefficient * summation->xyz[axis][tap.summation];
        }
    }
    result.wavelengths_ = std::move(wavelengths);
    result.condition_ = condition;
    result.white_ = summation->white;
    return result;
}

bool SpectralWeights::RowToXyz(const double* values, double* xyz) const {
    double sums[3] = {0.0, 0.0, 0.0};
    bool finite = true;
    for (std::size_t i = 0; i < wavelengths_.size(); ++i) {
        const double value = values[i];
        finite = finite && std::isfinite(value);
        sums[0] += weights_[3 * i] * value;
        sums[1] += weights_[3 * i + 1] * value;
        sums[2] += weights_[3 * i + 2] * value;
    }
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (std::size_t axis = 0; axis < 3; ++axis) {
        xyz[axis] = finite ? sums[axis] : nan;
    }
    return finite;
}

Computed<Xyz> SpectralWeights::ToXyz(const std::vector<double>& values) const {
    if (values.size() != wavelengths_.size()) {
        return ColorimetryFailure::kLengthMismatch;
    }
    double xyz[3];
    if (!RowToXyz(values.data(), xyz)) {
        return ColorimetryFailure::kNonFiniteValue;
    }
    return Xyz{xyz[0], xyz[1], xyz[2]};
}

std::size_t SpectralWeights::ToXyz(const double* spectra, std::size_t rows, double* xyz,
                                   ColorimetryFailure* failures) const {
    std::size_t computed = 0;
    for (std::size_t row = 0; row < rows; ++row) {
        const bool ok = RowToXyz(spectra + row * wavelengths_.size(), xyz + 3 * row);
        computed += ok ? 1 : 0;
        if (failures != nullptr) {
            failures[row] = ok ? ColorimetryFailure::kNone : ColorimetryFailure::kNonFiniteValue;
        }
    }
    return computed;
}

Computed<Xyz> SpectrumToXyz(const std::vector<double>& wavelengths,
                            const std::vector<double>& values, const Condition& condition,
                            SpectrumKind kind) {
    if (values.size() != wavelengths.size()) {
        return ColorimetryFailure::kLengthMismatch;
    }
    const Computed<SpectralWeights> weights = SpectralWeights::Make(wavelengths, condition, kind);
    if (!weights) {
        return weights.failure();
    }
    return weights->ToXyz(values);
}

} // namespace chartkit
