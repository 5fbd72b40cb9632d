// The tone value increase of a measured sheet beside its reference's, per ink
// and tint both sheets have, and the deviations tvi rules judge.
#pragma once

#include <string>
#include <vector>

#include "chartkit/difference/tolerance_check.h"
#include "chartkit/press/tone_values.h"

namespace chartkit {

struct ToneRow {
    std::size_t ink = 0; ///< the channel
    std::string name;    ///< "C", "M" ...
    double nominal = 0.0;
    double reference = 0.0;  ///< TVI of the reference, percent
    double measured = 0.0;   ///< TVI of the measured sheet
    double difference = 0.0; ///< measured less reference
};

struct ToneComparison {
    ToneMethod method = ToneMethod::MurrayDavies;
    DensityStatus status = DensityStatus::E; ///< the densities' status, for Murray-Davies
    ToneValues reference;
    ToneValues measured;
    /// Per ink in channel order, per tint both sheets have (nominal values
    /// within `tolerance` percent of each other).
    std::vector<ToneRow> rows;
    /// For the tvi rules: the differences of a CMYK chart's inks (other
    /// charts' inks are not C, M, Y and K) and the C, M, Y spread per tint.
    ToneDeviations deviations;
};

ToneComparison CompareToneValues(ToneValues reference, ToneValues measured, double tolerance = 0.5);

} // namespace chartkit
