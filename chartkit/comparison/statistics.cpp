/*
 * Sorts copies of difference lists to give linearly interpolated percentiles, and a summary of
 * mean, 95th percentile and maximum.
 */
#include "chartkit/comparison/statistics.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace chartkit {

double Percentile(std::vector<double> values, double p) {
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    // The rank is p/100 (n - 1): five values 1 to 5 at p 95 give rank 3.8, so the result is 4 +
    // 0.8 = 4.8. A single value returns itself.
    const double rank = std::clamp(p, 0.0, 100.0) / 100.0 * static_cast<double>(values.size() - 1);
    const auto below = static_cast<std::size_t>(std::floor(rank));
    const std::size_t above = std::min(below + 1, values.size() - 1);
    const double fraction = rank - static_cast<double>(below);
    return values[below] + fraction * (values[above] - values[below]);
}

Summary Summarise(std::vector<double> values) {
    Summary summary;
    if (values.empty()) {
        return summary;
    }
    summary.mean =
        std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
    summary.max = *std::max_element(values.begin(), values.end());
    summary.p95 = Percentile(std::move(values), 95.0);
    return summary;
}

} // namespace chartkit
