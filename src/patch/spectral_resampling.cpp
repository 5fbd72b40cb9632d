// Measured spectra onto the colour engine's 10 nm grid within 380..780 nm.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "patch/engine_spectrum.h"

namespace engine_spectrum {
namespace {

using Samples = std::vector<Sample>;
using Knots = std::array<double, kMaxCount>;
using KnotFlags = std::array<bool, kMaxCount>;

// A knot's curve weights reach the three knots on either side, no further.
constexpr std::size_t kBand = 3;

// The lower band of a symmetric matrix: entry (i, j), j <= i <= j + kBand.
class BandMatrix {
public:
    double& At(std::size_t i, std::size_t j) { return band_[i][i - j]; }

private:
    std::array<std::array<double, kBand + 1>, kMaxCount> band_{};
};

double Distance(int fromNm, int toNm) {
    return static_cast<double>(toNm) - static_cast<double>(fromNm);
}

double Slope(const Sample& a, const Sample& b) {
    return (b.value - a.value) / Distance(a.nm, b.nm);
}

// Slope of the curve at point k: at an inner point that of the parabola through
// it and its two neighbours; at an end half the slope towards its neighbour, as
// the Catmull-Rom curve has where the end value stands in for the missing point.
double SlopeAt(const Samples& s, std::size_t k) {
    const std::size_t last = s.size() - 1;
    if (k == 0) {
        return Slope(s[0], s[1]) / 2.0;
    }
    if (k == last) {
        return Slope(s[last - 1], s[last]) / 2.0;
    }
    const double left = Distance(s[k - 1].nm, s[k].nm);
    const double right = Distance(s[k].nm, s[k + 1].nm);
    return (right * Slope(s[k - 1], s[k]) + left * Slope(s[k], s[k + 1])) / (left + right);
}

// The cubic Hermite curve through the points at `nm` (within the first and last
// point); exactly the measured value at a measured wavelength.
double CurveAt(const Samples& s, int nm) {
    const auto above =
        std::upper_bound(s.begin(), s.end(), nm, [](int x, const Sample& p) { return x < p.nm; });
    const auto j = static_cast<std::size_t>(above - s.begin()) - 1;
    if (s[j].nm == nm) {
        return s[j].value;
    }
    const double h = Distance(s[j].nm, s[j + 1].nm);
    const double t = Distance(s[j].nm, nm) / h;
    const double u = 1.0 - t;
    return (1.0 + 2.0 * t) * u * u * s[j].value + t * u * u * h * SlopeAt(s, j) +
           t * t * (3.0 - 2.0 * t) * s[j + 1].value - t * t * u * h * SlopeAt(s, j + 1);
}

// The knots handed to the engine: `count` values 10 nm apart from `startNm`.
struct KnotGrid {
    int startNm = 0;
    int count = 0;

