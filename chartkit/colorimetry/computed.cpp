// Messages for the reasons a colour could not be computed.
#include "chartkit/colorimetry/computed.h"

namespace chartkit {

// Computed::message() calls this, so a value that is ok() gives the empty text of kNone, while
// every failure gives one fixed sentence.
const char* FailureMessage(ColorimetryFailure failure) {
    switch (failure) {
    case ColorimetryFailure::kNone:
        return "";
    case ColorimetryFailure::kUnknownIlluminant:
        return "there is no spectral data for this illuminant";
    case ColorimetryFailure::kUnknownObserver:
        return "the observer is neither the CIE 1931 2 degree nor the CIE 1964 10 degree observer";
    case ColorimetryFailure::kEmissive:
        return "the spectra are emissive (a display or light source): no illuminant applies to "
               "them";
    case ColorimetryFailure::kBadWavelength:
        return "a wavelength is not a finite number or appears twice";
    case ColorimetryFailure::kTooFewPoints:
        return "the spectrum has fewer than two values within 380-780 nm";
    case ColorimetryFailure::kNonFiniteValue:
        return "the spectrum holds a value that is not a finite number";
    case ColorimetryFailure::kLengthMismatch:
        return "the spectrum's values and wavelengths differ in number";
    }
    // Reached only by a value outside the named enumerators, such as one cast from an integer,
    // since every named one returns above.
    return "unknown failure";
}

} // namespace chartkit
