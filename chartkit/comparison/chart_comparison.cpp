/*
 * Pairs two charts' patches and computes the colour difference of every pair that has L*a*b* on
 * both sides. CompareCharts first pairs the patches through PairCharts. It then builds one
 * device-value row per pair for the patch groups and, when media-relative colour is asked for,
 * finds each chart's paper among the pairs. Every L*a*b* is read through a LabSource, which
 * returns either the chart's own colour or the colour relative to its paper. The kept pairs are
 * sorted worst first, and result.device is filled afterwards so that it lines up with them. The
 * free helpers below give the views of a finished comparison that the press check uses: difference
 * lists, finiteness tests and the without-L*a*b* text.
 */
#include "chartkit/comparison/chart_comparison.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "chartkit/comparison/media_relative.h"
#include "chartkit/difference/device_pairing.h"
#include "chartkit/difference/statistics.h"
#include "chartkit/errors/chart_error.h"
#include "chartkit/model/patch_values.h"
#include "chartkit/pairing/device_value_pairing.h"

namespace chartkit {
namespace {

// Where a pair's L*a*b* come from: the chart's colour, or its colour
// relative to its paper.
struct LabSource {
    // Holds a reference to the colour, so a LabSource must not outlive the ChartColour it was
    // built from.
    const ChartColour& colour;
    std::optional<MediaRelative> relative;