    int NmOf(std::size_t i) const { return startNm + kStepNm * static_cast<int>(i); }
    int LastNm() const { return startNm + kStepNm * (count - 1); }
};

// The knots the least-squares fit sets: those less than a step from two
// neighbouring points (within [lo, hi]) that lie closer together than a step.
// There the points are denser than the knots, and only a fit lets the curve
// through the knots weigh every one of them; a missing column of 5 nm data
// leaves its neighbours fitted. The other knots are read off the cubic curve
// through the points: where points are a step or more apart the knots can
// follow each of them, and a fit would leave knots that no point decides.
KnotFlags FittedKnots(const Samples& s, int lo, int hi, const KnotGrid& grid) {
    KnotFlags fitted{};
    const Sample* previous = nullptr;
    for (const Sample& point : s) {
        if (point.nm < lo || point.nm > hi) {
            continue;
        }
        if (previous != nullptr && Distance(previous->nm, point.nm) < kStepNm) {
            const int from = std::max((previous->nm - grid.startNm) / kStepNm - 1, 0);
            for (auto i = static_cast<std::size_t>(from);
                 i < static_cast<std::size_t>(grid.count) && grid.NmOf(i) < point.nm + kStepNm;
                 ++i) {
                if (grid.NmOf(i) > previous->nm - kStepNm) {
                    fitted[i] = true;
                }
            }
        }
        previous = &point;
    }
    return fitted;
}

// The engine holds its first and last value beyond them, as if the spectrum
// went on flat. Where the points stop inside 380..780 nm, the value held has to
// be the measured end value, which a fitted end knot need not be. So one more
// knot 10 nm beyond such an end carries the measured value, kept out of the
// fit; where 380..780 nm leaves no room for it, the end knot itself is read off
// the curve through the points instead of fitted. An end knot read off the
// curve already is left as it is.
void KeepMeasuredEnds(const Samples& s, KnotGrid& grid, KnotFlags& fitted, Knots& knots) {
    if (s.front().nm > kLowestNm && fitted[0]) {
        if (grid.startNm - kStepNm >= kLowestNm) {
            for (auto i = static_cast<std::size_t>(grid.count); i > 0; --i) {
                knots[i] = knots[i - 1];
                fitted[i] = fitted[i - 1];
            }
            knots[0] = s.front().value;
            fitted[0] = false;
            grid.startNm -= kStepNm;
            ++grid.count;
        } else {
            fitted[0] = false;
            knots[0] = CurveAt(s, grid.startNm);
        }
    }
    const auto last = static_cast<std::size_t>(grid.count - 1);
    if (s.back().nm < kHighestNm && fitted[last]) {
        if (grid.LastNm() + kStepNm <= kHighestNm) {
            knots[last + 1] = s.back().value;
            fitted[last + 1] = false;
            ++grid.count;
        } else {
            fitted[last] = false;
            knots[last] = CurveAt(s, grid.LastNm());
        }
    }
}

// The Catmull-Rom curve through the knots of `grid` at `nm`, as weights of the
// four knots it depends on (end knots standing in beyond both ends, and the
// last knot held past the last one).
struct CurveWeights {
    std::array<std::size_t, 4> index{};
    std::array<double, 4> weight{};
};

CurveWeights CatmullRomAt(const KnotGrid& grid, int nm) {
    CurveWeights w;
    const int last = grid.count - 1;
    const int offset = nm - grid.startNm;
    const int i = std::min(offset / kStepNm, last);
    if (i == last) {
        w.index.fill(static_cast<std::size_t>(last));
        w.weight = {1.0, 0.0, 0.0, 0.0};
        return w;
    }
    const double t = static_cast<double>(offset - i * kStepNm) / kStepNm;
    w.index = {static_cast<std::size_t>(std::max(i - 1, 0)), static_cast<std::size_t>(i),
               static_cast<std::size_t>(i + 1), static_cast<std::size_t>(std::min(i + 2, last))};
    w.weight = {0.5 * t * (-1.0 + t * (2.0 - t)), 1.0 + 0.5 * t * t * (-5.0 + 3.0 * t),
                0.5 * t * (1.0 + t * (4.0 - 3.0 * t)), 0.5 * t * t * (-1.0 + t)};
    return w;
}

// Solves normal * x = right for the n by n symmetric positive definite matrix
// `normal` of bandwidth kBand by Cholesky factorisation, normal = L * L^T with L
// in the same band. Only band entries take part: outside it the factor is
// zero, so the result is the one a dense factorisation gives, at n * kBand^2
// rather than n^3 / 6 steps. False, with `x` unchanged, when a pivot is not
// clearly positive: the equations have no unique solution.
bool SolveSymmetric(BandMatrix& normal, const Knots& right, std::size_t n, Knots& x) {
    const auto first = [](std::size_t i) { return i > kBand ? i - kBand : 0; };
    for (std::size_t j = 0; j < n; ++j) {
        double pivot = normal.At(j, j);
        for (std::size_t k = first(j); k < j; ++k) {
            pivot -= normal.At(j, k) * normal.At(j, k);
        }
        if (!(pivot > 1e-9)) {
            return false;
        }
        const double diagonal = std::sqrt(pivot);
        normal.At(j, j) = diagonal;
        for (std::size_t i = j + 1; i < n && i <= j + kBand; ++i) {
            double sum = normal.At(i, j);
            for (std::size_t k = first(i); k < j; ++k) {
                sum -= normal.At(i, k) * normal.At(j, k);
            }
            normal.At(i, j) = sum / diagonal;
        }
    }
    Knots y{};
    for (std::size_t i = 0; i < n; ++i) { // L * y = right
        double sum = right[i];
        for (std::size_t k = first(i); k < i; ++k) {
            sum -= normal.At(i, k) * y[k];
        }
        y[i] = sum / normal.At(i, i);
    }
    for (std::size_t i = n; i-- > 0;) { // L^T * x = y
        double sum = y[i];
        for (std::size_t k = i + 1; k < n && k <= i + kBand; ++k) {
            sum -= normal.At(k, i) * y[k];
        }
        y[i] = sum / normal.At(i, i);
    }
    for (std::size_t i = 0; i < n; ++i) {
        x[i] = y[i];
    }
    return true;
}

// Least-squares values of the `fitted` knots of `grid` such that the
// Catmull-Rom curve through all knots comes closest to the points within
// [lo, hi], the other knots keeping the values `knots` holds: the normal
// equations of the fitted knots, where a held knot's row says that it keeps its
// value. False, with `knots` unchanged, when they have no unique solution.
bool FitKnots(const Samples& s, int lo, int hi, const KnotGrid& grid, const KnotFlags& fitted,
              Knots& knots) {
    const auto n = static_cast<std::size_t>(grid.count);
    BandMatrix normal;
    Knots right{};
    for (const Sample& point : s) {
        if (point.nm < lo || point.nm > hi) {
            continue;
        }
        const CurveWeights w = CatmullRomAt(grid, point.nm);
        // What the fitted knots have to make of the point once the held ones'
        // share is taken off.
        double value = point.value;
        for (std::size_t a = 0; a < 4; ++a) {
            if (!fitted[w.index[a]]) {
                value -= w.weight[a] * knots[w.index[a]];
            }
        }
        for (std::size_t a = 0; a < 4; ++a) {
            if (!fitted[w.index[a]]) {
                continue;
            }
            right[w.index[a]] += w.weight[a] * value;
            for (std::size_t b = 0; b < 4; ++b) {
                // Only the lower half is kept; the matrix is symmetric.
                if (fitted[w.index[b]] && w.index[b] <= w.index[a]) {
                    normal.At(w.index[a], w.index[b]) += w.weight[a] * w.weight[b];
                }
            }
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        if (!fitted[i]) {
            normal.At(i, i) = 1.0;
            right[i] = knots[i];
        }
    }
    return SolveSymmetric(normal, right, n, knots);
}

} // namespace

bool Resample(Samples samples, EngineSpectrum& out) {
    if (samples.size() < 2 || std::any_of(samples.begin(), samples.end(), [](const Sample& p) {
            return !IsUsableValue(p.value);
        })) {
        return false;
    }
    const auto byWavelength = [](const Sample& a, const Sample& b) { return a.nm < b.nm; };
    if (!std::is_sorted(samples.begin(), samples.end(), byWavelength)) {
        std::sort(samples.begin(), samples.end(), byWavelength);
    }
    const auto sameWavelength = [](const Sample& a, const Sample& b) { return a.nm == b.nm; };
    if (std::adjacent_find(samples.begin(), samples.end(), sameWavelength) != samples.end() ||
        std::none_of(samples.begin(), samples.end(),
                     [](const Sample& p) { return p.nm >= kLowestNm && p.nm <= kHighestNm; })) {
        return false;
    }

    const int lo = std::max(samples.front().nm, kLowestNm);
    const int hi = std::min(samples.back().nm, kHighestNm);
    if (hi - lo < kStepNm) {
        return false; // one value would stand for the whole of 380..780 nm
    }
    KnotGrid grid{lo, (hi - lo) / kStepNm + 1};
    KnotFlags fitted = FittedKnots(samples, lo, hi, grid);
    Knots knots{};
    for (std::size_t i = 0; i < static_cast<std::size_t>(grid.count); ++i) {
        if (!fitted[i]) {
            knots[i] = CurveAt(samples, grid.NmOf(i));
        }
    }
    if (std::find(fitted.begin(), fitted.end(), true) != fitted.end()) {
        KeepMeasuredEnds(samples, grid, fitted, knots);
        if (!FitKnots(samples, lo, hi, grid, fitted, knots)) {
            for (std::size_t i = 0; i < static_cast<std::size_t>(grid.count); ++i) {
                if (fitted[i]) {
                    knots[i] = CurveAt(samples, grid.NmOf(i));
                }
            }
        }
    }
    out.startNm = grid.startNm;
    out.count = grid.count;
    for (std::size_t i = 0; i < static_cast<std::size_t>(grid.count); ++i) {
        out.values[i] = static_cast<float>(knots[i]);
    }
    return true;
}

} // namespace engine_spectrum
