// Tolerance files: named sets of tolerance rules in plain text.
//
//   # A comment runs from "#" to the end of the line; blank lines are ignored.
//   [press-check]            a set begins: letters, digits, "-", "_", "."
//   formula ciede2000        optional, once per set: the formula its statistics
//                            are taken over (a name ParseFormula reads)
//   mean <= 2.5, p95 <= 4    rules as ParseRules reads them, any number per line
//   paper: max <= 3
//
// Every set needs at least one rule; names are unique in a file (compared
// without regard to case). Lines may end in CR LF; a UTF-8 byte-order mark at
// the start is skipped.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "chartkit/difference/difference_formula.h"
#include "chartkit/difference/tolerance_rules.h"

namespace chartkit {

struct RuleSet {
    std::string name;
    std::optional<Formula> formula; ///< when the file names one
    std::vector<Rule> rules;
    std::size_t line = 0; ///< the line of its [name]
};

/// Reads every set of a tolerance file's text. Throws RuleSyntaxError naming
/// the line and column of the first fault.
std::vector<RuleSet> ParseToleranceFile(std::string_view text);

/// The set called `name` (without regard to case); with an empty name the
/// file's only set. Nothing when there is no such set, or when `name` is empty
/// and the file holds several.
const RuleSet* FindRuleSet(const std::vector<RuleSet>& sets, std::string_view name);

} // namespace chartkit