    Lab Of(std::size_t index) const {
        // relative is only set by MakeRelative; otherwise the absolute colour is used.
        if (relative) {
            return relative->LabOf(colour, index);
        }
        const Lab lab = colour.LabOf(index);
        return {lab.l, lab.a, lab.b};
    }
};

// The reference colour of a pair: its patch, or the mean of its repeats.
bool ReferenceLab(const LabSource& reference, const Pairing& pairing, std::size_t pairIndex,
                  Lab& lab, std::size_t& repeats) {
    // match.first is the reference patch index and match.second the measured one.
    const PatchPair& match = pairing.pairs[pairIndex];
    // Repeats are used only when repeatsFirst runs parallel to the pairs and this pair has at
    // least two patches. Otherwise the single patch is used, and its PatchHas result decides
    // whether it counts.
    if (pairing.repeatsFirst.size() != pairing.pairs.size() ||
        pairing.repeatsFirst[pairIndex].size() < 2) {
        lab = reference.Of(match.first);
        repeats = 1;
        return reference.colour.PatchHas(match.first, Space::Lab);
    }
    std::vector<Lab> colors;
    for (const std::size_t index : pairing.repeatsFirst[pairIndex]) {
        // A single repeat without L*a*b* makes the whole pair count as lacking L*a*b*.
        if (!reference.colour.PatchHas(index, Space::Lab)) {
            return false;
        }
        colors.push_back(reference.Of(index));
    }
    // Selects every collected colour, so AverageLab averages all repeats: three repeats give the
    // indexes {0, 1, 2} and repeats = 3.
    std::vector<std::size_t> all(colors.size());
    for (std::size_t i = 0; i < all.size(); ++i) {
        all[i] = i;
    }
    lab = AverageLab(colors, all);
    repeats = colors.size();
    return true;
}

// The device values of pair `p` the groups go by: the reference's, or the
// measured chart's where the reference has none.
const std::vector<double>* GroupDevice(const DeviceValues& reference, const DeviceValues& measured,
                                       const PatchPair& pair) {
    // The reference's device values are preferred whenever it has any kind. nullptr is returned
    // only when neither chart has device values.
    if (reference.kind != DeviceKind::None) {
        return &reference.patches[pair.first];
    }
    return measured.kind != DeviceKind::None ? &measured.patches[pair.second] : nullptr;
}

// Each chart's paper among the pairs, and the colour relative to it.
void MakeRelative(const Chart& reference, const Chart& measured, const Pairing& pairing,
                  const DeviceValues& groups, double tolerance, LabSource& referenceLab,
                  LabSource& measuredLab) {
    // Filled together, so index i of both lists is one paper pair.
    std::vector<std::size_t> referencePaper;
    std::vector<std::size_t> measuredPaper;
    for (std::size_t p = 0; p < pairing.pairs.size(); ++p) {
        // groups.patches is indexed by pair index, so it must hold one row per pair in pairing
        // order, as CompareCharts builds it.
        const std::vector<double>& device = groups.patches[p];
        if (InGroup(PatchGroup::Paper, groups.kind, groups.full, device, tolerance)) {
            referencePaper.push_back(pairing.pairs[p].first);
            measuredPaper.push_back(pairing.pairs[p].second);
        }
    }
    // Checking the reference list is enough, because both lists grow together.
    if (referencePaper.empty()) {
        throw ChartError("media-relative colour needs the paper of both charts, and no pair of " +
                         reference.Name() + " and " + measured.Name() +
                         " has device values that are all 0");
    }
    // An empty result means that chart's paper has no XYZ; the loop below turns this into a named
    // refusal.
    referenceLab.relative = MediaRelative::Of(referenceLab.colour, referencePaper);
    measuredLab.relative = MediaRelative::Of(measuredLab.colour, measuredPaper);
    for (const auto& [chart, source, paper] :
         {std::tuple{&reference, &referenceLab, &referencePaper},
          std::tuple{&measured, &measuredLab, &measuredPaper}}) {
        if (!source->relative) {
            throw ChartError(chart->Name() + ": the paper " + SamplesText(*paper) +
                             " has no XYZ for media-relative colour");
        }
    }
}

// The pairing of the charts' patches by the rule asked for, and, unless the
// device values paired them, whether the device values of the pairs agree.
void PairCharts(const Chart& reference, const Chart& measured, const CompareOptions& options,
                ChartComparison& result) {
    // With device pairing, agreement stays at its default, which CheckDevices relies on.
    if (options.by == PairBy::Device) {
        result.pairing = PairByDevice(reference, measured, options.pairTolerance);
        return;
    }
    PairingOptions pairing;
    pairing.by = options.by;
    pairing.deviceTolerance = options.deviceTolerance;
    pairing.deviceRuleOffered = true;
    result.pairing = PairPatches(reference, measured, pairing);
    result.agreement =
        CheckDeviceValues(reference, measured, result.pairing, options.deviceTolerance);
}

// The differences of a pair whose L*a*b* are set, by every formula shown.
void TakeDifferences(const Formula& formula, ComparedPair& pair) {
    // dE*ab and CIEDE2000 are always computed alongside the chosen formula, so reports can show
    // all three.
    pair.de76 = DeltaE76(pair.referenceLab, pair.measuredLab);
    pair.de2000 = DeltaE2000(pair.referenceLab, pair.measuredLab);
    pair.difference = Difference(formula, pair.referenceLab, pair.measuredLab);
    pair.components = DifferenceComponents(pair.referenceLab, pair.measuredLab);
}

// Worst first: pairs whose difference overflowed, then the largest; pairs
// without a difference (a cell holding text) last.
void SortWorstFirst(std::vector<ComparedPair>& pairs) {
    // The stable sort keeps pairing order among equal differences. Pairs that have a difference
    // come before pairs that have none, and WorseDifference orders the rest.
    std::stable_sort(pairs.begin(), pairs.end(), [](const ComparedPair& a, const ComparedPair& b) {
        if (HasDifference(a) != HasDifference(b)) {
            return HasDifference(a);
        }
        return WorseDifference(a.difference, b.difference);
    });
}

} // namespace

void RequireLab(const Chart& chart, const ChartColour& colour) {
    if (colour.Has(Space::Lab)) {
        return;
    }
    // The colour's notes supply the reason when they give one; otherwise a generic explanation is
    // used.
    const std::string reasons = colour.Reasons(Space::Lab);
    throw ChartError(chart.Name() + ": the chart carries no L*a*b*" +
                     (reasons.empty() ? " (nor XYZ or spectra to derive it from)" : reasons));
}

void RequireLab(const Chart& chart) {
    RequireLab(chart, ChartColour::Of(chart));
}

ChartComparison CompareCharts(const Chart& reference, const Chart& measured,
                              const CompareOptions& options) {
    return CompareCharts(reference, ChartColour::Of(reference), measured, ChartColour::Of(measured),
                         options);
}

ChartComparison CompareCharts(const Chart& reference, const ChartColour& referenceColour,
                              const Chart& measured, const ChartColour& measuredColour,
                              const CompareOptions& options) {
    ChartComparison result;
    result.formula = options.formula;
    PairCharts(reference, measured, options, result);
    const DeviceValues refDevice = DeviceValuesOf(reference);
    const DeviceValues measDevice = DeviceValuesOf(measured);
    // The patch groups follow the reference's device values whenever it has any.
    const bool groupsFromReference = refDevice.kind != DeviceKind::None;
    const DeviceValues& groupSource = groupsFromReference ? refDevice : measDevice;
    // Built in pairing order, before pairs are filtered or sorted, and used only for the paper
    // search. A pair with no device values on either side gets an empty row.
    DeviceValues pairDevice{groupSource.kind, groupSource.full, {}};
    for (const PatchPair& match : result.pairing.pairs) {
        const std::vector<double>* device = GroupDevice(refDevice, measDevice, match);
        pairDevice.patches.push_back(device == nullptr ? std::vector<double>{} : *device);
    }
    LabSource referenceLab{referenceColour, std::nullopt};
    LabSource measuredLab{measuredColour, std::nullopt};
    if (options.mediaRelative) {
        MakeRelative(reference, measured, result.pairing, pairDevice, options.groupTolerance,
                     referenceLab, measuredLab);
        // relative is set here, because MakeRelative throws otherwise.
        result.referencePaper = referenceLab.relative->Paper();
        result.measuredPaper = measuredLab.relative->Paper();
    }
    // Only kind and full are set now; the rows are added after sorting.
    result.device.kind = groupSource.kind;
    result.device.full = groupSource.full;

    for (std::size_t p = 0; p < result.pairing.pairs.size(); ++p) {
        const PatchPair& match = result.pairing.pairs[p];
        const bool measLab = measuredColour.PatchHas(match.second, Space::Lab);
        ComparedPair pair;
        const bool refLab =
            ReferenceLab(referenceLab, result.pairing, p, pair.referenceLab, pair.referenceRepeats);
        // A pair lacking L*a*b* on either side is recorded and skipped. Both of its patches are
        // recorded when both lack L*a*b*.
        if (!refLab || !measLab) {
            if (!refLab) {
                result.referenceWithoutLab.push_back(match.first);
            }
            if (!measLab) {
                result.measuredWithoutLab.push_back(match.second);
            }
            continue;
        }
        pair.reference = match.first;
        pair.measured = match.second;
        pair.referenceId = reference.SampleId(match.first);
        pair.measuredId = measured.SampleId(match.second);
        // The pair takes the reference patch's name.
        pair.name = DisplayName(reference.Patches()[match.first]);
        pair.measuredLab = measuredLab.Of(match.second);
        TakeDifferences(options.formula, pair);
        if (refDevice.kind != DeviceKind::None) {
            pair.referenceDevice = refDevice.patches[match.first];
        }
        if (measDevice.kind != DeviceKind::None) {
            pair.measuredDevice = measDevice.patches[match.second];
        }
        result.pairs.push_back(std::move(pair));
    }
    // Sorting must come before filling result.device, so that its rows line up with the sorted
    // pairs.
    SortWorstFirst(result.pairs);
    if (result.device.kind != DeviceKind::None) {
        for (const ComparedPair& pair : result.pairs) {
            // For example, a reference without device values and a measured chart with CMYK take
            // each pair's measuredDevice.
            result.device.patches.push_back(groupsFromReference ? pair.referenceDevice
                                                                : pair.measuredDevice);
        }
    }
    return result;
}

ChartComparison CompareCharts(const Chart& reference, const Chart& measured, PairBy by) {
    CompareOptions options;
    options.by = by;
    return CompareCharts(reference, measured, options);
}

std::vector<double> Differences(const ChartComparison& comparison, bool de2000) {
    std::vector<double> values;
    for (const auto& pair : comparison.pairs) {
        // Listed in the comparison's order, which is worst first.
        values.push_back(de2000 ? pair.de2000 : pair.de76);
    }
    return values;
}

std::vector<double> FormulaDifferences(const ChartComparison& comparison) {
    std::vector<double> values;
    for (const auto& pair : comparison.pairs) {
        values.push_back(pair.difference);
    }
    return values;
}

// Only NaN counts as missing; an infinite L*a*b* still has a difference, which NonFinitePairs then
// flags.
bool HasDifference(const ComparedPair& pair) {
    for (const Lab& lab : {pair.referenceLab, pair.measuredLab}) {
        if (std::isnan(lab.l) || std::isnan(lab.a) || std::isnan(lab.b)) {
            return false;
        }
    }
    return true;
}

bool HasFiniteDifferences(const ComparedPair& pair) {
    return std::isfinite(pair.de76) && std::isfinite(pair.de2000) &&
           std::isfinite(pair.difference) && std::isfinite(pair.components.dL) &&
           std::isfinite(pair.components.da) && std::isfinite(pair.components.db) &&
           std::isfinite(pair.components.dC) && std::isfinite(pair.components.dH);
}

std::vector<std::size_t> NonFinitePairs(const ChartComparison& comparison) {
    std::vector<std::size_t> indexes;
    for (std::size_t i = 0; i < comparison.pairs.size(); ++i) {
        const ComparedPair& pair = comparison.pairs[i];
        // Pairs holding text (NaN) are excluded, so they are not reported as overflows.
        if (HasDifference(pair) && !HasFiniteDifferences(pair)) {
            indexes.push_back(i);
        }
    }
    return indexes;
}

std::string WithoutLabText(const Chart& reference, const Chart& measured,
                           const ChartComparison& comparison, bool full) {
    // A limit of 0 makes SamplesText list the samples in full.
    const std::size_t maxRanges = full ? 0 : kShortRanges;
    std::string text;
    if (!comparison.referenceWithoutLab.empty()) {
        text += reference.Name() + " " + SamplesText(comparison.referenceWithoutLab, maxRanges);
    }
    if (!comparison.measuredWithoutLab.empty()) {
        // " and " is added only when both charts have patches without L*a*b*.
        text += std::string(text.empty() ? "" : " and ") + measured.Name() + " " +
                SamplesText(comparison.measuredWithoutLab, maxRanges);
    }
    return text;
}

} // namespace chartkit
