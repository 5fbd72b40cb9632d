#include "chartkit/difference/tolerance_check.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <stdexcept>
#include <string>

#include "chartkit/difference/statistics.h"

namespace chartkit {
namespace {

bool SignedMean(Statistic statistic) {
    return statistic >= Statistic::MeanDL;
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
    default:
        return Component(means.mean, rule.statistic);
    }
}

bool FiniteComponents(const LabComponents& d) {
    return std::isfinite(d.dL) && std::isfinite(d.da) && std::isfinite(d.db) &&
           std::isfinite(d.dC) && std::isfinite(d.dH);
}

void CheckSizes(const std::vector<Rule>& rules, const ComparedPatches& patches) {
    const std::size_t n = patches.differences.size();
    if (!patches.components.empty() && patches.components.size() != n) {
        throw std::invalid_argument("components do not match the differences one for one");
    }
    if (!patches.device.patches.empty() && patches.device.patches.size() != n) {
        throw std::invalid_argument("device values do not match the differences one for one");
    }
    for (const Rule& rule : rules) {
        if (SignedMean(rule.statistic) && patches.components.size() != n) {
            throw std::invalid_argument("rule " + rule.text + " needs the signed components");
        }
        if (rule.group != PatchGroup::All && patches.device.patches.size() != n) {
            throw std::invalid_argument("rule " + rule.text + " needs the device values");
        }
    }
}

} // namespace

std::vector<Verdict> CheckTolerances(const std::vector<Rule>& rules,
                                     const ComparedPatches& patches) {
    CheckSizes(rules, patches);
    std::vector<Verdict> verdicts;
    for (const Rule& rule : rules) {
        std::vector<std::size_t> members(patches.differences.size());
        std::iota(members.begin(), members.end(), std::size_t{0});
        if (rule.group != PatchGroup::All) {
            members = GroupMembers(rule.group, patches.device, patches.groupTolerance);
        }
        std::vector<double> values;
        std::vector<LabComponents> components;
        std::size_t nonFinite = 0;
        for (const std::size_t i : members) {
            const bool finite = SignedMean(rule.statistic) ? FiniteComponents(patches.components[i])
                                                           : std::isfinite(patches.differences[i]);
            if (!finite) {
                ++nonFinite;
                continue;
            }
            values.push_back(patches.differences[i]);
            if (!patches.components.empty()) {
                components.push_back(patches.components[i]);
            }
        }
        const ComponentMeans means = MeanComponents(components);
        Verdict verdict;
        verdict.rule = rule;
        verdict.nonFinite = nonFinite;
        verdict.patches = values.size() + nonFinite;
        if (nonFinite > 0) {
            // A difference that could not be computed may be any size: the
            // statistic is unknown and the rule is not met.
            verdict.value = std::numeric_limits<double>::quiet_NaN();
            verdict.outcome = Outcome::Fail;
        } else if (verdict.patches == 0) {
            verdict.value = std::numeric_limits<double>::quiet_NaN();
            verdict.outcome = Outcome::NoPatches;
        } else {
            verdict.value = Value(rule, Describe(values), values, means);
            verdict.outcome =
                Meets(rule.comparison, verdict.value, rule.limit) ? Outcome::Pass : Outcome::Fail;
        }
        verdicts.push_back(verdict);
    }
    return verdicts;
}

bool WithinTolerance(const std::vector<Verdict>& verdicts) {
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

} // namespace chartkit
