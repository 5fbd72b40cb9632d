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
#include "patch/engine_spectrum.h"

namespace chartkit {
namespace {

// Neighbouring sorted wavelengths closer than this count as the same one and fail with
// kBadWavelength.
constexpr double kSameWavelength = 1e-6; // nm

// Both ends are inclusive, so 380 nm and 780 nm count towards the two points needed.
bool InSummationRange(double nm) {
    return nm >= kSummationStartNm && nm <= kSummationEndNm;
}

// The wavelengths as whole nanometres, where every one is one.
std::vector<int> WholeNanometres(const std::vector<double>& wavelengths) {
    // An empty result, for instance from {400, 410.5}, leaves engineNm_ empty, and that is what
    // sends RowToXyz down the weight path.
    std::vector<int> nm;
    for (const double value : wavelengths) {
        if (value != std::floor(value) || std::fabs(value) > 1e6) {
            return {};
        }
        nm.push_back(static_cast<int>(value));
    }
    return nm;
}

} // namespace

Computed<SpectralWeights> SpectralWeights::Make(std::vector<double> wavelengths,
                                                const Condition& condition, SpectrumKind kind) {
    // The order of these checks decides which failure is reported when several apply: emissive,
    // then illuminant, then wavelength, then point count.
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
    // The order holds indices into the caller's list, sorted by wavelength. For {700, 400}, the
    // order is {1, 0} and the sorted list is {400, 700}, so a tap on sorted point 0 (400 nm) lands
    // at weights_[3], keeping the weights in the caller's order.
    std::vector<std::size_t> order(wavelengths.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return wavelengths[a] < wavelengths[b]; });
    std::vector<double> sorted(wavelengths.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        sorted[i] = wavelengths[order[i]];
    }
    // After sorting, only neighbours need comparing to find duplicates.
    for (std::size_t i = 1; i < sorted.size(); ++i) {
        if (sorted[i] - sorted[i - 1] < kSameWavelength) {
            return ColorimetryFailure::kBadWavelength;
        }
    }
    // Points outside the range don't count: {300, 400, 800} fails because only 400 lies inside,
    // even though SummationTaps would accept three points.
    if (std::count_if(sorted.begin(), sorted.end(), InSummationRange) < 2) {
        return ColorimetryFailure::kTooFewPoints;
    }

    SpectralWeights result;
    result.weights_.assign(3 * wavelengths.size(), 0.0);
    // A measured point can feed several summation points, hence the += accumulation of its weight.
    for (const SummationTap& tap : SummationTaps(sorted)) {
        const std::size_t at = 3 * order[tap.measured];
        for (std::size_t axis = 0; axis < 3; ++axis) {
            result.weights_[at + axis] += tap.coefficient * summation->xyz[axis][tap.summation];
        }
    }
    result.white_ = summation->white;
    // The weights are still built here, but under this condition RowToXyz uses them only when
    // engineNm_ is empty, that is, for wavelengths that are not whole nanometres.
    if (IsLibraryCondition(condition)) {
        result.engineNm_ = WholeNanometres(wavelengths);
        // The condition has one white, the library's perfect reflector; the
        // summed weights (for wavelengths between whole nanometres) are
        // scaled onto it, a change in the sixth figure.
        const Xyz white = *WhitePoint(condition);
        // This is a per-axis ratio of the engine's white to the summed white; i % 3 picks the axis
        // because the weights are interleaved X, Y, Z.
        const double scale[3] = {white.x / result.white_.x, white.y / result.white_.y,
                                 white.z / result.white_.z};
        for (std::size_t i = 0; i < result.weights_.size(); ++i) {
            result.weights_[i] *= scale[i % 3];
        }
        result.white_ = white;
    }
    // Moved last because WholeNanometres above still reads the list.
    result.wavelengths_ = std::move(wavelengths);
    result.condition_ = condition;
    return result;
}

bool SpectralWeights::EngineRowToXyz(const double* values, double* xyz) const {
    // The samples pair engineNm_[i] with values[i] in the caller's order.
    std::vector<engine_spectrum::Sample> samples(engineNm_.size());
    for (std::size_t i = 0; i < engineNm_.size(); ++i) {
        samples[i] = {engineNm_[i], values[i]};
    }
    engine_spectrum::EngineSpectrum spectrum;
    tagXYZ result{};
    if (!engine_spectrum::Resample(std::move(samples), spectrum) ||
        !engine_spectrum::ToXYZ(spectrum, result)) {
        return false;
    }
    xyz[0] = result.x;
    xyz[1] = result.y;
    xyz[2] = result.z;
    return true;
}

// This reads exactly wavelengths_.size() values from `values`; the caller must supply that many.
ColorimetryFailure SpectralWeights::RowToXyz(const double* values, double* xyz) const {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const bool finite = std::all_of(values, values + wavelengths_.size(),
                                    [](double value) { return std::isfinite(value); });
    ColorimetryFailure failure =
        finite ? ColorimetryFailure::kNone : ColorimetryFailure::kNonFiniteValue;
    if (finite && !engineNm_.empty()) {
        if (!EngineRowToXyz(values, xyz)) {
            // An engine failure on finite values is reported as kTooFewPoints.
            failure = ColorimetryFailure::kTooFewPoints; // finite, but no colour on the grid
        }
    } else if (finite) {
        // Three dot products of the interleaved weights with the row.
        double sums[3] = {0.0, 0.0, 0.0};
        for (std::size_t i = 0; i < wavelengths_.size(); ++i) {
            sums[0] += weights_[3 * i] * values[i];
            sums[1] += weights_[3 * i + 1] * values[i];
            sums[2] += weights_[3 * i + 2] * values[i];
        }
        std::copy(sums, sums + 3, xyz);
    }
    if (failure != ColorimetryFailure::kNone) {
        // On any failure all three outputs are set to NaN, so a failed row never keeps stale
        // numbers.
        xyz[0] = xyz[1] = xyz[2] = nan;
    }
    return failure;
}

Computed<Xyz> SpectralWeights::ToXyz(const std::vector<double>& values) const {
    // Only this overload checks the length; the row overload trusts Size().
    if (values.size() != wavelengths_.size()) {
        return ColorimetryFailure::kLengthMismatch;
    }
    double xyz[3];
    if (const ColorimetryFailure failure = RowToXyz(values.data(), xyz);
        failure != ColorimetryFailure::kNone) {
        return failure;
    }
    return Xyz{xyz[0], xyz[1], xyz[2]};
}

// The spectra are row after row, and row r starts at r * Size() and writes xyz[3r..3r+2]. Failed
// rows still get NaN written and are not counted.
std::size_t SpectralWeights::ToXyz(const double* spectra, std::size_t rows, double* xyz,
                                   ColorimetryFailure* failures) const {
    std::size_t computed = 0;
    for (std::size_t row = 0; row < rows; ++row) {
        const ColorimetryFailure failure =
            RowToXyz(spectra + row * wavelengths_.size(), xyz + 3 * row);
        computed += failure == ColorimetryFailure::kNone ? 1 : 0;
        if (failures != nullptr) {
            failures[row] = failure;
        }
    }
    return computed;
}

Computed<Xyz> SpectrumToXyz(const std::vector<double>& wavelengths,
                            const std::vector<double>& values, const Condition& condition,
                            SpectrumKind kind) {
    // The lengths are checked before building the weights, so kLengthMismatch takes precedence
    // over every failure Make could give.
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
