/*
 * Condenses a chart comparison into statistics and verdicts, and builds tolerance rule lists.
 * SummariseComparison summarises three difference lists and averages the pairs' components.
 * CheckComparison copies the pairs that have a difference into a ComparedPatches and hands it to
 * CheckTolerances. ReadTolerance takes rules either straight from text or from a named set in a
 * tolerance file, and PresetTolerance appends rules read that way after a preset's.
 */
#include "chartkit/comparison/comparison_summary.h"

#include <cmath>
#include <limits>

#include "chartkit/difference/tolerance_file.h"
#include "chartkit/difference/tolerance_presets.h"
#include "chartkit/errors/chart_error.h"
#include "chartkit/files/file_paths.h"
#include "chartkit/text/utf8_text.h"

namespace chartkit {

DifferenceSummary SummariseDifferences(const std::vector<double>& values) {
    DifferenceSummary summary;
    // Describe sees every value, non-finite ones included; only the percentiles use the finite
    // subset.
    summary.statistics = Describe(values);
    std::vector<double> finite;
    for (const double value : values) {
        if (std::isfinite(value)) {
            finite.push_back(value);
        }
    }
    // Empty or all non-finite input gives NaN percentiles instead of calling Percentile on an
    // empty list.
    if (finite.empty()) {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        summary.p90 = summary.p95 = summary.p99 = nan;
        return summary;
    }
    summary.p90 = Percentile(finite, 90);
    summary.p95 = Percentile(finite, 95);
    summary.p99 = Percentile(finite, 99);
    return summary;
}

ComparisonSummary SummariseComparison(const ChartComparison& comparison) {
    ComparisonSummary summary;
    summary.de76 = SummariseDifferences(Differences(comparison, false));
    summary.de2000 = SummariseDifferences(Differences(comparison, true));
    summary.formula = SummariseDifferences(FormulaDifferences(comparison));
    std::vector<LabComponents> components;
    // Every pair's components are averaged, including pairs that CheckComparison skips for lacking
    // a difference.
    for (const ComparedPair& pair : comparison.pairs) {
        components.push_back(pair.components);
    }
    summary.components = MeanComponents(components);
    return summary;
}

std::vector<Verdict> CheckComparison(const ChartComparison& comparison,
                                     const std::vector<Rule>& rules, double groupTolerance,
                                     const ToneDeviations& tones) {
    // Pairs without a difference (a cell holding text) are left to the notes;
    // every other pair counts, a difference that is not finite failing its rules.
    ComparedPatches patches;
    patches.device.kind = comparison.device.kind;
    patches.device.full = comparison.device.full;
    // device.patches is read by pair index, so it needs one entry per pair whenever the kind is
    // not None. Each vector in patches grows in step, so entry k of the differences, the L*a*b*
    // values and the device values all belong to the same patch.
    for (std::size_t i = 0; i < comparison.pairs.size(); ++i) {
        const ComparedPair& pair = comparison.pairs[i];
        if (!HasDifference(pair)) {
            continue;
        }
        patches.differences.push_back(pair.difference);
        patches.components.push_back(pair.components);
        patches.referenceLab.push_back(pair.referenceLab);
        patches.measuredLab.push_back(pair.measuredLab);
        // No device values: every patch belongs to `all` alone.
        patches.device.patches.push_back(comparison.device.kind == DeviceKind::None
                                             ? std::vector<double>{}
                                             : comparison.device.patches[i]);
    }
    patches.groupTolerance = groupTolerance;
    patches.tones = tones;
    return CheckTolerances(rules, patches);
}

Tolerance ReadTolerance(const std::string& text, const std::string& set) {
    Tolerance tolerance;
    // The test looks only for '<' or '>': text holding either is parsed as rules, and anything
    // else is opened as a file path.
    if (text.find_first_of("<>") != std::string::npos) {
        tolerance.rules = ParseRules(text);
        tolerance.source = "the command line";
        return tolerance;
    }
    const std::string content = ReadFileText(text);
    std::vector<RuleSet> sets;
    try {
        sets = ParseToleranceFile(content);
    } catch (const RuleSyntaxError& error) {
        throw ChartError(RepairUtf8(text) + ": " + error.what(), text, 0);
    }
    const RuleSet* found = FindRuleSet(sets, set);
    // An empty file is reported before a missing set, whatever FindRuleSet returned.
    if (sets.empty()) {
        throw ChartError(RepairUtf8(text) + ": the file holds no set of rules", text, 0);
    }
    if (found == nullptr) {
        std::string names;
        for (const RuleSet& each : sets) {
            names += (names.empty() ? "" : ", ") + each.name;
        }
        // With no set asked for, the message says the file has several sets to choose from. A name
        // that is absent is quoted along with the comma-separated names the file has.
        throw ChartError(RepairUtf8(text) + ": " +
                             (set.empty() ? std::string("the file holds several sets of rules (") +
                                                RepairUtf8(names) + "); name one"
                                          : "no set of rules is called \"" + RepairUtf8(set) +
                                                "\" (the file has " + RepairUtf8(names) + ")"),
                         text, 0);
    }
    tolerance.rules = found->rules;
    tolerance.formula = found->formula;
    tolerance.source = RepairUtf8(text) + " [" + RepairUtf8(found->name) + "]";
    return tolerance;
}

Tolerance PresetTolerance(const std::string& name, const std::string& more,
                          const std::string& set) {
    const TolerancePreset* preset = FindPreset(name);
    if (preset == nullptr) {
        throw ChartError("no tolerance preset is called \"" + RepairUtf8(name) + "\" (there are " +
                         PresetNames() + ")");
    }
    Tolerance tolerance;
    tolerance.rules = PresetRules(*preset);
    tolerance.source = std::string("preset ") + preset->name + " (" + preset->source + ")";
    // The preset supplies no formula; only the extra rules read from more can set one, and their
    // source is appended after " and ".
    if (!more.empty()) {
        const Tolerance extra = ReadTolerance(more, set);
        tolerance.rules.insert(tolerance.rules.end(), extra.rules.begin(), extra.rules.end());
        tolerance.formula = extra.formula;
        tolerance.source += " and " + extra.source;
    }
    return tolerance;
}

} // namespace chartkit
