/*
 * Summarises lists of colour differences: a percentile, and the mean, median, population deviation
 * and extremes of the finite values. It also gives the means of the signed L*a*b* components and
 * an order that sorts worst first. Describe and Percentile share SortedPercentile, so the median
 * equals Percentile at 50.
 */
#include "chartkit/difference/statistics.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace chartkit {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Linear interpolation at rank p / 100 (n - 1) of sorted, non-empty values.
double SortedPercentile(const std::vector<double>& sorted, double p) {
    // With four values and p = 50, rank is 1.5, below is 1, above is 2 and fraction is 0.5: the
    // midpoint of the second and third values. At p = 100, above is held at index 3.
    const double rank = std::clamp(p, 0.0, 100.0) / 100.0 * static_cast<double>(sorted.size() - 1);
    const auto below = static_cast<std::size_t>(std::floor(rank));
    const std::size_t above = std::min(below + 1, sorted.size() - 1);
    const double fraction = rank - static_cast<double>(below);
    return sorted[below] + fraction * (sorted[above] - sorted[below]);
}

double Mean(const std::vector<double>& values) {
    // Divides by size(), so callers pass a non-empty list.
    return std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}

bool Finite(const LabComponents& d) {
    return std::isfinite(d.dL) && std::isfinite(d.da) && std::isfinite(d.db) &&
           std::isfinite(d.dC) && std::isfinite(d.dH);
}

} // namespace

double Percentile(std::vector<double> values, double p) {
    if (values.empty()) {
        return 0.0;
    }
    // This check comes before the clamp, which would otherwise carry NaN into the rank and the
    // index.
    if (std::isnan(p)) {
        return kNaN;
    }
    std::sort(values.begin(), values.end());
    return SortedPercentile(values, p);
}

Statistics Describe(const std::vector<double>& values) {
    std::vector<double> finite;
    finite.reserve(values.size());
    std::copy_if(values.begin(), values.end(), std::back_inserter(finite),
                 [](double v) { return std::isfinite(v); });
    Statistics s;
    s.count = finite.size();
    s.skipped = values.size() - finite.size();
    if (finite.empty()) {
        s.mean = s.median = s.stddev = s.min = s.max = kNaN;
        return s;
    }
    // Sorting once serves the median, min and max.
    std::sort(finite.begin(), finite.end());
    s.mean = Mean(finite);
    double squares = 0.0;
    for (const double v : finite) {
        squares += (v - s.mean) * (v - s.mean);
    }
    s.stddev = std::sqrt(squares / static_cast<double>(finite.size()));
    s.median = SortedPercentile(finite, 50.0);
    s.min = finite.front();
    s.max = finite.back();
    return s;
}

ComponentMeans MeanComponents(const std::vector<LabComponents>& components) {
    ComponentMeans result;
    LabComponents sum;
    for (const LabComponents& d : components) {
        if (!Finite(d)) {
            continue;
        }
        ++result.count;
        sum.dL += d.dL;
        sum.da += d.da;
        sum.db += d.db;
        sum.dC += d.dC;
        sum.dH += d.dH;
    }
    // With no finite entry, n is NaN, so every mean becomes NaN.
    const double n = result.count == 0 ? kNaN : static_cast<double>(result.count);
    result.mean = {sum.dL / n, sum.da / n, sum.db / n, sum.dC / n, sum.dH / n};
    return result;
}

bool WorseDifference(double a, double b) {
    const bool aNumber = std::isfinite(a);
    const bool bNumber = std::isfinite(b);
    if (aNumber != bNumber) {
        // When exactly one is finite, a is worse only if it is the non-finite one: (NaN, 5) gives
        // true and (5, NaN) false. Two non-finite values are never worse than each other.
        return !aNumber;
    }
    return aNumber && a > b;
}

} // namespace chartkit
