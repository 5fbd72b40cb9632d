// Verdicts of tolerance rules on the colour differences of paired patches and
// on the tone value increase of the inks.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "chartkit/difference/color_difference.h"
#include "chartkit/difference/patch_groups.h"
#include "chartkit/difference/tolerance_rules.h"

namespace chartkit {

/// The tone value increase of the measured sheet less the reference's, in
/// percent, for the tvi rules: per ink (C, M, Y, K) one signed deviation per
/// tint both sheets have; `spread` one value per tint the C, M and Y share
/// (the largest deviation less the smallest). `why` says what is missing
/// when a sheet has no tone values at all (no tints, no solid, no paper, no
/// densities); the rules then see no values.
struct ToneDeviations {
    std::array<std::vector<double>, 4> inks;
    std::array<std::vector<double>, 4> tints; ///< the nominal percent of each entry of `inks`
    std::vector<double> spread;
    std::vector<double> spreadTints;
    std::string why;
};

/// The paired patches of a comparison, index for index: the difference of
/// each pair by the chosen formula, the signed components of each pair (may be
/// left empty when no rule asks for a component), both sides' L*a*b* (may be
/// left empty when no rule names dCh or a formula of its own) and the device
/// values the groups are chosen by (may be left empty when every rule covers
/// all patches).
struct ComparedPatches {
    std::vector<double> differences;
    std::vector<LabComponents> components;
    std::vector<Lab> referenceLab;
    std::vector<Lab> measuredLab;
    DeviceValues device;
    double groupTolerance = 0.5; ///< see InGroup, in the device values' units
    ToneDeviations tones;
};

enum class Outcome {
    Pass,
    Fail,
    NoPatches ///< the rule's group held no patch with a difference: not checked
};

struct Verdict {
    Rule rule;
    std::size_t patches = 0;   ///< patches of the group (tvi rules: values)
    std::size_t nonFinite = 0; ///< of them, those whose value is not finite
    /// The statistic over the group's values; NaN for NoPatches, when a value
    /// is not finite and when listed patches are missing.
    double value = 0.0;
    Outcome outcome = Outcome::NoPatches;
    /// The patches of a listed group the chart lacks ("100/85/85/0"): the
    /// rule fails, whatever the others give.
    std::vector<std::string> missing;
    /// Why a tvi rule saw no values (ToneDeviations::why); empty otherwise.
    std::string why;
    /// A tvi rule's largest value and where: "M 40 %: +5.27" ("at 40 %: 5.93"
    /// for the spread), so that a failing sheet names the ink; empty otherwise.
    std::string worst;
};

/// One verdict per rule, in order. A value that is not finite (for signed
/// means, any component that is not) could not be computed and may be of any
/// size, so the rule of a group holding one fails, with its value NaN; so does
/// the rule of a listed group of which a patch is missing. Throws
/// std::invalid_argument when `components`, the L*a*b* or the device values
/// are not empty and do not hold one entry per difference, or when a rule
/// needs what was left empty.
std::vector<Verdict> CheckTolerances(const std::vector<Rule>& rules,
                                     const ComparedPatches& patches);

/// Whether every rule passed. A rule whose group held no patch did not, so
/// that a rule set meant for other charts is not taken for a pass.
bool WithinTolerance(const std::vector<Verdict>& verdicts);

/// "pass", "fail" or "no patches" ("no values" for a tvi rule).
const char* OutcomeText(Outcome outcome);
const char* OutcomeText(const Verdict& verdict);

/// The verdict's value with `decimals` decimals, or with as many more (up to
/// 12) as it takes for the number shown to meet the limit exactly when the
/// value does: a mean of 2.5004 against "mean<=2.5" reads "2.5004", never
/// "2.50". "-" for a rule that saw no values, "nan" for a value that is not
/// finite.
std::string VerdictValueText(const Verdict& verdict, int decimals = 2);
/// How many decimals VerdictValueText shows the value with; -1 where it needs
/// its shortest exact form.
int VerdictDecimals(const Verdict& verdict, int decimals);

} // namespace chartkit
