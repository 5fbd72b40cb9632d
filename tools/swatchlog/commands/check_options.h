// The press-check options compare and report share: pairing, device
// tolerance, formula, tolerance rules, unpaired patches, force, the colour's
// condition and the tables read.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "chartkit/comparison/chart_check.h"
#include "cli/arguments.h"

namespace swatchlog {

/// The option definitions ParseCheckOptions reads.
std::vector<OptionDefinition> CheckOptionDefinitions();
/// The options of a press check; UsageError for a malformed one.
chartkit::CheckOptions ParseCheckOptions(const ParsedArguments& parsed);
/// --device-tolerance X (default 1), in percent or RGB levels; UsageError
/// unless X is a number from 0.
double DeviceToleranceOption(const ParsedArguments& parsed);
/// --worst N: the count, or 0 when it is not given; UsageError unless N >= 1.
std::size_t WorstOption(const ParsedArguments& parsed);

} // namespace swatchlog
