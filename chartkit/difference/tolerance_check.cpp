/*
 * Checks a list of tolerance rules against the compared patches of a chart and its tone-value
 * deviations, giving each rule a Verdict. CheckTolerances first has CheckSizes verify that the
 * per-patch arrays line up with the differences. Judge then gathers each rule's values, over all
 * patches or over a device-value group through PatchValues, or over tone deviations through
 * ToneValues. It reduces them with Describe, Percentile or MeanComponents and compares the result
 * with the limit through Meets. The functions at the end turn verdicts into text, using enough
 * decimals that the printed value agrees with the outcome.
 */
#include "chartkit/difference/tolerance_check.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <stdexcept>
#include <string>

#include "chartkit/difference/difference_formula.h"
#include "chartkit/difference/statistics.h"
#include "chartkit/text/number_format.h"

namespace chartkit {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Relies on the order of Statistic: every statistic from MeanDL on is the mean of a signed
// component.
bool SignedMean(Statistic statistic) {
    return statistic >= Statistic::MeanDL;
}

bool NeedsComponents(const Rule& rule) {
    // Likewise relies on DL to DH being contiguous in Quantity.
    return SignedMean(rule.statistic) ||
           (rule.quantity >= Quantity::DL && rule.quantity <= Quantity::DH);
}

bool NeedsLab(const Rule& rule) {
    return rule.quantity == Quantity::DCh || rule.quantity == Quantity::Formula;
}

double Component(const LabComponents& d, Statistic statistic) {
    switch (statistic) {
    case Statistic::MeanDL:
        return d.dL;
    case Statistic::MeanDa:
        return d.da;
    case Statistic::MeanDb:
        return d.db;
    case Statistic::MeanDC:
        return d.dC;
    default:
        // MeanDH, and any statistic after it, reads dH.
        return d.dH;
    }
}

double Value(const Rule& rule, const Statistics& s, const std::vector<double>& values,
             const ComponentMeans& means) {
    switch (rule.statistic) {
    case Statistic::Mean:
        return s.mean;
    case Statistic::Median:
        return s.median;
    case Statistic::StdDev:
        return s.stddev;
    case Statistic::Min:
        return s.min;
    case Statistic::Max:
        return s.max;
    case Statistic::Percentile:
        return Percentile(values, rule.percentile);
    // The statistics left are signed means, taken from the component means.
    default:
        return Component(means.mean, rule.statistic);
    }
}

bool FiniteComponents(const LabComponents& d) {
    return std::isfinite(d.dL) && std::isfinite(d.da) && std::isfinite(d.db) &&
           std::isfinite(d.dC) && std::isfinite(d.dH);
}

// The rule's quantity for pair `i`.
double PatchValue(const Rule& rule, const ComparedPatches& patches, std::size_t i) {
    // Components may be empty when no patch rule needs them. CheckSizes makes sure that the
    // quantities which read d only occur when components are present.
    const LabComponents& d = patches.components.empty() ? LabComponents{} : patches.components[i];
    switch (rule.quantity) {
    case Quantity::DL:
        return std::fabs(d.dL);
    case Quantity::Da:
        return std::fabs(d.da);
    case Quantity::Db:
        return std::fabs(d.db);
    case Quantity::DC:
        return std::fabs(d.dC);
    case Quantity::DH:
        return std::fabs(d.dH);
    case Quantity::DCh:
        return DeltaCh2000(patches.referenceLab[i], patches.measuredLab[i]);
    case Quantity::Formula:
        return Difference(rule.formula, patches.referenceLab[i], patches.measuredLab[i]);
    case Quantity::Difference:
        break;
    }
    // Difference, the quantity left, uses the difference computed beforehand for the pair.
    return patches.differences[i];
}

void CheckSizes(const std::vector<Rule>& rules, const ComparedPatches& patches) {
    const std::size_t n = patches.differences.size();
    // Each optional per-patch array must be empty or as long as the differences; the loop below
    // then requires the arrays that a patch rule actually reads.
    const auto fits = [n](std::size_t size) { return size == 0 || size == n; };
    if (!fits(patches.components.size())) {
        throw std::invalid_argument("components do not match the differences one for one");
    }
    if (!fits(patches.referenceLab.size()) || !fits(patches.measuredLab.size())) {
        throw std::invalid_argument("L*a*b* do not match the differences one for one");
    }
    if (!fits(patches.device.patches.size())) {
        throw std::invalid_argument("device values do not match the differences one for one");
    }
    for (const Rule& rule : rules) {
        // Tone rules read ToneDeviations rather than the per-patch arrays.
        if (rule.subject != Subject::Patches) {
            continue;
        }
        if (NeedsComponents(rule) && patches.components.size() != n) {
            throw std::invalid_argument("rule " + rule.text + " needs the signed components");
        }
        if (NeedsLab(rule) &&
            (patches.referenceLab.size() != n || patches.measuredLab.size() != n)) {
            throw std::invalid_argument("rule " + rule.text + " needs both sides' L*a*b*");
        }
        if (rule.group != PatchGroup::All && patches.device.patches.size() != n) {
            throw std::invalid_argument("rule " + rule.text + " needs the device values");
        }
    }
}

// The values a rule's statistic is taken over, and how many were not finite.
struct RuleValues {
    std::vector<double> values;
    std::vector<LabComponents> components;
    std::size_t nonFinite = 0;
};

RuleValues PatchValues(const Rule& rule, const ComparedPatches& patches,
                       const std::vector<std::size_t>& members) {
    RuleValues out;
    for (const std::size_t i : members) {
        const double value = PatchValue(rule, patches, i);
        // A signed mean uses all five components rather than `value`, so finiteness is judged on
        // those. A pair left out here counts in nonFinite.
        const bool finite = SignedMean(rule.statistic) ? FiniteComponents(patches.components[i])
                                                       : std::isfinite(value);
        if (!finite) {
            ++out.nonFinite;
            continue;
        }
        out.values.push_back(value);
        // Components are collected beside the values, so the signed means cover the same pairs.
        if (!patches.components.empty()) {
            out.components.push_back(patches.components[i]);
        }
    }
    return out;
}

// The values of a tvi rule, and the largest of them with its ink and tint.
RuleValues ToneValues(const Rule& rule, const ToneDeviations& tones, std::string& worst) {
    std::vector<double> raw;
    // Starts below any size, so the first finite size sets `worst`. Ties keep the earlier entry,
    // because the test is strictly greater.
    double largest = -1.0;
    const auto consider = [&](double value, double size, const std::string& where) {
        raw.push_back(size);
        if (std::isfinite(size) && size > largest) {
            largest = size;
            // Only a tvi deviation carries a sign, with + on zero and positive values; a spread is
            // shown as it is.
            const std::string sign = rule.subject == Subject::Tvi && value >= 0.0 ? "+" : "";
            worst = where + ": " + sign + FormatFixed(value, 2);
        }
    };
    if (rule.subject == Subject::TviSpread) {
        for (std::size_t i = 0; i < tones.spread.size(); ++i) {
            const double tint = i < tones.spreadTints.size() ? tones.spreadTints[i] : kNaN;
            // A spread entry is both the value shown and its size. A tint missing from spreadTints
            // labels it with NaN.
            consider(tones.spread[i], tones.spread[i], "at " + FormatShortest(tint) + " %");
        }
    } else {
        for (int ink = 0; ink < 4; ++ink) {
            // A negative ink selects all four inks; otherwise only that one is read.
            if (rule.ink >= 0 && rule.ink != ink) {
                continue;
            }
            const auto at = static_cast<std::size_t>(ink);
            for (std::size_t i = 0; i < tones.inks[at].size(); ++i) {
                const double d = tones.inks[at][i];
                const double tint = i < tones.tints[at].size() ? tones.tints[at][i] : kNaN;
                // Ranks by the absolute deviation, so -3 beats +2, but `worst` shows the signed
                // -3.
                consider(d, std::fabs(d),
                         std::string(InkLetter(ink)) + " " + FormatShortest(tint) + " %");
            }
        }
    }
    RuleValues out;
    // Non-finite sizes are counted rather than kept; `worst` only ever names a finite one.
    for (const double value : raw) {
        if (std::isfinite(value)) {
            out.values.push_back(value);
        } else {
            ++out.nonFinite;
        }
    }
    return out;
}

std::string NoToneReason(const Rule& rule, const ToneDeviations& tones) {
    // A reason given by the tone computation comes before the generic text.
    if (!tones.why.empty()) {
        return tones.why;
    }
    if (rule.subject == Subject::TviSpread) {
        return "no tint of cyan, magenta and yellow at one tone on both sheets";
    }
    return rule.ink < 0 ? std::string("no tint of any ink on both sheets")
                        : std::string("no tint of ") + InkLetter(rule.ink) + " on both sheets";
}

Verdict Judge(const Rule& rule, const ComparedPatches& patches) {
    Verdict verdict;
    verdict.rule = rule;
    RuleValues values;
    if (rule.subject == Subject::Patches) {
        std::vector<std::size_t> members(patches.differences.size());
        std::iota(members.begin(), members.end(), std::size_t{0});
        // A group rule takes only its group's members and records the listed patches the chart
        // lacks. Any missing patch makes the rule fail, even when the statistic meets the limit.
        if (rule.group != PatchGroup::All) {
            members = GroupMembers(rule.group, patches.device, patches.groupTolerance);
            for (const auto& missing :
                 MissingPatches(rule.group, patches.device, patches.groupTolerance)) {
                verdict.missing.push_back(DeviceValuesText(missing));
            }
        }
        values = PatchValues(rule, patches, members);
    } else {
        values = ToneValues(rule, patches.tones, verdict.worst);
    }
    verdict.nonFinite = values.nonFinite;
    // Counts every value considered, finite or not.
    verdict.patches = values.values.size() + values.nonFinite;
    if (values.nonFinite > 0) {
        // A value that could not be computed may be any size: the statistic
        // is unknown and the rule is not met.
        verdict.value = kNaN;
        verdict.outcome = Outcome::Fail;
    } else if (verdict.patches == 0) {
        verdict.value = kNaN;
        // Missing listed patches still make the rule fail when there are no values:
        // iso12647-7-greys on an RGB chart has no members and all six patches missing, so it gives
        // Fail, not NoPatches.
        verdict.outcome = verdict.missing.empty() ? Outcome::NoPatches : Outcome::Fail;
        if (rule.subject != Subject::Patches) {
            verdict.why = NoToneReason(rule, patches.tones);
        }
    } else {
        verdict.value =
            Value(rule, Describe(values.values), values.values, MeanComponents(values.components));
        const bool met = Meets(rule.comparison, verdict.value, rule.limit);
        verdict.outcome = met && verdict.missing.empty() ? Outcome::Pass : Outcome::Fail;
    }
    return verdict;
}

} // namespace

