// The outcome of a colorimetric computation: a value, or the reason there is none.
#pragma once

#include <optional>
#include <utility>

namespace chartkit {

/// Why a colour could not be computed.
enum class ColorimetryFailure {
    kNone,
    kUnknownIlluminant, ///< no spectral data for the named illuminant
    kUnknownObserver,   ///< neither the CIE 1931 2 degree nor the CIE 1964 10 degree observer
    kEmissive,          ///< emissive data (a display, a lamp): no illuminant applies to them
    kBadWavelength,     ///< a wavelength that is not a finite number, or one given twice
    kTooFewPoints,      ///< fewer than two wavelengths within 380..780 nm
    kNonFiniteValue,    ///< a spectral value that is NaN or infinite
    kLengthMismatch,    ///< a spectrum whose value count differs from its wavelength count
};

/// One sentence naming the reason, for messages ("no illuminant applies to
/// emissive data ..."); an empty text for kNone.
const char* FailureMessage(ColorimetryFailure failure);

/// A value of type T, or the failure that left it out.
template <typename T> class Computed {
public:
    Computed(T value) : value_(std::move(value)) {}
    /// No value, for `failure` (not kNone).
    Computed(ColorimetryFailure failure) : failure_(failure) {}

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    /// The value; only when ok().
    const T& value() const { return *value_; }
    T& value() { return *value_; }
    const T* operator->() const { return &*value_; }
    const T& operator*() const { return *value_; }
    /// kNone when ok().
    ColorimetryFailure failure() const { return failure_; }
    const char* message() const { return FailureMessage(failure_); }

private:
    std::optional<T> value_;
    ColorimetryFailure failure_ = ColorimetryFailure::kNone;
};

} // namespace chartkit
