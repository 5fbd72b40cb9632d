// The condition check of a comparison of two charts.
#include "chartkit/conditions/condition_check.h"

#include "chartkit/text/utf8_text.h"

namespace chartkit {
namespace {

// Whether a chart's L*a*b* were derived from its spectra under its colour condition.
bool FromSpectra(const Chart& chart, const ChartColour& colour) {
    // Needs both XYZ and L*a*b* derived and a computable condition, so a chart whose file columns
    // apply never counts.
    return chart.Has(Space::Spectral) && colour.Derived(Space::Lab) && colour.Derived(Space::Xyz) &&
           colour.Condition().condition.has_value();
}

// The illuminant (part 0) or observer (part 1) a chart's colour is under.
StatedCondition ColourPart(const Chart& chart, const ChartColour& colour, int part) {
    const StatedCondition& stated =
        part == 0 ? colour.Stated().illuminant : colour.Stated().observer;
    // Otherwise the part is compared as the header states it.
    if (!FromSpectra(chart, colour)) {
        return stated;
    }
    const Condition& used = *colour.Condition().condition;
    StatedCondition derived;
    derived.value = part == 0 ? used.illuminant : ObserverName(used.observer);
    // A chosen condition takes precedence over the header's source when the part's source is
    // given.
    if (colour.Condition().chosen) {
        derived.source = "chosen, derived from its spectra";
    } else if (stated.Stated()) {
        derived.source = stated.source;
    } else {
        derived.source = "not stated, derived from its spectra as " + derived.value;
    }
    return derived;
}

std::string Describe(const StatedCondition& condition, const Chart& chart) {
    return condition.value + " in " + chart.Name() + " (" + condition.source + ")";
}

std::string Article(const char* what) {
    // Checks only the first letter against lowercase vowels: "illuminant" and "observer" get
    // "states an", "measurement condition" and "filter" get "states a".
    return std::string("aeiou").find(what[0]) != std::string::npos ? " states an " : " states a ";
}

} // namespace

ConditionCheck CompareConditions(const Chart& first, const ChartColour& firstColour,
                                 const Chart& second, const ChartColour& secondColour) {
    ConditionCheck check;
    // Only when both charts derive colour from spectra under a chosen condition do differing
    // stated illuminants or observers become settled notes rather than conflicts; the note quotes
    // the first chart's condition name.
    const bool chosenForBoth = FromSpectra(first, firstColour) &&
                               FromSpectra(second, secondColour) &&
                               firstColour.Condition().chosen && secondColour.Condition().chosen;
    // The Stated fields refer into the two ChartColour objects, which outlive the loop below.
    const struct {
        const char* what;
        StatedCondition first;
        StatedCondition second;
        const StatedCondition& firstStated;
        const StatedCondition& secondStated;
    } items[] = {
        {"illuminant", ColourPart(first, firstColour, 0), ColourPart(second, secondColour, 0),
         firstColour.Stated().illuminant, secondColour.Stated().illuminant},
        {"observer", ColourPart(first, firstColour, 1), ColourPart(second, secondColour, 1),
         firstColour.Stated().observer, secondColour.Stated().observer},
        {"measurement condition", firstColour.Stated().mode, secondColour.Stated().mode,
         firstColour.Stated().mode, secondColour.Stated().mode},
        {"filter", firstColour.Stated().filter, secondColour.Stated().filter,
         firstColour.Stated().filter, secondColour.Stated().filter}};
    for (const auto& item : items) {
        const bool colourPart =
            std::string(item.what) == "illuminant" || std::string(item.what) == "observer";
        // Illuminant and observer are skipped entirely in this case, whether or not a note was
        // added.
        if (chosenForBoth && colourPart) {
            if (item.firstStated.Stated() && item.secondStated.Stated() &&
                item.firstStated.value != item.secondStated.value) {
                check.settled.push_back(RepairUtf8(
                    std::string("the files state different ") + item.what + "s (" +
                    Describe(item.firstStated, first) + ", " + Describe(item.secondStated, second) +
                    "); both charts' colour is derived from their spectra under " +
                    firstColour.Condition().name + ", as chosen"));
            }
            continue;
        }
        // Stated by both and equal adds nothing; differing values are a conflict.
        if (item.first.Stated() && item.second.Stated()) {
            if (item.first.value != item.second.value) {
                check.conflicts.push_back(RepairUtf8(std::string("the ") + item.what +
                                                     " differs: " + Describe(item.first, first) +
                                                     " but " + Describe(item.second, second)));
            }
        } else if (item.first.Stated() || item.second.Stated()) {
            const bool inFirst = item.first.Stated();
            const StatedCondition& stated = inFirst ? item.first : item.second;
            // Skips a part the header did not state, for which ColourPart supplied the value from
            // the spectra.
            if (!(inFirst ? item.firstStated : item.secondStated).Stated()) {
                continue; // taken as D50/2° for colour from spectra, stated by neither
            }
            check.oneSided.push_back(RepairUtf8(
                std::string("only ") + (inFirst ? first.Name() : second.Name()) +
                Article(item.what) + item.what + ": " + stated.value + " (" + stated.source + ")"));
        }
    }
    return check;
}

} // namespace chartkit
