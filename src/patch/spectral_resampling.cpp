// Measured spectra onto the colour engine's 10 nm grid within 380..780 nm.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "patch/engine_spectrum.h"

namespace engine_spectrum {
namespace {

using Knots = std::array<double, kMaxCount>;
using KnotFlags = std::array<bool, kMaxCount>;

constexpr std::size_t kBand = ResamplePlan::kBand;

// The lower band of a symmetric matrix: entry (i, j), j <= i <= j + kBand.
using Band = std::array<std::array<double, kBand + 1>, kMaxCount>;

class BandMatrix {
public:
    explicit BandMatrix(Band& band) : band_(band) {}
    double& At(std::size_t i, std::size_t j) { return band_[i][i - j]; }

private:
    Band& band_;
};

// Measured points in wavelength order: wavelengths and values apart, since a
// plan holds the one and each spectrum brings the other.
struct Points {
    const int* nm;
    const double* value;
    std::size_t size;
};

double Distance(int fromNm, int toNm) {
    return static_cast<double>(toNm) - static_cast<double>(fromNm);
}

double Slope(const Points& s, std::size_t a, std::size_t b) {
    return (s.value[b] - s.value[a]) / Distance(s.nm[a], s.nm[b]);
}

// Slope of the curve at point k: at an inner point that of the parabola through
// it and its two neighbours; at an end half the slope towards its neighbour, as
// the Catmull-Rom curve has where the end value stands in for the missing point.
double SlopeAt(const Points& s, std::size_t k) {
    const std::size_t last = s.size - 1;
    if (k == 0) {
        return Slope(s, 0, 1) / 2.0;
    }
    if (k == last) {
        return Slope(s, last - 1, last) / 2.0;
    }
    const double left = Distance(s.nm[k - 1], s.nm[k]);
    const double right = Distance(s.nm[k], s.nm[k + 1]);
    return (right * Slope(s, k - 1, k) + left * Slope(s, k, k + 1)) / (left + right);
}

// The cubic Hermite curve through the points at `nm` (within the first and last
// point); exactly the measured value at a measured wavelength.
double CurveAt(const Points& s, int nm) {
    const int* above = std::upper_bound(s.nm, s.nm + s.size, nm);
    const auto j = static_cast<std::size_t>(above - s.nm) - 1;
    if (s.nm[j] == nm) {
        return s.value[j];
    }
    const double h = Distance(s.nm[j], s.nm[j + 1]);
    const double t = Distance(s.nm[j], nm) / h;
    const double u = 1.0 - t;
    return (1.0 + 2.0 * t) * u * u * s.value[j] + t * u * u * h * SlopeAt(s, j) +
           t * t * (3.0 - 2.0 * t) * s.value[j + 1] - t * t * u * h * SlopeAt(s, j + 1);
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
KnotFlags FittedKnots(const std::vector<int>& nm, int lo, int hi, const KnotGrid& grid) {
    KnotFlags fitted{};
    const int* previous = nullptr;
    for (const int& point : nm) {
        if (point < lo || point > hi) {
            continue;
        }
        if (previous != nullptr && Distance(*previous, point) < kStepNm) {
            const int from = std::max((*previous - grid.startNm) / kStepNm - 1, 0);
            for (auto i = static_cast<std::size_t>(from);
                 i < static_cast<std::size_t>(grid.count) && grid.NmOf(i) < point + kStepNm; ++i) {
                if (grid.NmOf(i) > *previous - kStepNm) {
                    fitted[i] = true;
                }
            }
        }
        previous = &point;
    }
    return fitted;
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

std::size_t FirstInBand(std::size_t i) {
    return i > kBand ? i - kBand : 0;
}

// Factorises the n by n symmetric positive definite matrix `normal` of
// bandwidth kBand in place by Cholesky, normal = L * L^T with L in the same
// band. Only band entries take part: outside it the factor is zero, so the
// factor is the one a dense factorisation gives, at n * kBand^2 rather than
// n^3 / 6 steps. False when a pivot is not clearly positive: the equations
// have no unique solution.
bool FactoriseSymmetric(BandMatrix& normal, std::size_t n) {
    for (std::size_t j = 0; j < n; ++j) {
        double pivot = normal.At(j, j);
        for (std::size_t k = FirstInBand(j); k < j; ++k) {
            pivot -= normal.At(j, k) * normal.At(j, k);
        }
        if (!(pivot > 1e-9)) {
            return false;
        }
        const double diagonal = std::sqrt(pivot);
        normal.At(j, j) = diagonal;
        for (std::size_t i = j + 1; i < n && i <= j + kBand; ++i) {
            double sum = normal.At(i, j);
            for (std::size_t k = FirstInBand(i); k < j; ++k) {
                sum -= normal.At(i, k) * normal.At(j, k);
            }
            normal.At(i, j) = sum / diagonal;
        }
    }
    return true;
}

// Solves L * L^T * x = right with the factor of FactoriseSymmetric.
void SolveFactorised(const Band& factor, const Knots& right, std::size_t n, Knots& x) {
    const auto at = [&factor](std::size_t i, std::size_t j) { return factor[i][i - j]; };
    Knots y{};
    for (std::size_t i = 0; i < n; ++i) { // L * y = right
        double sum = right[i];
        for (std::size_t k = FirstInBand(i); k < i; ++k) {
            sum -= at(i, k) * y[k];
        }
        y[i] = sum / at(i, i);
    }
    for (std::size_t i = n; i-- > 0;) { // L^T * x = y
        double sum = y[i];
        for (std::size_t k = i + 1; k < n && k <= i + kBand; ++k) {
            sum -= at(k, i) * y[k];
        }
        y[i] = sum / at(i, i);
    }
    for (std::size_t i = 0; i < n; ++i) {
        x[i] = y[i];
    }
}

} // namespace

struct ResamplePlan::Planning {
    // The wavelengths in ascending order, and where their values stand.
    static void SortPoints(ResamplePlan& plan, std::vector<int> wavelengths) {
        if (std::is_sorted(wavelengths.begin(), wavelengths.end())) {
            plan.nm_ = std::move(wavelengths);
            return;
        }
        plan.order_.resize(plan.given_);
        for (std::size_t i = 0; i < plan.given_; ++i) {
            plan.order_[i] = i;
        }
        std::sort(plan.order_.begin(), plan.order_.end(),
                  [&wavelengths](std::size_t a, std::size_t b) {
                      return wavelengths[a] < wavelengths[b];
                  });
        plan.nm_.resize(plan.given_);
        for (std::size_t i = 0; i < plan.given_; ++i) {
            plan.nm_[i] = wavelengths[plan.order_[i]];
        }
    }

    // The engine holds its first and last value beyond them, as if the spectrum
    // went on flat. Where the points stop inside 380..780 nm, the value held has
    // to be the measured end value, which a fitted end knot need not be. So one
    // more knot 10 nm beyond such an end carries the measured value, kept out of
    // the fit; where 380..780 nm leaves no room for it, the end knot itself is
    // read off the curve through the points instead of fitted. An end knot read
    // off the curve already is left as it is.
    static void HoldMeasuredEnds(ResamplePlan& plan, KnotGrid& grid, KnotFlags& fitted) {
        auto& source = plan.source_;
        if (plan.nm_.front() > kLowestNm && fitted[0]) {
            if (grid.startNm - kStepNm >= kLowestNm) {
                for (auto i = static_cast<std::size_t>(grid.count); i > 0; --i) {
                    source[i] = source[i - 1];
                    fitted[i] = fitted[i - 1];
                }
                source[0] = Source::FirstPoint;
                fitted[0] = false;
                grid.startNm -= kStepNm;
                ++grid.count;
            } else {
                fitted[0] = false;
                source[0] = Source::Curve;
            }
        }
        const auto last = static_cast<std::size_t>(grid.count - 1);
        if (plan.nm_.back() < kHighestNm && fitted[last]) {
            if (grid.LastNm() + kStepNm <= kHighestNm) {
                source[last + 1] = Source::LastPoint;
                fitted[last + 1] = false;
                ++grid.count;
            } else {
                fitted[last] = false;
                source[last] = Source::Curve;
            }
        }
    }

    // The weights of point `p` on the curve: held knots first, then fitted ones.
    static PointWeights Weights(std::size_t p, const CurveWeights& w, const KnotFlags& fitted) {
        PointWeights terms;
        terms.point = p;
        std::size_t next = 0;
        for (const bool held : {true, false}) {
            for (std::size_t a = 0; a < 4; ++a) {
                if (fitted[w.index[a]] != held) {
                    terms.index[next] = w.index[a];
                    terms.weight[next] = w.weight[a];
                    ++next;
                }
            }
            if (held) {
                terms.held = next;
            }
        }
        return terms;
    }

    // The normal equations of the fitted knots such that the Catmull-Rom curve
    // through all knots comes closest to the points within [lo, hi], the other
    // knots keeping their values: a held knot's row says that it keeps its
    // value. Without a unique fit the knots are read off the curve instead.
    static void Fit(ResamplePlan& plan, const KnotGrid& grid, const KnotFlags& fitted, int lo,
                    int hi) {
        BandMatrix normal(plan.factor_);
        for (std::size_t p = 0; p < plan.nm_.size(); ++p) {
            if (plan.nm_[p] < lo || plan.nm_[p] > hi) {
                continue;
            }
            const CurveWeights w = CatmullRomAt(grid, plan.nm_[p]);
            plan.weights_.push_back(Weights(p, w, fitted));
            for (std::size_t a = 0; a < 4; ++a) {
                if (!fitted[w.index[a]]) {
                    continue;
                }
                for (std::size_t b = 0; b < 4; ++b) {
                    // Only the lower half is kept; the matrix is symmetric.
                    if (fitted[w.index[b]] && w.index[b] <= w.index[a]) {
                        normal.At(w.index[a], w.index[b]) += w.weight[a] * w.weight[b];
                    }
                }
            }
        }
        const auto n = static_cast<std::size_t>(plan.count_);
        for (std::size_t i = 0; i < n; ++i) {
            if (!fitted[i]) {
                normal.At(i, i) = 1.0;
            }
        }
        plan.fit_ = FactoriseSymmetric(normal, n);
        if (!plan.fit_) {
            plan.weights_.clear();
            for (std::size_t i = 0; i < n; ++i) {
                if (plan.source_[i] == Source::Fitted) {
                    plan.source_[i] = Source::Curve;
                }
            }
        }
    }
};

// The steps follow the points: fitted knots where they lie closer than 10 nm,
// the others read off the curve through them, the measured end values kept
// beyond fitted ends (see engine_spectrum.h). Everything here depends on the
// wavelengths alone; Apply adds the values.
ResamplePlan::ResamplePlan(std::vector<int> wavelengths) : given_(wavelengths.size()) {
    if (given_ < 2) {
        return;
    }
    Planning::SortPoints(*this, std::move(wavelengths));
    if (std::adjacent_find(nm_.begin(), nm_.end()) != nm_.end() ||
        std::none_of(nm_.begin(), nm_.end(),
                     [](int nm) { return nm >= kLowestNm && nm <= kHighestNm; })) {
        return;
    }
    const int lo = std::max(nm_.front(), kLowestNm);
    const int hi = std::min(nm_.back(), kHighestNm);
    if (hi - lo < kStepNm) {
        return; // one value would stand for the whole of 380..780 nm
    }
    possible_ = true;
    KnotGrid grid{lo, (hi - lo) / kStepNm + 1};
    KnotFlags fitted = FittedKnots(nm_, lo, hi, grid);
    if (std::find(fitted.begin(), fitted.end(), true) == fitted.end()) {
        startNm_ = grid.startNm;
        count_ = grid.count;
        return; // every knot is read off the curve
    }
    for (std::size_t i = 0; i < static_cast<std::size_t>(grid.count); ++i) {
        source_[i] = fitted[i] ? Source::Fitted : Source::Curve;
    }
    Planning::HoldMeasuredEnds(*this, grid, fitted);
    startNm_ = grid.startNm;
    count_ = grid.count;
    Planning::Fit(*this, grid, fitted, lo, hi);
}

// The right-hand side of the fit's normal equations: what the fitted knots
// have to make of each point once the held ones' share is taken off, and for a
// held knot its value.
void ResamplePlan::FitRight(const double* values, const Knots& knots, Knots& right) const {
    const auto n = static_cast<std::size_t>(count_);
    right = Knots{};
    for (const PointWeights& w : weights_) {
        double value = values[w.point];
        for (std::size_t a = 0; a < w.held; ++a) {
            value -= w.weight[a] * knots[w.index[a]];
        }
        for (std::size_t a = w.held; a < 4; ++a) {
            right[w.index[a]] += w.weight[a] * value;
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        if (source_[i] != Source::Fitted) {
            right[i] = knots[i];
        }
    }
}

void ResamplePlan::HeldKnots(const double* values, Knots& knots) const {
    const Points points{nm_.data(), values, nm_.size()};
    const KnotGrid grid{startNm_, count_};
    knots = Knots{};
    for (std::size_t i = 0; i < static_cast<std::size_t>(count_); ++i) {
        switch (source_[i]) {
        case Source::Curve:
            knots[i] = CurveAt(points, grid.NmOf(i));
            break;
        case Source::FirstPoint:
            knots[i] = values[0];
            break;
        case Source::LastPoint:
            knots[i] = values[given_ - 1];
            break;
        case Source::Fitted:
            break;
        }
    }
}

void ResamplePlan::Deliver(const Knots& knots, EngineSpectrum& out) const {
    out.startNm = startNm_;
    out.count = count_;
    for (std::size_t i = 0; i < static_cast<std::size_t>(count_); ++i) {
        out.values[i] = static_cast<float>(knots[i]);
    }
}

bool ResamplePlan::Apply(const double* values, EngineSpectrum& out) const {
    if (given_ < 2 ||
        std::any_of(values, values + given_, [](double value) { return !IsUsableValue(value); })) {
        return false;
    }
    if (!possible_) {
        return false;
    }
    std::vector<double> sorted;
    if (!order_.empty()) {
        sorted.resize(given_);
        for (std::size_t i = 0; i < given_; ++i) {
            sorted[i] = values[order_[i]];
        }
        values = sorted.data();
    }
    Knots knots;
    HeldKnots(values, knots);
    if (fit_) {
        Knots right;
        FitRight(values, knots, right);
        SolveFactorised(factor_, right, static_cast<std::size_t>(count_), knots);
    }
    Deliver(knots, out);
    return true;
}

void ResamplePlan::ApplyEach(const double* const* values, std::size_t count, EngineSpectrum* out,
                             bool* ok) const {
    if (!fit_ || !order_.empty() || count > kBatch) {
        for (std::size_t b = 0; b < count; ++b) {
            ok[b] = Apply(values[b], out[b]);
        }
        return;
    }
    std::array<Knots, kBatch> knots{};
    std::array<Knots, kBatch> right{};
    for (std::size_t b = 0; b < count; ++b) {
        ok[b] = std::none_of(values[b], values[b] + given_,
                             [](double value) { return !IsUsableValue(value); });
        if (ok[b]) {
            HeldKnots(values[b], knots[b]);
            FitRight(values[b], knots[b], right[b]);
        }
    }
    // SolveFactorised for every spectrum, a row of each in turn: the same
    // operations on each, in the same order.
    const auto n = static_cast<std::size_t>(count_);
    const auto at = [this](std::size_t i, std::size_t j) { return factor_[i][i - j]; };
    std::array<Knots, kBatch> y{};
    for (std::size_t i = 0; i < n; ++i) { // L * y = right
        for (std::size_t b = 0; b < count; ++b) {
            double sum = right[b][i];
            for (std::size_t k = FirstInBand(i); k < i; ++k) {
                sum -= at(i, k) * y[b][k];
            }
            y[b][i] = sum / at(i, i);
        }
    }
    for (std::size_t i = n; i-- > 0;) { // L^T * x = y
        for (std::size_t b = 0; b < count; ++b) {
            double sum = y[b][i];
            for (std::size_t k = i + 1; k < n && k <= i + kBand; ++k) {
                sum -= at(k, i) * y[b][k];
            }
            y[b][i] = sum / at(i, i);
        }
    }
    for (std::size_t b = 0; b < count; ++b) {
        if (ok[b]) {
            Deliver(y[b], out[b]);
        }
    }
}

bool Resample(std::vector<Sample> samples, EngineSpectrum& out) {
    std::vector<int> wavelengths(samples.size());
    std::vector<double> values(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        wavelengths[i] = samples[i].nm;
        values[i] = samples[i].value;
    }
    return ResamplePlan(std::move(wavelengths)).Apply(values.data(), out);
}

} // namespace engine_spectrum
