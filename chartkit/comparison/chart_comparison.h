// The colour differences between the paired patches of two charts: each pair's
// L*a*b*, its dE*ab, CIEDE2000 and the difference by a chosen formula with the
// signed components, its device values, worst first; the pairs left out for
// want of L*a*b*; and whether the paired patches share their device values.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "chartkit/conditions/chart_colour.h"
#include "chartkit/difference/color_difference.h"
#include "chartkit/difference/difference_formula.h"
#include "chartkit/difference/patch_groups.h"
#include "chartkit/model/chart_model.h"
#include "chartkit/pairing/device_agreement.h"
#include "chartkit/pairing/patch_pairing.h"

namespace chartkit {

/// One pair of patches and their colour differences.
struct ComparedPair {
    std::size_t reference = 0; ///< patch indexes, 0-based
    std::size_t measured = 0;
    std::string referenceId; ///< the SAMPLE_IDs, "" where a file has none
    std::string measuredId;
    std::string name; ///< the reference patch's name
    /// The reference's L*a*b*; paired by device values, the mean over every
    /// reference patch with those values (`referenceRepeats` of them).
    Lab referenceLab;
    Lab measuredLab;
    std::size_t referenceRepeats = 1;
    double de76 = 0.0;
    double de2000 = 0.0;
    double difference = 0.0;  ///< by the comparison's formula
    LabComponents components; ///< measured minus reference
    /// Each side's device values as its file gives them (FileDevice); empty
    /// where the file has none.
    std::vector<double> referenceDevice;
    std::vector<double> measuredDevice;
};

struct CompareOptions {
    PairBy by = PairBy::Auto;
    /// By device values: the largest difference of a channel between partners
    /// (percent or RGB levels).
    double pairTolerance = 0.5;
    Formula formula; ///< CIEDE2000 unless told
    /// The largest difference of a device value the check of every pair
    /// (`agreement`) allows.
    double deviceTolerance = 1.0;
    /// Compare media-relative colour (media_relative.h): each chart's colour
    /// relative to its paper, the pairs whose device values are all 0 (within
    /// `groupTolerance`).
    bool mediaRelative = false;
    double groupTolerance = 0.5;
};

struct ChartComparison {
    Pairing pairing;
    Formula formula;
    /// Worst by the formula first (a difference that could not be computed
    /// before every number, pairs without a difference last), pairing order
    /// among equals.
    std::vector<ComparedPair> pairs;
    /// Paired patches (0-based) left out because they have no L*a*b*.
    std::vector<std::size_t> referenceWithoutLab;
    std::vector<std::size_t> measuredWithoutLab;
    /// The device values of every pair checked against each other (not when
    /// paired by them).
    DeviceAgreement agreement;
    /// The device values the patch groups are chosen by, one per pair in the
    /// order of `pairs`: the reference's, or the measured chart's where the
    /// reference has none; kind None when neither has any.
    DeviceValues device;
    /// Media-relative: the mean XYZ of each chart's paper the colour is
    /// relative to; none for absolute colour.
    std::optional<Xyz> referencePaper;
    std::optional<Xyz> measuredPaper;
};

/// ChartError unless some patch of the chart carries L*a*b* under the
/// condition of `colour` (read, or derived from XYZ or spectra); its message
/// says why there is none where the colour's notes tell.
void RequireLab(const Chart& chart, const ChartColour& colour);
/// The same under the condition the chart's header states.
void RequireLab(const Chart& chart);

/// Pairs the patches of `measured` with those of `reference` (PairPatches, or
/// PairByDevice with PairBy::Device; their ChartErrors pass on), works out the
/// colour differences of every pair in which both patches carry L*a*b* (under
/// the condition each chart's header states), and checks the device values of
/// every pair unless paired by them. With options.mediaRelative the colour is
/// each chart's relative to its paper, and ChartError when a chart has no
/// paper among the pairs or its paper has no XYZ.
ChartComparison CompareCharts(const Chart& reference, const Chart& measured,
                              const CompareOptions& options);
/// The same with each chart's L*a*b* under the condition of its colour.
ChartComparison CompareCharts(const Chart& reference, const ChartColour& referenceColour,
                              const Chart& measured, const ChartColour& measuredColour,
                              const CompareOptions& options);
/// The same with the defaults but for the pairing rule.
ChartComparison CompareCharts(const Chart& reference, const Chart& measured, PairBy by);

/// dE*ab (or CIEDE2000) of every compared pair, in the comparison's order.
std::vector<double> Differences(const ChartComparison& comparison, bool de2000);
/// The difference by the comparison's formula of every pair, in its order.
std::vector<double> FormulaDifferences(const ChartComparison& comparison);

/// Whether the pair has a difference at all: false when a side's L*a*b* holds
/// NaN (a cell of the file holding text rather than a number, which the notes
/// name); such a pair takes no part in the statistics or the verdicts.
bool HasDifference(const ComparedPair& pair);
/// Whether every difference of the pair (dE*ab, CIEDE2000, the formula's and
/// the signed components) is finite. L*a*b* far outside any colour (1e45, say)
/// overflow the formulas to infinity or NaN.
bool HasFiniteDifferences(const ComparedPair& pair);
/// Indexes into `pairs` of the pairs that have a difference but not a finite
/// one, in its order: differences that could not be computed and may be of
/// any size, which fail a press check.
std::vector<std::size_t> NonFinitePairs(const ChartComparison& comparison);

/// "ref.it8 samples 3, 7 and meas.it8 sample 2" for the pairs left out for
/// want of L*a*b*; empty when there are none. Shortened (kShortRanges) unless
/// `full`.
std::string WithoutLabText(const Chart& reference, const Chart& measured,
                           const ChartComparison& comparison, bool full = false);

} // namespace chartkit
