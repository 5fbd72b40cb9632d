// A histogram of colour differences: how many patches fall in each bin, the
// bars in the colours of the difference classes, with both axes titled and a
// legend of the classes.
#pragma once

#include <string>
#include <vector>

namespace chartkit {

/// The bin width for differences up to `largest`: 0.25 up to 5, 0.5 up to 10,
/// 1 up to 20, else a whole number giving at most 40 bins.
double BinWidth(double largest);
/// The count of the finite differences in each bin [i w, (i + 1) w).
std::vector<std::size_t> BinCounts(const std::vector<double>& differences, double width);

/// An <svg> element; `formula` names the differences on the axis.
std::string DifferenceHistogram(const std::vector<double>& differences, const std::string& formula);

} // namespace chartkit
