// Summary statistics of a list of colour differences and of their signed
// components, and the worst patches.
#pragma once

#include <cstddef>
#include <vector>

#include "chartkit/difference/color_difference.h"

namespace chartkit {

struct Summary {
    double mean = 0.0;
    double p95 = 0.0; ///< 95th percentile, linear between the closest ranks
    double max = 0.0;
};

/// Mean, 95th percentile and maximum; all 0 for an empty list. The percentile
/// interpolates linearly at rank 0.95 (n - 1) of the sorted values.
Summary Summarise(std::vector<double> values);
/// The p-th percentile (0 <= p <= 100, clamped) of `values`, same method; 0
/// when empty, NaN when p is NaN.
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

/// Indexes of the `n` worst values, worst first: those that are not finite (a
/// difference that could not be computed) before every number, then the
/// largest; equal values keep their order in the list. Fewer when the list is
/// shorter.
std::vector<std::size_t> WorstIndexes(const std::vector<double>& values, std::size_t n);

/// Whether difference `a` is worse than `b`: a non-finite value is worse than
/// any number (and no worse than another non-finite one), a larger number worse
/// than a smaller. A strict weak order, for sorting worst first.
bool WorseDifference(double a, double b);

} // namespace chartkit
