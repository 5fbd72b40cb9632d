// The colour differences between the paired patches of two charts: each pair's
// L*a*b* and its dE*ab and CIEDE2000, worst first, and the pairs left out for
// want of L*a*b*.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "chartkit/conditions/chart_colour.h"
#include "chartkit/difference/color_difference.h"
#include "chartkit/model/chart_model.h"
#include "chartkit/pairing/patch_pairing.h"

namespace chartkit {

/// One pair of patches and their colour differences.
struct ComparedPair {
    std::size_t reference = 0; ///< patch indexes, 0-based
    std::size_t measured = 0;
    std::string referenceId; ///< the SAMPLE_IDs, "" where a file has none
    std::string measuredId;
    std::string name; ///< the reference patch's name
    LabColor referenceLab;
    LabColor measuredLab;
    double de76 = 0.0;
    double de2000 = 0.0;
};

struct ChartComparison {
    Pairing pairing;
    std::vector<ComparedPair> pairs; ///< worst CIEDE2000 first, pairing order among equals
    /// Paired patches (0-based) left out because they have no L*a*b*.
    std::vector<std::size_t> referenceWithoutLab;
    std::vector<std::size_t> measuredWithoutLab;
};

/// ChartError unless some patch of the chart carries L*a*b* under the
/// condition of `colour` (read, or derived from XYZ or spectra); its message
/// says why there is none where the colour's notes tell.
void RequireLab(const Chart& chart, const ChartColour& colour);

/// Pairs the patches of `measured` with those of `reference` by `by`
/// (PairPatches, whose ChartError it passes on) and works out the colour
/// differences of every pair in which both patches carry L*a*b* under the
/// conditions of their colours.
ChartComparison CompareCharts(const Chart& reference, const ChartColour& referenceColour,
                              const Chart& measured, const ChartColour& measuredColour, PairBy by);

/// dE*ab (or CIEDE2000) of every compared pair, in the comparison's order.
std::vector<double> Differences(const ChartComparison& comparison, bool de2000);

/// "ref.it8 samples 3, 7 and meas.it8 sample 2" for the pairs left out for
/// want of L*a*b*; empty when there are none.
std::string WithoutLabText(const Chart& reference, const Chart& measured,
                           const ChartComparison& comparison);

} // namespace chartkit
