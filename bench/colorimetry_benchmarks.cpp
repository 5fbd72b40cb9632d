// Colour from spectra with the chart layer's colorimetry: a 10,000-patch chart
// of 36-band spectra (380-730 nm, 10 nm) to XYZ and L*a*b* under D65 / 10
// degree, with the weights worked out once for the grid, against working them
// out again for every spectrum.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <vector>

#include "chartkit/colorimetry/colorimetry.h"

namespace {

using namespace chartkit;

// The one viewing condition, D65 with the 1964 ten-degree observer, shared by both benchmarks so
// that they compute the same colours.
const Condition kD65Ten{"D65", Observer::kCie1964TenDegree};

// 380 to 730 nm in 10 nm steps gives (730 - 380) / 10 + 1 = 36 wavelengths.
std::vector<double> Wavelengths() {
    std::vector<double> nm;
    for (int at = 380; at <= 730; at += 10) {
        nm.push_back(at);
    }
    return nm;
}

// Smooth, varied reflectances between 0.05 and 0.95, row after row.
std::vector<double> Spectra(std::size_t rows, std::size_t bands) {
    // Row-major: band b of row r sits at r * bands + b. The sine keeps every value within 0.5 ±
    // 0.45, and row % 97 and row % 5 vary the phase and frequency so the rows differ.
    std::vector<double> values(rows * bands);
    for (std::size_t row = 0; row < rows; ++row) {
        for (std::size_t band = 0; band < bands; ++band) {
            values[row * bands + band] =
                0.5 + 0.45 * std::sin(0.37 * static_cast<double>(row % 97) +
                                      0.11 * static_cast<double>(band * (1 + row % 5)));
        }
    }
    return values;
}

void BM_Colorimetry_ChartOnOneGrid(benchmark::State& state) {
    const auto rows = static_cast<std::size_t>(state.range(0));
    const std::vector<double> nm = Wavelengths();
    const std::vector<double> spectra = Spectra(rows, nm.size());
    std::vector<double> lab(3 * rows);
    for (auto _ : state) {
        // The weights are built inside the timed loop, once per pass for the whole chart, so their
        // cost counts but is shared by all rows.
        const Computed<SpectralWeights> weights = SpectralWeights::Make(nm, kD65Ten);
        weights->ToXyz(spectra.data(), rows, lab.data());
        // Converts in place: ToXyz leaves three values per row in `lab`, and XyzToLab reads and
        // writes that same buffer against the weights' white.
        XyzToLab(lab.data(), rows, weights->White(), lab.data());
        benchmark::DoNotOptimize(lab.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(rows));
}

void BM_Colorimetry_WeightsPerSpectrum(benchmark::State& state) {
    const auto rows = static_cast<std::size_t>(state.range(0));
    const std::vector<double> nm = Wavelengths();
    const std::vector<double> spectra = Spectra(rows, nm.size());
    // The white point is taken once, outside the timing, so that only the per-spectrum work is
    // compared.
    const Xyz white = *WhitePoint(kD65Ten);
    for (auto _ : state) {
        for (std::size_t row = 0; row < rows; ++row) {
            // Each row's 36 bands are copied into a vector of their own, and that copy is timed as
            // well.
            const std::vector<double> values(spectra.begin() + row * nm.size(),
                                             spectra.begin() + (row + 1) * nm.size());
            benchmark::DoNotOptimize(XyzToLab(*SpectrumToXyz(nm, values, kD65Ten), white));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(rows));
}

} // namespace

BENCHMARK(BM_Colorimetry_ChartOnOneGrid)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Colorimetry_WeightsPerSpectrum)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
