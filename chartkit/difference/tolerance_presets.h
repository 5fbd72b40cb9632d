// Named tolerance sets of published proof-verification criteria, each with
// the standard it comes from, written in the rule grammar (tolerance_rules.h)
// so that a preset can be shown, read and extended like any rules.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "chartkit/difference/tolerance_rules.h"

namespace chartkit {

struct TolerancePreset {
    const char* name;   ///< "iso12647-7"
    const char* source; ///< the standard and how it is applied, for help and reports
    const char* rules;  ///< the rules, as ParseRules reads them
};

/// Every preset, in the order help lists them:
///
/// iso12647-7: ISO 12647-7:2016 as the Fogra Media Wedge V3 check applies it
///   paper:max(de00)<=3, mean(de00)<=2.5, max(de00)<=5, solids:max(de00)<=3,
///   primaries:max(dH)<=2.5, iso12647-7-greys:mean(dCh)<=2,
///   iso12647-7-greys:max(dCh)<=3.5
/// idealliance-2013: the IDEAlliance ISO 12647-7 Control Wedge 2013
///   idealliance-tints:max(de00)<=5, idealliance-greys:max(de00)<=3,
///   mean(de00)<=4, max(de00)<=6.5
///
/// The figures are those the standards publish, as open proof-verification
/// tools tabulate them.
const std::vector<TolerancePreset>& AllPresets();

/// The preset of that name (without regard to case); null for none.
const TolerancePreset* FindPreset(std::string_view name);
/// "iso12647-7, idealliance-2013", for messages.
std::string PresetNames();
/// The preset's rules, read.
std::vector<Rule> PresetRules(const TolerancePreset& preset);

} // namespace chartkit
