// Text after a table's data block that the library passes over.
#pragma once

#include <vector>

#include "chartkit/checks/value_checks.h"
#include "chartkit/tables/chart_tables.h"

namespace chartkit {

/// A finding (problem "after END_DATA") at the first byte other than blanks
/// and line ends after the table's END_DATA that belongs to no later table:
/// the library reads a chart up to its END_DATA and ignores the rest, so a
/// file whose rewrite was cut short (new rows followed by the old ones' tail)
/// would otherwise read as sound. Empty when there is none or the table has
/// no END_DATA.
std::vector<ValueFinding> CheckTextAfterData(const LoadedTable& table);

} // namespace chartkit
