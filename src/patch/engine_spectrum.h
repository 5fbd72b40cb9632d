// Spectra as the colour engine takes them: reflectance factors 10 nm apart
// within 380..780 nm, brought there from measured points on any grid.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "redavudeva/records.h"

namespace engine_spectrum {

inline constexpr int kLowestNm = 380;
inline constexpr int kHighestNm = 780;
inline constexpr int kStepNm = 10;
inline constexpr int kMaxCount = (kHighestNm - kLowestNm) / kStepNm + 1;

/// Whether a reflectance factor can reach the engine: finite, also as a float.
inline bool IsUsableValue(double value) {
    return std::fabs(value) <= std::numeric_limits<float>::max();
}

/// One measured point: wavelength in nm and reflectance factor.
struct Sample {
    int nm = 0;
    double value = 0.0;
};

/// `count` values at startNm, startNm + 10, ... nm, all within 380..780 nm.
struct EngineSpectrum {
    int startNm = 0;
    int count = 0;
    std::array<float, kMaxCount> values{};
};

/// Brings measured points, in any order, onto 10 nm steps from the first
/// measured wavelength at or above 380 nm (380 nm itself when the points start
/// below it) up to the last one at or below 780 nm. Points outside 380..780 nm
/// are not passed on; the engine holds the end values over a range that stops
/// short.
/// - Points 10 nm or more apart: the 10 nm values are read off a cubic curve
///   through the points (Hermite, the slope at a point from the parabola through
///   it and its neighbours, so that even steps give the Catmull-Rom curve the
///   engine draws between its 10 nm values). At a measured wavelength the value
///   is the measured one.
/// - Where neighbouring points lie closer than 10 nm (5 nm, 1 nm, also with
///   columns missing): the 10 nm values within 10 nm of them are those whose
///   Catmull-Rom curve comes closest to every measured point (least squares),
///   so that no measurement is skipped; the others are read off the curve.
/// - Where fitted values stop inside 380..780 nm, one more value 10 nm beyond
///   that end (or, without room for it, the end value itself) is the measured
///   end value, so that the engine holds that rather than a fitted one; the
///   grid then starts 10 nm before the first measured wavelength, or ends 10 nm
///   after the last.
/// False, leaving `out` unspecified, when the points cannot give colour: fewer
/// than two, a value that is not finite (as a float), two at the same
/// wavelength, or less than 10 nm of them within 380..780 nm (none, or a single
/// one such as the 780 nm end of near-infrared data), where one value would
/// stand for the whole range.
bool Resample(std::vector<Sample> samples, EngineSpectrum& out);

/// Resample split in two: what depends on the points' wavelengths alone (their
/// order, the grid, which 10 nm values are fitted, the fit's normal equations
/// and their factorisation, the curve's weights at each point) is worked out
/// once here, so that spectra measured at the same wavelengths, such as the
/// rows of one data block, only pay for what depends on their values.
class ResamplePlan {
public:
    /// For points at `wavelengths`, in the order their values will come.
    explicit ResamplePlan(std::vector<int> wavelengths);

    /// The fit's normal equations are banded: a knot's curve weights reach
    /// the three knots on either side, no further.
    static constexpr std::size_t kBand = 3;

    /// How many values Apply reads.
    std::size_t PointCount() const { return given_; }

    /// What Resample gives, bit for bit, for the points at the planned
    /// wavelengths with these values (PointCount of them, in the order of the
    /// wavelengths given).
    bool Apply(const double* values, EngineSpectrum& out) const;

    /// How many spectra ApplyEach takes at once.
    static constexpr std::size_t kBatch = 4;

    /// Apply to each of `count` (at most kBatch) spectra: ok[b] and out[b] are
    /// what Apply(values[b], out[b]) gives, bit for bit. The fits' solves, a
    /// chain of dependent divisions each, run side by side, so that the
    /// processor overlaps them.
    void ApplyEach(const double* const* values, std::size_t count, EngineSpectrum* out,
                   bool* ok) const;

private:
    // Where a 10 nm value comes from: read off the cubic curve through the
    // points, the first or the last measured value, or the least-squares fit.
    enum class Source : unsigned char { Curve, FirstPoint, LastPoint, Fitted };

    // The Catmull-Rom weights of one point within the fitted range: first
    // those of the `held` knots that keep their values, then those of fitted
    // ones, each in the curve's order.
    struct PointWeights {
        std::size_t point = 0; // in wavelength order
        std::size_t held = 0;
        std::array<std::size_t, 4> index{};
        std::array<double, 4> weight{};
    };

