// What a comparison of two charts comes to: the statistics of its colour
// differences (dE*ab, CIEDE2000 and the chosen formula), the signed means of
// the components, and the verdicts of tolerance rules, with the rules read
// from a command line's text or from a tolerance file.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "chartkit/comparison/chart_comparison.h"
#include "chartkit/difference/difference_formula.h"
#include "chartkit/difference/statistics.h"
#include "chartkit/difference/tolerance_check.h"
#include "chartkit/difference/tolerance_rules.h"

namespace chartkit {

/// The statistics of one list of differences, with the percentiles reports show.
struct DifferenceSummary {
    Statistics statistics;
    double p90 = 0.0;
    double p95 = 0.0;
    double p99 = 0.0;
};

struct ComparisonSummary {
    DifferenceSummary de76;
    DifferenceSummary de2000;
    DifferenceSummary formula; ///< by the comparison's formula
    ComponentMeans components; ///< signed means of dL*, da*, db*, dC*, dH*
};

/// The summary of a list of differences (Describe and Percentile); the
/// percentiles are NaN when no value is finite.
DifferenceSummary SummariseDifferences(const std::vector<double>& values);
ComparisonSummary SummariseComparison(const ChartComparison& comparison);

/// One verdict per rule over the comparison's pairs (CheckTolerances); the
/// groups are chosen by the comparison's device values, a channel counting as
/// 0 or full within `groupTolerance`. A rule for a group of a chart without
/// device values sees no patches; the tvi rules judge `tones`.
std::vector<Verdict> CheckComparison(const ChartComparison& comparison,
                                     const std::vector<Rule>& rules, double groupTolerance = 0.5,
                                     const ToneDeviations& tones = {});

/// Tolerance rules and the formula they are meant for.
struct Tolerance {
    std::vector<Rule> rules;
    std::optional<Formula> formula; ///< when a tolerance file names one
    /// "the command line", the file and its set: "press.tol [sheet]", or the
    /// preset and its standard: "preset iso12647-7 (ISO 12647-7:2016, as ...)"
    std::string source;
};

/// Reads tolerance rules from `text`: rules themselves when it holds a
/// comparison ("<" or ">"), such as "mean<=2.5,p95<=4"; otherwise the path of
/// a tolerance file (UTF-8), of which the set `set` is taken (any name when
/// the file holds one set). Rules with a fault throw RuleSyntaxError; a file
/// that cannot be read, holds a fault (named with its line) or lacks the set
/// throws ChartError.
Tolerance ReadTolerance(const std::string& text, const std::string& set = "");

/// The rules of a preset (tolerance_presets.h); with `more` (rules or a file,
/// as ReadTolerance reads them) those rules after the preset's. ChartError for
/// a name that is no preset, naming the presets; the faults of ReadTolerance.
Tolerance PresetTolerance(const std::string& name, const std::string& more = "",
                          const std::string& set = "");

} // namespace chartkit
