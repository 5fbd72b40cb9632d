// Resolving the condition of a chart's colour from what its header states and
// what a user chose.
#include "chartkit/conditions/colour_condition.h"

#include "chartkit/text/utf8_text.h"

namespace chartkit {
namespace {

// Used where the header states no illuminant or observer; ResolveColourCondition compares against
// the same names, so with nothing stated or chosen the file's values still apply.
constexpr const char* kAssumedIlluminant = "D50";
constexpr Observer kAssumedObserver = Observer::kCie1931TwoDegree;

// The observer's normalised name from a user's spelling, or the spelling itself.
std::string ObserverWords(const std::string& text) {
    const std::optional<Observer> observer = ObserverFromText(text);
    // An unknown spelling is returned unchanged, so MakeCondition later fails on it.
    return observer ? ObserverName(*observer) : text;
}

std::string IlluminantWords(const std::string& text) {
    const std::optional<std::string> name = IlluminantName(text);
    return name ? *name : text;
}

// Builds three lists (chosen parts, stated sources, assumed defaults) and joins the non-empty ones
// in that order: a chosen observer with a stated illuminant on source S gives "chosen observer,
// stated: S".
std::string OriginText(const MeasurementConditions& stated, const ColourChoice& choice) {
    std::string chosen;
    std::string statedParts;
    std::string assumed;
    const auto add = [](std::string& list, const std::string& item) {
        list += (list.empty() ? "" : ", ") + item;
    };
    if (!choice.illuminant.empty()) {
        add(chosen, "illuminant");
    } else if (stated.illuminant.Stated()) {
        add(statedParts, stated.illuminant.source);
    } else {
        add(assumed, std::string("illuminant ") + kAssumedIlluminant);
    }
    if (!choice.observer.empty()) {
        add(chosen, "observer");
    } else if (stated.observer.Stated()) {
        // One line (MEASUREMENT_SOURCE) may state both.
        if (statedParts != stated.observer.source) {
            // The comparison is against the whole list, which at this point holds at most the
            // illuminant's source.
            add(statedParts, stated.observer.source);
        }
    } else {
        add(assumed, std::string("observer ") + ObserverName(kAssumedObserver));
    }
    std::string origin;
    if (!chosen.empty()) {
        add(origin, "chosen " + chosen);
    }
    if (!statedParts.empty()) {
        add(origin, "stated: " + statedParts);
    }
    if (!assumed.empty()) {
        add(origin, "not stated, taken as " + assumed);
    }
    return RepairUtf8(origin);
}

} // namespace

// Keeps the order in which KnownIlluminants lists the names.
std::string KnownIlluminantList() {
    std::string list;
    for (const IlluminantInfo& info : KnownIlluminants()) {
        list += (list.empty() ? "" : ", ") + info.name;
    }
    return list;
}

std::string ChoiceProblem(const ColourChoice& choice) {
    // The illuminant is checked first, so when both are unusable only the illuminant is reported.
    if (!choice.illuminant.empty() && !IlluminantName(choice.illuminant)) {
        return RepairUtf8("no spectral data for the illuminant \"" + choice.illuminant +
                          "\"; there are " + KnownIlluminantList());
    }
    if (!choice.observer.empty() && !ObserverFromText(choice.observer)) {
        return RepairUtf8("the observer \"" + choice.observer +
                          "\" is neither 2 (CIE 1931) nor 10 (CIE 1964)");
    }
    return "";
}

bool ColourCondition::IsLibraryCondition() const {
    return condition && chartkit::IsLibraryCondition(*condition);
}

ColourCondition ResolveColourCondition(const MeasurementConditions& stated,
                                       const ColourChoice& choice) {
    ColourCondition result;
    result.chosen = choice.Any();
    result.origin = OriginText(stated, choice);
    // Emission overrides any choice: no condition is made and fileValuesApply keeps its default of
    // true.
    if (stated.emission.Stated()) {
        result.emissive = true;
        result.name = "emission";
        result.failure = "no illuminant applies to emitted light (" + stated.emission.source +
                         ": " + stated.emission.value + ")";
        return result;
    }
    const std::string statedIlluminant =
        stated.illuminant.Stated() ? stated.illuminant.value : kAssumedIlluminant;
    const std::string statedObserver =
        stated.observer.Stated() ? stated.observer.value : ObserverName(kAssumedObserver);
    const std::string illuminant =
        choice.illuminant.empty() ? statedIlluminant : IlluminantWords(choice.illuminant);
    const std::string observer =
        choice.observer.empty() ? statedObserver : ObserverWords(choice.observer);
    result.assumed = !stated.illuminant.Stated() && !stated.observer.Stated();
    // Plain string equality with the header's value as written: a chosen spelling counts as the
    // stated one only when normalising it gives exactly that text.
    result.fileValuesApply = illuminant == statedIlluminant && observer == statedObserver;
    result.name = RepairUtf8(illuminant + "/" + observer);
    const Computed<Condition> condition = MakeCondition(illuminant, observer);
    if (condition) {
        result.condition = *condition;
    } else if (condition.failure() == ColorimetryFailure::kUnknownIlluminant) {
        result.failure =
            RepairUtf8("no spectral data for the illuminant " + illuminant + " (" +
                       stated.illuminant.source + "); there are " + KnownIlluminantList());
    } else {
        result.failure = RepairUtf8("the observer " + observer + " (" + stated.observer.source +
                                    ") is neither the CIE 1931 2° nor the CIE 1964 10° observer");
    }
    return result;
}

} // namespace chartkit
