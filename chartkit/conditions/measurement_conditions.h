// The conditions a chart's colorimetry was measured or computed under, as its
// header states them: illuminant, observer, measurement condition (M0 to M3),
// filter, and whether the data are emitted light. Colour differences between
// charts of different conditions are not colour differences of the prints.
#pragma once

#include <string>

#include "chartkit/tables/chart_tables.h"

namespace chartkit {

struct StatedCondition {
    /// Normalised: an illuminant the project knows by its name ("D65", "F11"),
    /// another as stated in upper case ("D75"); "2°" or "10°" for an observer;
    /// "M0" to "M3" for a measurement condition; empty when not stated.
    std::string value;
    std::string source; ///< "ILLUMINANT on line 4"

    bool Stated() const { return !value.empty(); }
};

struct MeasurementConditions {
    StatedCondition illuminant;
    StatedCondition observer;
    StatedCondition mode;   ///< measurement condition M0 to M3
    StatedCondition filter; ///< the filter of MEASUREMENT_SOURCE
    /// Emitted light (a display, a lamp), where no illuminant applies:
    /// "EMISSION" or "AMBIENT" from MEAS_TYPE, "DISPLAY" from DEVICE_CLASS,
    /// "EMISSION" from a measurement geometry or condition that says so.
    StatedCondition emission;
};

/// What the table's header states; the last statement of each wins. Read from
/// ILLUMINANT, ILLUMINATION_NAME, OBSERVER, OBSERVER_ANGLE, WEIGHTING_FUNCTION
/// ("ILLUMINANT, D50", "OBSERVER, 2 degree"), MEASUREMENT_SOURCE
/// ("Illumination=D50 ObserverAngle=2 Filter=No"), MEASUREMENT_CONDITION and
/// MEASUREMENT_GEOMETRY ("ISO 13655 - Reflection, M1"), MEAS_TYPE and
/// DEVICE_CLASS.
MeasurementConditions ReadConditions(const LoadedTable& table);

/// "D65 (ILLUMINATION_NAME on line 4)".
std::string Described(const StatedCondition& condition);

} // namespace chartkit
