// Verdicts of tolerance rules on the colour differences of paired patches.
#pragma once

#include <cstddef>
#include <vector>

#include "chartkit/difference/color_difference.h"
#include "chartkit/difference/patch_groups.h"
#include "chartkit/difference/tolerance_rules.h"

namespace chartkit {

/// The paired patches of a comparison, index for index: the difference of
/// each pair by the chosen formula, the signed components of each pair (may be
/// left empty when no rule asks for a signed mean) and the device values the
/// groups are chosen by (may be left empty when every rule covers all patches).
struct ComparedPatches {
    std::vector<double> differences;
    std::vector<LabComponents> components;
    DeviceValues device;
    double groupTolerance = 0.5; ///< see InGroup, in the device values' units
};

enum class Outcome {
    Pass,
    Fail,
    NoPatches ///< the rule's group held no patch with a difference: not checked
};

struct Verdict {
    Rule rule;
    std::size_t patches = 0;   ///< patches of the group
    std::size_t nonFinite = 0; ///< of them, those whose difference is not finite
    /// The statistic over the group's differences; NaN for NoPatches and when
    /// a difference is not finite.
    double value = 0.0;
    Outcome outcome = Outcome::NoPatches;
};

/// One verdict per rule, in order. A difference that is not finite (for signed
/// means, any component that is not) could not be computed and may be of any
/// size, so the rule of a group holding one fails, with its value NaN. Throws
/// std::invalid_argument when `components` or the device values are not
/// empty and do not hold one entry per difference, or when a rule needs what
/// was left empty.
std::vector<Verdict> CheckTolerances(const std::vector<Rule>& rules,
                                     const ComparedPatches& patches);

/// Whether every rule passed. A rule whose group held no patch did not, so
/// that a rule set meant for other charts is not taken for a pass.
bool WithinTolerance(const std::vector<Verdict>& verdicts);

/// "pass", "fail" or "no patches".
const char* OutcomeText(Outcome outcome);

} // namespace chartkit
