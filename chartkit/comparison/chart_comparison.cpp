#include "chartkit/comparison/chart_comparison.h"

#include <algorithm>

#include "chartkit/errors/chart_error.h"
#include "chartkit/model/patch_values.h"

namespace chartkit {
namespace {

LabColor LabOf(const CColorPatch& patch) {
    const tagLAB lab = patch.GetLAB();
    return {lab.l, lab.a, lab.b};
}

} // namespace

void RequireLab(const Chart& chart) {
    if (!chart.Has(Space::Lab)) {
        throw ChartError(chart.Name() +
                         ": the chart carries no L*a*b* (nor XYZ or spectra to derive it from)");
    }
}

ChartComparison CompareCharts(const Chart& reference, const Chart& measured, PairBy by) {
    ChartComparison result;
    result.pairing = PairPatches(reference, measured, by);
    const auto& refPatches = reference.Patches();
    const auto& measPatches = measured.Patches();
    for (const PatchPair& match : result.pairing.pairs) {
        const CColorPatch& ref = refPatches[match.first];
        const CColorPatch& meas = measPatches[match.second];
        if (!ref.IsLABPresent() || !meas.IsLABPresent()) {
            if (!ref.IsLABPresent()) {
                result.referenceWithoutLab.push_back(match.first);
            }
            if (!meas.IsLABPresent()) {
                result.measuredWithoutLab.push_back(match.second);
            }
            continue;
        }
        ComparedPair pair;
        pair.reference = match.first;
        pair.measured = match.second;
        pair.referenceId = reference.SampleId(match.first);
        pair.measuredId = measured.SampleId(match.second);
        pair.name = DisplayName(ref);
        pair.referenceLab = LabOf(ref);
        pair.measuredLab = LabOf(meas);
        pair.de76 = DeltaE76(pair.referenceLab, pair.measuredLab);
        pair.de2000 = DeltaE2000(pair.referenceLab, pair.measuredLab);
        result.pairs.push_back(pair);
    }
    std::stable_sort(
        result.pairs.begin(), result.pairs.end(),
        [](const ComparedPair& a, const ComparedPair& b) { return a.de2000 > b.de2000; });
    return result;
}

std::vector<double> Differences(const ChartComparison& comparison, bool de2000) {
    std::vector<double> values;
    for (const auto& pair : comparison.pairs) {
        values.push_back(de2000 ? pair.de2000 : pair.de76);
    }
    return values;
}

std::string WithoutLabText(const Chart& reference, const Chart& measured,
                           const ChartComparison& comparison) {
    std::string text;
    if (!comparison.referenceWithoutLab.empty()) {
        text += reference.Name() + " " + SamplesText(comparison.referenceWithoutLab);
    }
    if (!comparison.measuredWithoutLab.empty()) {
        text += std::string(text.empty() ? "" : " and ") + measured.Name() + " " +
                SamplesText(comparison.measuredWithoutLab);
    }
    return text;
}

} // namespace chartkit
