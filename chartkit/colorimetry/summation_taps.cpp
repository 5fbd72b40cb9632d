// Reading measured spectra at the 5 nm summation points: held ends, Lagrange
// interpolation between coarse points, triangle averages of fine ones.
#include "chartkit/colorimetry/summation_taps.h"

#include <algorithm>
#include <cmath>

#include "chartkit/colorimetry/summation_weights.h"

namespace chartkit {
namespace {

constexpr double kStep = kSummationStepNm;

// Whether the measured points around `at` are all closer than one summation
// step: the gaps from the last point at least a step below it to the first at
// least a step above.
bool FineAround(const std::vector<double>& nm, double at) {
    const auto below = std::upper_bound(nm.begin(), nm.end(), at - kStep);
    const auto above = std::lower_bound(nm.begin(), nm.end(), at + kStep);
    const std::size_t first =
        below == nm.begin() ? 0 : static_cast<std::size_t>(below - nm.begin()) - 1;
    const std::size_t last = std::min(static_cast<std::size_t>(above - nm.begin()), nm.size() - 1);
    for (std::size_t i = first; i < last; ++i) {
        if (!(nm[i + 1] - nm[i] < kStep)) {
            return false;
        }
    }
    return true;
}

// The span of wavelengths measured point i stands for: half the way to each neighbour.
double Span(const std::vector<double>& nm, std::size_t i) {
    const double left = i > 0 ? nm[i] - nm[i - 1] : 0.0;
    const double right = i + 1 < nm.size() ? nm[i + 1] - nm[i] : 0.0;
    return (left + right) / 2.0;
}

void AddTriangleAverage(const std::vector<double>& nm, std::size_t j, double at,
                        std::vector<SummationTap>& taps) {
    const std::size_t begin = taps.size();
    double total = 0.0;
    const auto from = std::upper_bound(nm.begin(), nm.end(), at - kStep);
    for (auto it = from; it != nm.end() && *it < at + kStep; ++it) {
        const auto i = static_cast<std::size_t>(it - nm.begin());
        const double weight = (1.0 - std::abs(*it - at) / kStep) * Span(nm, i);
        taps.push_back({j, i, weight});
        total += weight;
    }
    for (std::size_t t = begin; t < taps.size(); ++t) {
        taps[t].coefficient /= total;
    }
}

// Lagrange interpolation at `at`, strictly between nm[k] and nm[k + 1].
void AddLagrange(const std::vector<double>& nm, std::size_t j, double at, std::size_t k,
                 std::vector<SummationTap>& taps) {
    // Four points k - 1 .. k + 2; three in the first and last interval; two
    // when there are no more.
    const std::size_t first = k == 0 ? 0 : k - 1;
    const std::size_t last = std::min(k + 2, nm.size() - 1);
    for (std::size_t i = first; i <= last; ++i) {
        double coefficient = 1.0;
        for (std::size_t m = first; m <= last; ++m) {
            if (m != i) {
                coefficient *= (at - nm[m]) / (nm[i] - nm[m]);
            }
        }
        taps.push_back({j, i, coefficient});
    }
}

} // namespace

std::vector<SummationTap> SummationTaps(const std::vector<double>& nm) {
    std::vector<SummationTap> taps;
    const std::size_t last = nm.size() - 1;
    for (std::size_t j = 0; j < kSummationCount; ++j) {
        const double at = kSummationStartNm + kSummationStepNm * static_cast<double>(j);
        if (at <= nm.front()) {
            taps.push_back({j, 0, 1.0});
            continue;
        }
        if (at >= nm.back()) {
            taps.push_back({j, last, 1.0});
            continue;
        }
        if (FineAround(nm, at)) {
            AddTriangleAverage(nm, j, at, taps);
            continue;
        }
        const auto above = std::upper_bound(nm.begin(), nm.end(), at);
        const auto k = static_cast<std::size_t>(above - nm.begin()) - 1; // nm[k] <= at < nm[k + 1]
        if (nm[k] == at) {
            taps.push_back({j, k, 1.0});
        } else {
            AddLagrange(nm, j, at, k, taps);
        }
    }
    return taps;
}

} // namespace chartkit
