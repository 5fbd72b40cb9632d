// The results of a press check as records (chartkit/records/record.h): the
// verdicts, the summaries of the differences, the compared pairs and the tone
// value rows, each built here once for the single and the multi-file compare,
// the report and the Python module.
#pragma once

#include <vector>

#include "chartkit/comparison/chart_comparison.h"
#include "chartkit/comparison/comparison_summary.h"
#include "chartkit/difference/tolerance_check.h"
#include "chartkit/press/tone_comparison.h"
#include "chartkit/records/record.h"

namespace chartkit {

/// rule, value (with the decimals VerdictValueText shows at four, so that the
/// number shown meets the limit exactly when the value does), limit, patches,
/// outcome, missing, why, worst.
Record VerdictRecord(const Verdict& verdict);
/// "verdicts", one record each, and "within_tolerance": whether `within`
/// (ChartCheck::WithinTolerance), no value where there are no rules and
/// nothing fails by itself.
Record VerdictsRecord(const std::vector<Verdict>& verdicts, bool within);
/// count, not_finite, mean, median, stddev, min, p90, p95, p99, max (four
/// decimals).
Record SummaryRecord(const DifferenceSummary& summary);
/// dL, da, db, dC, dH (four decimals), measured minus reference.
Record ComponentsRecord(const LabComponents& components);
/// One compared pair: samples (1-based), SAMPLE_IDs (no value for a chart
/// without them), name, device values, repeats, both L*a*b*, the differences
/// and their components.
Record PairRecord(const ComparedPair& pair, bool referenceIds, bool measuredIds);
/// ink, nominal, reference, measured, difference (four decimals).
Record ToneRowRecord(const ToneRow& row);

} // namespace chartkit
