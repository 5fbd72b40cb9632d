// Spectrum to XYZ: D50 and the CIE 1931 2 degree observer on a 5 nm grid.
#include <array>
#include <cmath>
#include <cstddef>
#include <mutex>

#include "d50_cie1931_table.h"
#include "huekit_engine.h"

namespace huekit {
namespace {

// Tristimulus weights scaled so that the Y weights sum to 100, and the white
// point they give (Y = 1).
struct TristimulusWeights {
    std::array<std::array<double, kTableCount>, 3> weights;
    std::array<double, 3> white;
};

constexpr TristimulusWeights MakeTristimulusWeights() {
    TristimulusWeights result{};
    std::array<double, 3> sums{};
    for (std::size_t j = 0; j < kTableCount; ++j) {
        const IlluminantObserverRow& row = kD50Cie1931[j];
        result.weights[0][j] = row.power * row.xBar;
        result.weights[1][j] = row.power * row.yBar;
        result.weights[2][j] = row.power * row.zBar;
        sums[0] += result.weights[0][j];
        sums[1] += result.weights[1][j];
        sums[2] += result.weights[2][j];
    }
    const double k = 100.0 / sums[1];
    for (std::size_t axis = 0; axis < 3; ++axis) {
        for (std::size_t j = 0; j < kTableCount; ++j) {
            result.weights[axis][j] *= k;
        }
        result.white[axis] = sums[axis] / sums[1];
    }
    return result;
}

constexpr TristimulusWeights kWeights = MakeTristimulusWeights();

// The table rows must be the consecutive 5 nm points from 380 nm.
constexpr bool TableIsOnItsGrid() {
    for (std::size_t j = 0; j < kTableCount; ++j) {
        if (kD50Cie1931[j].nm != kTableStartNm + kTableStepNm * static_cast<int>(j)) {
            return false;
        }
    }
    return true;
}
static_assert(TableIsOnItsGrid(), "illuminant and observer rows out of order");

// The most values a supplied spectrum has: 380..780 nm in 10 nm steps.
constexpr int kMostValues = (kHighestNm - kLowestNm) / kSpectrumStepNm + 1;

// The tristimulus weights folded onto the supplied points of one grid: X, Y
// and Z are then each one weighted sum of the supplied values.
struct GridWeights {
    std::array<std::array<double, kMostValues>, 3> axis{};
};

// Adds `share` of every table point's weights to supplied point `index`.
void AddShare(GridWeights& grid, std::size_t j, int index, double share) {
    for (std::size_t a = 0; a < 3; ++a) {
        grid.axis[a][static_cast<std::size_t>(index)] += kWeights.weights[a][j] * share;
    }
}

// The reflectance at each table wavelength is the Catmull-Rom curve between
// supplied points (the end values standing in for the neighbours beyond both
// ends), the first value up to the first point and the last from the last
// point on: a cubic keeps the curvature of 10 nm data that a straight line
// between points would flatten (worth up to about 0.4 dE*ab on saturated
// colours). Each table point's weights go to the points of its curve.
void BuildGridWeights(int startNm, int count, GridWeights& grid) {
    for (std::size_t j = 0; j < kTableCount; ++j) {
        const int offset = kTableStartNm + kTableStepNm * static_cast<int>(j) - startNm;
        const int index = offset / kSpectrumStepNm;
        if (offset <= 0) {
            AddShare(grid, j, 0, 1.0);
        } else if (index >= count - 1) {
            AddShare(grid, j, count - 1, 1.0);
        } else {
            const double t = static_cast<double>(offset % kSpectrumStepNm) / kSpectrumStepNm;
            AddShare(grid, j, index > 0 ? index - 1 : 0, 0.5 * t * (-1.0 + t * (2.0 - t)));
            AddShare(grid, j, index, 1.0 + 0.5 * t * t * (-5.0 + 3.0 * t));
            AddShare(grid, j, index + 1, 0.5 * t * (1.0 + t * (4.0 - 3.0 * t)));
            AddShare(grid, j, index + 2 < count ? index + 2 : count - 1, 0.5 * t * t * (-1.0 + t));
        }
    }
}

// Grids that start on the 10 nm lattice from 380 nm, the usual ones, have
// their weights worked out once, on first use; any other grid each time.
struct LatticeGrid {
    std::once_flag built;
    GridWeights weights;
};
constexpr int kLatticeStarts = kMostValues;

const GridWeights& WeightsFor(int startNm, int count, GridWeights& scratch) {
    const int startOffset = startNm - kLowestNm;
    if (startOffset % kSpectrumStepNm != 0) {
        BuildGridWeights(startNm, count, scratch);
        return scratch;
    }
    // Built in place on first use; never changed afterwards.
    static std::array<LatticeGrid, kLatticeStarts * kMostValues> lattice;
    LatticeGrid& grid = lattice[static_cast<std::size_t>(
        startOffset / kSpectrumStepNm * kMostValues + (count - 1))];
    std::call_once(grid.built, [&] { BuildGridWeights(startNm, count, grid.weights); });
    return grid.weights;
}

} // namespace

void SpectrumToXYZ(const float* spectrum, int startNm, int count, double xyz[3]) {
    GridWeights scratch;
    const GridWeights& grid = WeightsFor(startNm, count, scratch);
    double sums[3] = {0.0, 0.0, 0.0};
    for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) {
        const double r = spectrum[i];
        sums[0] += grid.axis[0][i] * r;
        sums[1] += grid.axis[1][i] * r;
        sums[2] += grid.axis[2][i] * r;
    }
    xyz[0] = sums[0];
    xyz[1] = sums[1];
    xyz[2] = sums[2];
}

void WhitePoint(double white[3]) {
    white[0] = kWeights.white[0];
    white[1] = kWeights.white[1];
    white[2] = kWeights.white[2];
}

bool IsAcceptableSpectrum(const float* spectrum, int startNm, int count) {
    if (spectrum == nullptr || count < 1 || startNm < kLowestNm) {
        return false;
    }
    const long long lastNm =
        static_cast<long long>(startNm) + static_cast<long long>(kSpectrumStepNm) * (count - 1);
    if (lastNm > kHighestNm) {
        return false;
    }
    for (int i = 0; i < count; ++i) {
        if (!std::isfinite(spectrum[i])) {
            return false;
        }
    }
    return true;
}

} // namespace huekit
