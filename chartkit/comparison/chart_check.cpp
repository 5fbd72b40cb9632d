/*
 * Runs a press check of two charts in a fixed order, with a single ChartCheck as the shared state
 * that every step fills in. CheckCharts loads both charts, takes their colour under options.colour
 * and requires L*a*b*. It then checks the measurement conditions, compares the charts, and checks
 * the pairing and the device values. After that it notes the filler patches, warns of non-finite
 * pairs, and fills the summary, the tones and the verdicts. Each helper appends its sentences to
 * check.warnings or check.notes, and throws a ChartError to refuse. A refusal ends the check
 * before any later step runs. CheckPairing and CheckDevices read check.comparison, so they must
 * follow CompareCharts.
 */
#include "chartkit/comparison/chart_check.h"

#include <algorithm>
#include <utility>

#include "chartkit/comparison/check_tones.h"
#include "chartkit/conditions/condition_check.h"
#include "chartkit/errors/chart_error.h"
#include "chartkit/text/number_format.h"
#include "chartkit/text/utf8_text.h"

namespace chartkit {
namespace {

// Differing measurement conditions stop the comparison unless forced.
void CheckConditions(bool force, ChartCheck& check) {
    // CompareConditions sorts each stated condition into conflicts, conditions a chosen one
    // settled, and conditions only one chart states.
    const ConditionCheck conditions = CompareConditions(check.reference, check.referenceColour,
                                                        check.measured, check.measuredColour);
    // Conflicting conditions refuse unless forced; when forced they fall through and become
    // warnings below.
    if (!conditions.conflicts.empty() && !force) {
        std::string text;
        for (const auto& conflict : conditions.conflicts) {
            // Joins the conflicts with "; " and no leading separator: "A" and "B" give "A; B".
            text += (text.empty() ? "" : "; ") + conflict;
        }
        // Choosing a condition is only offered as a remedy when both charts carry spectra, because
        // only then can both colours be derived under one condition.
        const bool spectra =
            check.reference.Has(Space::Spectral) && check.measured.Has(Space::Spectral);
        throw ChartError(text +
                         ". The colour differences would mix the prints' differences "
                         "with those of the conditions; " +
                         (spectra ? RemedyText(Remedy::ChooseCondition) +
                                        " derive both charts' colour from their spectra under "
                                        "one condition, "
                                  : RemedyText()) +
                         RemedyText(Remedy::Force) + " compares anyway");
    }
    // Reached when there is no conflict or the check is forced; an empty conflict list adds no
    // warning.
    check.warnings.insert(check.warnings.end(), conditions.conflicts.begin(),
                          conditions.conflicts.end());
    check.notes.insert(check.notes.end(), conditions.settled.begin(), conditions.settled.end());
    check.notes.insert(check.notes.end(), conditions.oneSided.begin(), conditions.oneSided.end());
    // Each chart is visited with its own colour, reference first, so every note is prefixed with
    // the right chart's name.
    for (const auto& [chart, colour] :
         {std::pair<const Chart*, const ChartColour*>{&check.reference, &check.referenceColour},
          {&check.measured, &check.measuredColour}}) {
        for (const std::string& note : chart->Loaded().Notes()) {
            // The chart's name goes through RepairUtf8 before it is joined to each note.
            check.notes.push_back(RepairUtf8(chart->Name()) + ": " + note);
        }
        for (const std::string& note : colour->Notes()) {
            check.notes.push_back(RepairUtf8(chart->Name()) + ": " + note);
        }
        // A cell holding text gives its pair no difference (HasDifference is false), so the user
        // is told that the pair is left out rather than seeing it silently missing.
        for (const TextCell& cell : colour->FromFile().TextCells()) {
            check.notes.push_back(RepairUtf8(chart->Name()) + ": " + DescribeTextCell(cell) +
                                  "; its pair has no difference and takes no part in the "
                                  "statistics");
        }
    }
}

// Refuses a pairing that leaves nothing to compare, or leaves patches out when allowUnpaired is
// not set.
void CheckPairing(const ChartCheck& check, const CheckOptions& options) {
    const ChartComparison& comparison = check.comparison;
    // Nothing paired and nothing lacking L*a*b* means the pairing rule matched no patch at all.
    if (comparison.pairs.empty() && comparison.referenceWithoutLab.empty() &&
        comparison.measuredWithoutLab.empty()) {
        throw ChartError("no patch of " + check.measured.Name() + " pairs with one of " +
                         check.reference.Name() + " by " + PairByText(comparison.pairing.by));
    }
    const std::string unpaired =
        UnpairedText(check.reference, check.measured, comparison.pairing, options.fullLists);
    const std::string withoutLab =
        WithoutLabText(check.reference, check.measured, comparison, options.fullLists);
    // Even when nothing is unpaired, or unpaired patches are allowed, the check refuses if no pair
    // has L*a*b* on both sides, for example when every paired patch lacks L*a*b* and allowUnpaired
    // is set.
    if ((unpaired.empty() && withoutLab.empty()) || options.allowUnpaired) {
        if (comparison.pairs.empty()) {
            throw ChartError("no pair of " + check.reference.Name() + " and " +
                             check.measured.Name() + " has L*a*b* on both sides");
        }
        return;
    }
    std::string text;
    if (!unpaired.empty()) {
        // The count of unpaired patches on both sides picks the verb: one unpaired reference patch
        // and none measured gives "has".
        const std::size_t count =
            comparison.pairing.unpairedFirst.size() + comparison.pairing.unpairedSecond.size();
        text = unpaired + (count == 1 ? " has" : " have") + " no partner by " +
               PairByText(comparison.pairing.by);
        // The pairing's fallback explanation, when it has one, is added in parentheses.
        if (!comparison.pairing.fallback.empty()) {
            text += " (" + comparison.pairing.fallback + ")";
        }
    }
    if (!withoutLab.empty()) {
        text += std::string(text.empty() ? "" : "; ") + "no L*a*b* for " + withoutLab;
    }
    // The refusal states how many pairs would be compared if the remedy were used.
    throw ChartError(text + "; " + RemedyText(Remedy::AllowUnpaired) + " compares the " +
                     std::to_string(comparison.pairs.size()) + " pairs anyway");
}

void CheckDevices(ChartCheck& check, const CheckOptions& options) {
    const ChartComparison& comparison = check.comparison;
    // Pairing by device values skips the agreement check in PairCharts, so there is nothing to
    // judge.
    if (comparison.pairing.by == PairBy::Device) {
        return;
    }
    const DeviceAgreement& agreement = comparison.agreement;
    // An empty space means the charts share no kind of device values. A note is added only when
    // the first pair carries device values on either side.
    if (agreement.space.empty()) {
        const bool refHas =
            !comparison.pairs.empty() && !comparison.pairs[0].referenceDevice.empty();
        const bool measHas =
            !comparison.pairs.empty() && !comparison.pairs[0].measuredDevice.empty();
        if (refHas || measHas) {
            check.notes.push_back("the device values were not compared: " + check.reference.Name() +
                                  " and " + check.measured.Name() + " carry none of the same kind");
        }
        return;
    }
    // An empty text means every pair's device values agree within deviceTolerance.
    const std::string text =
        DisagreementText(agreement, comparison.pairing, options.compare.deviceTolerance);
    if (text.empty()) {
        return;
    }
    // Disagreeing device values refuse unless forced; when forced they become a warning.
    if (!options.force) {
        throw ChartError(text +
                         ". The paired patches were not printed from the same values: the charts "
                         "are in another layout or of another chart (" +
                         RemedyText(Remedy::PairByDevice) + " pairs by the device values; " +
                         RemedyText(Remedy::Force) + " compares anyway)");
    }
    check.warnings.push_back(text);
}

// Pairs whose L*a*b* overflow the formulas are named: their differences may
// be of any size, so they fail the check (and the statistics leave them out).
void WarnNonFinite(ChartCheck& check, const CheckOptions& options) {
    // The failed indexes follow the comparison's order, which is worst first.
    const std::vector<std::size_t> failed = NonFinitePairs(check.comparison);
    if (failed.empty()) {
        return;
    }
    std::vector<std::size_t> samples;
    for (const std::size_t i : failed) {
        // The measured patch indexes are collected and sorted so that SamplesText lists them in
        // ascending order.
        samples.push_back(check.comparison.pairs[i].measured);
    }
    std::sort(samples.begin(), samples.end());
    // The first failed pair is the worst, because overflowed differences sort before every number.
    // Its dE*ab and CIEDE2000 are quoted, labelled "the worst" when there are several.
    const ComparedPair& first = check.comparison.pairs[failed.front()];
    const bool one = failed.size() == 1;
    check.warnings.push_back(
        check.measured.Name() + " " + SamplesText(samples, options.fullLists ? 0 : kShortRanges) +
        (one ? " has" : " have") + " no finite colour difference from " + check.reference.Name() +
        ": L*a*b* this far out overflow the formulas (" + (one ? "" : "the worst: ") + "dE*ab " +
        FormatShortest(first.de76) + ", CIEDE2000 " + FormatShortest(first.de2000) +
        "); the check fails, and the statistics leave " + (one ? "the pair" : "them") + " out");
}

} // namespace

// The qualified name selects the namespace function taking the verdicts rather than this member.
bool ChartCheck::WithinTolerance() const {
    return NonFinitePairs(comparison).empty() && chartkit::WithinTolerance(verdicts);
}

ChartCheck CheckCharts(const std::string& referencePath, const std::string& measuredPath,
                       const CheckOptions& options) {
    // The reference is read into a variable first because the order in which function arguments
    // are evaluated is unspecified. Reading it first makes a reference read error win over a
    // measured one.
    const auto referenceFile = ChartFile::Read(referencePath, options.inputLimit);
    return CheckCharts(referenceFile, ChartFile::Read(measuredPath, options.inputLimit), options);
}

ChartCheck CheckCharts(const std::shared_ptr<const ChartFile>& referenceFile,
                       const std::shared_ptr<const ChartFile>& measuredFile,
                       const CheckOptions& options) {
    // A table number of 0 selects each file's first table with data.
    Chart reference = Chart::Load(referenceFile, options.referenceTable);
    Chart measured = Chart::Load(measuredFile, options.measuredTable);
    ChartColour referenceColour = ChartColour::Of(reference, options.colour);
    ChartColour measuredColour = ChartColour::Of(measured, options.colour);
    // Both charts must carry L*a*b* under the chosen condition before anything is compared.
    RequireLab(reference, referenceColour);
    RequireLab(measured, measuredColour);
    // The comparison, summary, tones, verdicts, source, warnings and notes start empty and are
    // filled below in order.
    ChartCheck check{std::move(reference),
                     std::move(measured),
                     std::move(referenceColour),
                     std::move(measuredColour),
                     {},
                     {},
                     {},
                     {},
                     {},
                     {},
                     {}};
    // Conditions are checked before pairing, so a condition conflict refuses without paying for
    // the comparison.
    CheckConditions(options.force, check);
    // The check's groupTolerance replaces the one in the compare options, so media-relative paper
    // is found with the same tolerance the verdicts use.
    CompareOptions compare = options.compare;
    compare.groupTolerance = options.groupTolerance;
    check.comparison = CompareCharts(check.reference, check.referenceColour, check.measured,
                                     check.measuredColour, compare);
    check.notes.insert(check.notes.end(), check.comparison.pairing.notes.begin(),
                       check.comparison.pairing.notes.end());
    // Either of these calls may throw and end the check.
    CheckPairing(check, options);
    CheckDevices(check, options);
    const Pairing& pairing = check.comparison.pairing;
    // fillersFirst belongs to the reference and fillersSecond to the measured chart; three fillers
    // give "left out 3 filler patches".
    for (const auto& [chart, fillers] : {std::pair<const Chart*, const std::vector<std::size_t>*>{
                                             &check.reference, &pairing.fillersFirst},
                                         {&check.measured, &pairing.fillersSecond}}) {
        if (!fillers->empty()) {
            check.notes.push_back("left out " + std::to_string(fillers->size()) + " filler " +
                                  (fillers->size() == 1 ? "patch" : "patches") + " of " +
                                  chart->Name() + " (SAMPLE_ID 0, " +
                                  SamplesText(*fillers, options.fullLists ? 0 : kShortRanges) +
                                  ") that pad its page");
        }
    }
    WarnNonFinite(check, options);
    check.summary = SummariseComparison(check.comparison);
    check.tones = CompareChartTones(check.reference, check.referenceColour, check.measured,
                                    check.measuredColour, check.comparison, options.tones);
    // The verdicts use the tone deviations, so the tones must be computed first.
    check.verdicts = CheckComparison(check.comparison, options.rules, options.groupTolerance,
                                     check.tones.deviations);
    check.toleranceSource = options.toleranceSource;
    return check;
}

} // namespace chartkit
