// Colour from spectra under a condition: tristimulus weights for one wavelength
// grid, worked out once and applied to any number of spectra measured on it.
//
// How: colour is summed every 5 nm from 380 nm to 780 nm with the weights of
// the condition (summation_weights.h), the 5 nm step CIE 15 and ASTM E308
// accept for summation and the step of the CIE tables the project holds.
// Measured values are brought to the summation points as summation_taps.h
// describes (held ends; Lagrange interpolation of coarse data, as ASTM E308 does;
// triangle averages of data finer than 5 nm). Both steps are linear, so they fold
// into one weight per measured wavelength and axis: a spectrum's XYZ is three
// dot products, and the perfect reflector (1.0 everywhere) gives the condition's
// white point, Y = 100. No bandpass correction is applied: measured values are
// taken as the instrument reports them.
//
// Under the library's condition (D50/2°, IsLibraryCondition) spectra measured
// at whole nanometres, as every chart file names them, take the library's own
// path instead: brought onto the colour engine's 10 nm grid and summed by the
// engine, as a patch derives its XYZ, so that a spectrum gives the XYZ its
// patch holds to the last bit. (Wavelengths between whole nanometres, which
// no chart names, are summed with the condition's 5 nm weights as above.)
#pragma once

#include <cstddef>
#include <vector>

#include "chartkit/colorimetry/colour_values.h"
#include "chartkit/colorimetry/computed.h"
#include "chartkit/colorimetry/condition.h"

namespace chartkit {

/// What a spectrum's values are.
enum class SpectrumKind {
    kReflectance,   ///< reflectance factors, 1.0 for the perfect reflecting diffuser
    kTransmittance, ///< transmittance factors, 1.0 for full transmission
    kEmissive,      ///< emitted light (a display, a lamp): no illuminant applies
};

class SpectralWeights {
public:
    /// Weights for spectra of `kind` measured at `wavelengths` (nm, any order, any
    /// step, any range) under `condition`. Fails with kEmissive for emitted light,
    /// kUnknownIlluminant for an illuminant without data, kBadWavelength for a
    /// wavelength that is not finite or appears twice (within 1e-6 nm), and
    /// kTooFewPoints when fewer than two wavelengths lie within 380..780 nm.
    static Computed<SpectralWeights> Make(std::vector<double> wavelengths,
                                          const Condition& condition,
                                          SpectrumKind kind = SpectrumKind::kReflectance);

    /// The wavelengths, in the order given.
    const std::vector<double>& Wavelengths() const { return wavelengths_; }
    std::size_t Size() const { return wavelengths_.size(); }
    const Condition& ConditionUsed() const { return condition_; }
    /// The condition's white point (the perfect reflector's XYZ, Y = 100).
    const Xyz& White() const { return white_; }

    /// XYZ of one spectrum, values[i] at Wavelengths()[i] (Y = 100 for the
    /// perfect reflector); kLengthMismatch when the counts differ,
    /// kNonFiniteValue when a value is NaN or infinite.
    Computed<Xyz> ToXyz(const std::vector<double>& values) const;

    /// XYZ of `rows` spectra stored row after row, Size() values each, into `xyz`
    /// (rows x 3). A row with a value that is NaN or infinite gets NaN XYZ, and
    /// kNonFiniteValue in `failures` (rows entries, kNone for the others) when
    /// that is given (kTooFewPoints for a row the library's path gives no
    /// colour from). Answers the number of rows computed.
    std::size_t ToXyz(const double* spectra, std::size_t rows, double* xyz,
                      ColorimetryFailure* failures = nullptr) const;

private:
    SpectralWeights() = default;
    /// XYZ of one row (NaN on failure): kNone, kNonFiniteValue, or kTooFewPoints
    /// for finite values the library's path gives no colour from.
    ColorimetryFailure RowToXyz(const double* values, double* xyz) const;
    /// The library's path: false when the values give no colour there.
    bool EngineRowToXyz(const double* values, double* xyz) const;

    std::vector<double> wavelengths_;
    std::vector<int> engineNm_;   // whole nanometres where the library's path is taken
    std::vector<double> weights_; // X, Y, Z weight per wavelength, interleaved
    Condition condition_;
    Xyz white_;
};

/// XYZ of one spectrum under a condition, without keeping the weights; the
/// failures of SpectralWeights::Make and ToXyz.
Computed<Xyz> SpectrumToXyz(const std::vector<double>& wavelengths,
                            const std::vector<double>& values, const Condition& condition,
                            SpectrumKind kind = SpectrumKind::kReflectance);

} // namespace chartkit
