// Summary statistics of a list of colour differences and of their signed
// components, and the order that puts the worst difference first.
#pragma once

#include <cstddef>
#include <vector>

#include "chartkit/difference/color_difference.h"

namespace chartkit {

/// The p-th percentile (0 <= p <= 100, clamped) of `values`, interpolated
/// linearly at rank p / 100 (n - 1) of the sorted values; 0 when empty, NaN
/// when p is NaN.
double Percentile(std::vector<double> values, double p);

/// The statistics of the finite values of a list; non-finite values (a
/// difference that could not be computed) are counted in `skipped` and left out.
/// The standard deviation is that of the population, sqrt(sum (x - mean)² / n):
/// the patches of a chart are the whole set described, not a sample of it, and
/// one patch has a deviation of 0. With no finite value every statistic is NaN.
struct Statistics {
    std::size_t count = 0;
    std::size_t skipped = 0;
    double mean = 0.0;
    double median = 0.0; ///< the 50th percentile, as Percentile takes it
    double stddev = 0.0;
    double min = 0.0;
    double max = 0.0;
};
Statistics Describe(const std::vector<double>& values);

/// Means of the signed differences dL*, da*, db*, dC*, dH* (sample minus
/// reference) over the entries whose components are all finite (`count`).
struct ComponentMeans {
    std::size_t count = 0;
    LabComponents mean; ///< NaN throughout when count is 0
};
ComponentMeans MeanComponents(const std::vector<LabComponents>& components);

/// Whether difference `a` is worse than `b`: a non-finite value is worse than
/// any number (and no worse than another non-finite one), a larger number worse
/// than a smaller. A strict weak order, for sorting worst first.
bool WorseDifference(double a, double b);

} // namespace chartkit
