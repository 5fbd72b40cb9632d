#include "chartkit/comparison/chart_comparison.h"

#include <algorithm>

#include "chartkit/errors/chart_error.h"
#include "chartkit/model/patch_values.h"

namespace chartkit {
namespace {

LabColor LabOf(const ChartColour& colour, std::size_t index) {
    const Lab lab = colour.LabOf(index);
    return {lab.l, lab.a, lab.b};
}

} // namespace

void RequireLab(const Chart& chart, const ChartColour& colour) {
    if (colour.Has(Space::Lab)) {
        return;
    }
    const std::string reasons = colour.Reasons(Space::Lab);
    throw ChartError(chart.Name() + ": the chart carries no L*a*b* under " +
                     colour.Condition().name +
                     (reasons.empty() ? " (nor XYZ or spectra to derive it from)" : reasons));
}

ChartComparison CompareCharts(const Chart& reference, const ChartColour& referenceColour,
                              const Chart& measured, const ChartColour& measuredColour, PairBy by) {
    ChartComparison result;
    result.pairing = PairPatches(reference, measured, by);
    const auto& refPatches = reference.Patches();
    for (const PatchPair& match : result.pairing.pairs) {
        const CColorPatch& ref = refPatches[match.first];
        const bool refHasLab = referenceColour.PatchHas(match.first, Space::Lab);
        const bool measHasLab = measuredColour.PatchHas(match.second, Space::Lab);
        if (!refHasLab || !measHasLab) {
            if (!refHasLab) {
                result.referenceWithoutLab.push_back(match.first);
            }
            if (!measHasLab) {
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
        pair.referenceLab = LabOf(referenceColour, match.first);
        pair.measuredLab = LabOf(measuredColour, match.second);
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
