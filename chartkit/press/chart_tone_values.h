// The tone values of a read chart's inks (tone_values.h), from its densities
// (Murray-Davies) or its colour (SCTV), and the inputs a comparison of two
// charts builds from each of them.
#pragma once

#include <string>
#include <vector>

#include "chartkit/conditions/chart_colour.h"
#include "chartkit/model/chart_model.h"
#include "chartkit/press/tone_values.h"

namespace chartkit {

struct ToneOptions {
    ToneMethod method = ToneMethod::MurrayDavies;
    DensityStatus status = DensityStatus::E;
    std::string paper;      ///< the paper's SAMPLE_ID; empty: the patches of device values 0
    double tolerance = 0.5; ///< device values
};

/// The tone values of `chart`'s inks; ChartError when `options.paper` names
/// no patch. What is missing (no spectra for Murray-Davies, no paper ...) is
/// the result's `why`.
ToneValues ChartToneValues(const Chart& chart, const ChartColour& colour,
                           const ToneOptions& options);

/// The names tone values give a chart's channels: C, M, Y, K for CMYK, the
/// n-colour channel names otherwise.
std::vector<std::string> InkNames(const Chart& chart, DeviceKind kind);

/// The chart's densities through `status` for Murray-Davies, one per patch;
/// empty, with `why` set, when the chart holds no spectra.
std::vector<Densities> ToneDensities(const Chart& chart, DensityStatus status, std::string& why);

} // namespace chartkit
