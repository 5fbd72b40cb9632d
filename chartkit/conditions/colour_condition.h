// The illuminant and observer a chart's colour is given under: the ones its
// header states, or the ones a user chose, and whether the project can
// compute colour from spectra under them.
#pragma once

#include <optional>
#include <string>

#include "chartkit/colorimetry/condition.h"
#include "chartkit/conditions/measurement_conditions.h"

namespace chartkit {

/// An illuminant and an observer a user asks for, in any spelling
/// IlluminantName and ObserverFromText know; empty for "as the chart states".
struct ColourChoice {
    std::string illuminant;
    std::string observer;

    bool Any() const { return !illuminant.empty() || !observer.empty(); }
};

/// Why a choice cannot be used, in a sentence naming what the project has
/// ("no spectral data for the illuminant \"D75\"; there are A, B, C, ...");
/// empty when it can.
std::string ChoiceProblem(const ColourChoice& choice);

/// The names of the illuminants the project has data for: "A, B, C, D50, ...".
std::string KnownIlluminantList();

struct ColourCondition {
    /// The condition colour is derived under; none when it cannot be computed
    /// (an illuminant without data, an observer that is neither CIE observer,
    /// emitted light).
    std::optional<Condition> condition;
    /// "D65/10°"; as stated for one that cannot be computed ("D75/2°");
    /// "emission" for emitted light.
    std::string name;
    /// Where the illuminant and the observer come from: "stated: ILLUMINANT on
    /// line 3, OBSERVER on line 4", "chosen", "not stated, taken as D50/2°".
    std::string origin;
    /// Why there is no condition, in a sentence; empty when there is one.
    std::string failure;
    /// Whether the file's own XYZ and L*a*b* columns are under this condition:
    /// no other illuminant or observer was chosen than the header states
    /// (D50/2° when it states none).
    bool fileValuesApply = true;
    bool chosen = false;   ///< an illuminant or observer was chosen
    bool emissive = false; ///< the data are emitted light
    bool assumed = false;  ///< the header states neither, D50/2° is taken

    /// Whether the condition is D50/2°, the one the library derives colour under.
    bool IsLibraryCondition() const;
};

/// The condition a chart with the `stated` conditions gives colour under when
/// `choice` is asked for. A part not chosen is the stated one, D50 and 2°
/// when the header states none (the graphic arts' reference condition). The
/// choice must be free of ChoiceProblem.
ColourCondition ResolveColourCondition(const MeasurementConditions& stated,
                                       const ColourChoice& choice);

} // namespace chartkit