    using Knots = std::array<double, kMaxCount>;
    // Apply's steps for values in wavelength order: the knots read off the
    // curve or taken from the end points, the right-hand side of the fit's
    // equations, and the knots handed on.
    void HeldKnots(const double* values, Knots& knots) const;
    void FitRight(const double* values, const Knots& knots, Knots& right) const;
    void Deliver(const Knots& knots, EngineSpectrum& out) const;
    // The constructor's steps (spectral_resampling.cpp).
    struct Planning;

    std::size_t given_ = 0;
    bool possible_ = false;
    std::vector<int> nm_;            // ascending
    std::vector<std::size_t> order_; // value index of each wavelength in nm_; empty when in order
    int startNm_ = 0;
    int count_ = 0;
    std::array<Source, kMaxCount> source_{};
    bool fit_ = false;
    std::vector<PointWeights> weights_;
    // Lower band of the Cholesky factor of the fit's normal equations.
    std::array<std::array<double, kBand + 1>, kMaxCount> factor_{};
};

/// Whether names `first` .. `last` in byte order, `count` of them, each as long
/// as `first` and holding digits where it does after `marker`, and all ending in
/// its last character, name wavelengths 10 nm apart within 380..780 nm.
bool NamesOnEngineGrid(const std::string& first, const std::string& last, std::string_view marker,
                       int count);

/// Follows a patch's spectral names in name order, as the patch lays them out
/// on its grid, to tell whether its values can reach the engine as they are:
/// names 10 nm apart within 380..780 nm, values a float holds. Cheap enough to
/// run on every name of every patch; only the first and last name are read as
/// numbers (see NamesOnEngineGrid).
class NameWatch {
public:
    /// Every name must look like `first`: as long, ending in the same character,
    /// with digits wherever `first` has its trailing digits.
    explicit NameWatch(const std::string& first)
        : size_(first.size()), digitsFrom_(first.size()),
          lastChar_(first.empty() ? '\0' : first.back()) {
        while (digitsFrom_ > 0 && first[digitsFrom_ - 1] >= '0' && first[digitsFrom_ - 1] <= '9') {
            --digitsFrom_;
        }
    }

    void See(const std::string& name) {
        if (!alike_) {
            return;
        }
        alike_ = name.size() == size_ && name.back() == lastChar_;
        for (std::size_t i = digitsFrom_; alike_ && i + 1 < size_; ++i) {
            alike_ = name[i] >= '0' && name[i] <= '9';
        }
    }

    /// Whether the `count` names seen, from `first` to `last`, and their values
    /// can go to the engine as they are.
    bool OnEngineGrid(const std::string& first, const std::string& last, std::string_view marker,
                      const double* values, int count) const {
        if (!alike_ || digitsFrom_ > marker.size()) {
            return false;
        }
        for (int i = 0; i < count; ++i) {
            if (!IsUsableValue(values[i])) {
                return false;
            }
        }
        return NamesOnEngineGrid(first, last, marker, count);
    }

private:
    std::size_t size_;
    std::size_t digitsFrom_;
    char lastChar_;
    bool alike_ = true;
};

/// A patch's spectrum for the engine. `onEngineGrid` (from NameWatch) lets the
/// grid's values pass unchanged; otherwise every name is read (marker
/// chosen from the greatest name, as the patch reads its grid) and the points are resampled. A name
/// whose wavelength cannot be read makes the spectrum unusable (false). With
/// `namesOnGrid` the names are a pattern of the grid (spectral_name_pattern): the
/// grid's wavelengths are the ones they name, and the `beyondCount` values at
/// `beyond` continue it in the same steps (`spectral` is not read).
bool FromPatchSpectrum(const std::map<std::string, double>& spectral,
                       const SpectralDataStruct& grid, const double* beyond,
                       std::size_t beyondCount, bool onEngineGrid, bool namesOnGrid,
                       EngineSpectrum& out);

/// X, Y, Z (white Y = 100) through the colour engine; `xyz` changes only on success.
bool ToXYZ(const EngineSpectrum& spectrum, tagXYZ& xyz);

/// Red, green, blue and visual density through the colour engine; only those four
/// change, and only on success.
bool ToDensities(const EngineSpectrum& spectrum, tagDENSITY& density);

} // namespace engine_spectrum
