// The tone values of both charts of a comparison over their paired patches,
// the groups' device values standing for both (so that a measurement file
// without device values is read by its reference's), side by side.
#pragma once

#include "chartkit/comparison/chart_comparison.h"
#include "chartkit/conditions/chart_colour.h"
#include "chartkit/press/chart_tone_values.h"
#include "chartkit/press/tone_comparison.h"

namespace chartkit {

ToneComparison CompareChartTones(const Chart& reference, const ChartColour& referenceColour,
                                 const Chart& measured, const ChartColour& measuredColour,
                                 const ChartComparison& comparison, const ToneOptions& options);

} // namespace chartkit
