/*
 * Turns comparison results into keyed records: verdicts, difference summaries, L*a*b* components,
 * compared pairs and tone rows. Derived differences pass through Rounded to four decimals, while
 * L*a*b* triples, device values and limits go through other RecordValue constructors.
 * VerdictsRecord and PairRecord nest these as lists or keyed sub-records.
 */
#include "chartkit/comparison/comparison_records.h"

namespace chartkit {
namespace {

constexpr int kDecimals = 4;

RecordValue Rounded(double value) {
    return RecordValue::Number(value, kDecimals);
}

RecordValue LabTriple(const Lab& lab) {
    // L*a*b* values stay unrounded, unlike the derived differences.
    return RecordValue::Numbers({lab.l, lab.a, lab.b}, false);
}

// A chart without SAMPLE_IDs gets a default RecordValue instead of an empty text.
RecordValue Id(const std::string& id, bool present) {
    return present ? RecordValue::Text(id) : RecordValue();
}

} // namespace

Record VerdictRecord(const Verdict& verdict) {
    // Only a verdict that covered patches has its decimals chosen by VerdictDecimals; with none,
    // the value is written with -1 decimals.
    const int decimals = verdict.patches == 0 ? -1 : VerdictDecimals(verdict, kDecimals);
    return {{"rule", RecordValue::Text(verdict.rule.text)},
            {"value", RecordValue::Number(verdict.value, decimals)},
            {"limit", RecordValue::Number(verdict.rule.limit)},
            {"patches", RecordValue::Count(verdict.patches)},
            {"outcome", RecordValue::Text(OutcomeText(verdict.outcome))},
            {"missing", RecordValue::Texts(verdict.missing)},
            {"why", RecordValue::Text(verdict.why)},
            {"worst", RecordValue::Text(verdict.worst)}};
}

Record VerdictsRecord(const std::vector<Verdict>& verdicts, bool within) {
    RecordList list;
    for (const Verdict& verdict : verdicts) {
        list.push_back(RecordValue::Keyed(VerdictRecord(verdict)));
    }
    // within_tolerance is left without a value only when there are no verdicts and within is true;
    // no verdicts with within false still writes false.
    return {{"verdicts", RecordValue::List(std::move(list))},
            {"within_tolerance",
             verdicts.empty() && within ? RecordValue() : RecordValue::Bool(within)}};
}

Record SummaryRecord(const DifferenceSummary& summary) {
    const Statistics& s = summary.statistics;
    return {{"count", RecordValue::Count(s.count)},
            {"not_finite", RecordValue::Count(s.skipped)},
            {"mean", Rounded(s.mean)},
            {"median", Rounded(s.median)},
            {"stddev", Rounded(s.stddev)},
            {"min", Rounded(s.min)},
            {"p90", Rounded(summary.p90)},
            {"p95", Rounded(summary.p95)},
            {"p99", Rounded(summary.p99)},
            {"max", Rounded(s.max)}};
}

Record ComponentsRecord(const LabComponents& d) {
    return {{"dL", Rounded(d.dL)},
            {"da", Rounded(d.da)},
            {"db", Rounded(d.db)},
            {"dC", Rounded(d.dC)},
            {"dH", Rounded(d.dH)}};
}

Record PairRecord(const ComparedPair& pair, bool referenceIds, bool measuredIds) {
    // Patch indexes are 0-based in the comparison; adding 1 writes index 0 as sample 1.
    return {{"reference_sample", RecordValue::Count(pair.reference + 1)},
            {"measured_sample", RecordValue::Count(pair.measured + 1)},
            {"reference_id", Id(pair.referenceId, referenceIds)},
            {"measured_id", Id(pair.measuredId, measuredIds)},
            {"name", RecordValue::Text(pair.name)},
            {"reference_device", RecordValue::Numbers(pair.referenceDevice, true)},
            {"measured_device", RecordValue::Numbers(pair.measuredDevice, true)},
            {"reference_repeats", RecordValue::Count(pair.referenceRepeats)},
            {"reference_lab", LabTriple(pair.referenceLab)},
            {"measured_lab", LabTriple(pair.measuredLab)},
            {"de76", Rounded(pair.de76)},
            {"de2000", Rounded(pair.de2000)},
            {"difference", Rounded(pair.difference)},
            {"components", RecordValue::Keyed(ComponentsRecord(pair.components))}};
}

Record ToneRowRecord(const ToneRow& row) {
    return {{"ink", RecordValue::Text(row.name)},
            {"nominal", RecordValue::Number(row.nominal)},
            {"reference", Rounded(row.reference)},
            {"measured", Rounded(row.measured)},
            {"difference", Rounded(row.difference)}};
}

} // namespace chartkit