std::vector<Verdict> CheckTolerances(const std::vector<Rule>& rules,
                                     const ComparedPatches& patches) {
    // Throws before any rule is judged, so a size mismatch yields no verdicts at all.
    CheckSizes(rules, patches);
    std::vector<Verdict> verdicts;
    for (const Rule& rule : rules) {
        verdicts.push_back(Judge(rule, patches));
    }
    return verdicts;
}

bool WithinTolerance(const std::vector<Verdict>& verdicts) {
    // Only Pass counts, so a NoPatches verdict fails the whole check, and an empty list passes.
    return std::all_of(verdicts.begin(), verdicts.end(),
                       [](const Verdict& v) { return v.outcome == Outcome::Pass; });
}

const char* OutcomeText(Outcome outcome) {
    switch (outcome) {
    case Outcome::Pass:
        return "pass";
    case Outcome::Fail:
        return "fail";
    case Outcome::NoPatches:
        break;
    }
    return "no patches";
}

const char* OutcomeText(const Verdict& verdict) {
    // Tone rules read deviations rather than patches, so they report "no values".
    if (verdict.outcome == Outcome::NoPatches && verdict.rule.subject != Subject::Patches) {
        return "no values";
    }
    return OutcomeText(verdict.outcome);
}

// Finds the fewest decimals, from `decimals` up to 12, at which the rounded value gets the same
// result from Meets as the exact value, so the printed figure does not contradict the outcome. For
// a rule met at or below 2, a value of 2.004 shown to two places would read as met, so three
// places are used. -1 means that no count up to 12 agrees.
int VerdictDecimals(const Verdict& verdict, int decimals) {
    const double value = verdict.value;
    if (!std::isfinite(value)) {
        // A NaN or infinite value keeps the requested decimals.
        return decimals;
    }
    const Rule& rule = verdict.rule;
    const bool met = Meets(rule.comparison, value, rule.limit);
    for (int shown = decimals; shown <= 12; ++shown) {
        if (Meets(rule.comparison, RoundToDecimals(value, shown), rule.limit) == met) {
            return shown;
        }
    }
    return -1;
}

std::string VerdictValueText(const Verdict& verdict, int decimals) {
    // A rule with no values prints a dash; a rule with non-finite values still has patches, and
    // its NaN value is printed.
    if (verdict.patches == 0) {
        return "-";
    }
    const int shown = VerdictDecimals(verdict, decimals);
    // When no decimal count agrees, FormatShortest writes the value.
    return shown < 0 ? FormatShortest(verdict.value) : FormatFixed(verdict.value, shown);
}

} // namespace chartkit
