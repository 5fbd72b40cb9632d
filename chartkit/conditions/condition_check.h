// Whether two charts' colours can be compared: the illuminant and observer
// their L*a*b* are under, and the measurement condition and filter their
// headers state.
#pragma once

#include <string>
#include <vector>

#include "chartkit/conditions/chart_colour.h"
#include "chartkit/model/chart_model.h"

namespace chartkit {

struct ConditionCheck {
    /// Conditions the two charts' colours are under differently: the
    /// comparison would mix the prints' differences with the conditions'.
    std::vector<std::string> conflicts;
    /// Conditions only one chart states.
    std::vector<std::string> oneSided;
    /// What settled a difference of the stated conditions: both charts' colour
    /// derived from their spectra under one chosen condition.
    std::vector<std::string> settled;
};

/// Compares the conditions of two charts' colours, in sentences naming the
/// charts. The illuminant and observer of a chart whose L*a*b* come from its
/// spectra are those they were derived under, otherwise those its header
/// states; when both charts' colour was derived from their spectra under a
/// chosen condition, stated illuminants and observers that differ are
/// settled, not conflicts. Measurement conditions (M0 to M3) and filters
/// change the spectra themselves: no choice settles them.
ConditionCheck CompareConditions(const Chart& first, const ChartColour& firstColour,
                                 const Chart& second, const ChartColour& secondColour);

} // namespace chartkit
