// A press check of one measured chart against its reference, as the compare
// command and the Python package run it: both charts read, their measurement
// conditions, pairing and device values checked (each refusal a ChartError
// unless allowed), the colour differences compared, summarised and judged by
// tolerance rules.
#pragma once

#include <string>
#include <vector>

#include "chartkit/comparison/chart_comparison.h"
#include "chartkit/comparison/comparison_summary.h"
#include "chartkit/conditions/chart_colour.h"
#include "chartkit/model/chart_model.h"
#include "chartkit/press/chart_tone_values.h"
#include "chartkit/press/tone_comparison.h"

namespace chartkit {

struct CheckOptions {
    CompareOptions compare;
    int referenceTable = 0; ///< 0: the first table with data
    int measuredTable = 0;
    /// Compare the pairs found although patches are left without a partner or
    /// without L*a*b*.
    bool allowUnpaired = false;
    /// Compare although the charts state different measurement conditions or
    /// their paired patches differ in their device values.
    bool force = false;
    /// The illuminant and observer both charts' colour is taken under; empty
    /// parts are each chart's stated ones.
    ColourChoice colour;
    std::vector<Rule> rules; ///< none: no verdict
    /// Where the rules come from, for reports: "the command line", a file and
    /// its set, or a preset and its standard (Tolerance::source).
    std::string toleranceSource;
    double groupTolerance = 0.5;
    /// How the tone values of both sheets are taken (the paper is each
    /// chart's patches of device values 0).
    ToneOptions tones;
    /// List samples in full in the refusals and notes rather than shortened.
    bool fullLists = false;
};

struct ChartCheck {
    Chart reference;
    Chart measured;
    ChartColour referenceColour; ///< the reference's XYZ and L*a*b* compared
    ChartColour measuredColour;
    ChartComparison comparison;
    ComparisonSummary summary;
    /// The tone value increase of both sheets per ink and tint, over the pairs.
    ToneComparison tones;
    std::vector<Verdict> verdicts; ///< one per rule
    std::string toleranceSource;   ///< CheckOptions::toleranceSource
    /// Sentences for the user, without the program's name: conditions or
    /// device values that differ but were forced, one-sided conditions,
    /// stated conditions a chosen one settled, colour left out under the
    /// condition, device values not compared, filler patches left out, pairs
    /// without a finite difference.
    std::vector<std::string> warnings;
    std::vector<std::string> notes;

    /// Whether every rule passed and every pair has finite differences; with
    /// no rules, whether every pair has finite differences.
    bool WithinTolerance() const;
};

/// Reads and checks the charts and compares them. ChartError when a chart
/// cannot be read or carries no L*a*b* under its condition (or the chosen
/// one), when the conditions of the colours compared differ, when no
/// patch pairs, when patches are left unpaired (unless allowUnpaired), or
/// when paired patches differ in their device values by more than the
/// tolerance (unless force).
ChartCheck CheckCharts(const std::string& referencePath, const std::string& measuredPath,
                       const CheckOptions& options);

} // namespace chartkit
