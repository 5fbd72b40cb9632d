// Pairing by device values on large charts: a 72-patch wedge and whole charts
// against references of 1,617, 10,000 and 100,000 patches, with a plain
// all-pairs search beside it for scale.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "chartkit/difference/device_pairing.h"

namespace {

using Values = std::vector<std::vector<double>>;

// Deterministic CMYK values on a 0.5 % grid, the way characterisation charts
// hold them, from a linear congruential generator.
Values Reference(std::size_t count) {
    Values values;
    std::uint64_t state = 12345;
    for (std::size_t i = 0; i < count; ++i) {
        std::vector<double> cmyk(4);
        for (double& v : cmyk) {
            state = state * 6364136223846793005u + 1442695040888963407u;
            v = static_cast<double>((state >> 33) % 201) * 0.5;
        }
        values.push_back(cmyk);
    }
    return values;
}

// `count` patches spread over the reference, each moved by 0.2 on one channel.
Values Measured(const Values& reference, std::size_t count) {
    Values values;
    for (std::size_t i = 0; i < count; ++i) {
        std::vector<double> cmyk = reference[i * reference.size() / count];
        cmyk[i % 4] += 0.2;
        values.push_back(cmyk);
    }
    return values;
}

void BM_PairByDevice_Wedge72(benchmark::State& state) {
    const Values reference = Reference(static_cast<std::size_t>(state.range(0)));
    const Values measured = Measured(reference, 72);
    for (auto _ : state) {
        const chartkit::DevicePairing pairing =
            chartkit::PairByDeviceValues(reference, measured, 0.5);
        if (!pairing.unpairedMeasured.empty()) {
            state.SkipWithError("a patch was left unpaired");
            break;
        }
        benchmark::DoNotOptimize(pairing.matches.data());
    }
}
BENCHMARK(BM_PairByDevice_Wedge72)
    ->Arg(1617)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

void BM_PairByDevice_WholeChart(benchmark::State& state) {
    const Values reference = Reference(static_cast<std::size_t>(state.range(0)));
    const Values measured = Measured(reference, reference.size());
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            chartkit::PairByDeviceValues(reference, measured, 0.5).matches.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PairByDevice_WholeChart)
    ->Arg(1617)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

// For scale: every measured patch against every reference patch.
void BM_AllPairsSearch_WholeChart(benchmark::State& state) {
    const Values reference = Reference(static_cast<std::size_t>(state.range(0)));
    const Values measured = Measured(reference, reference.size());
    for (auto _ : state) {
        std::size_t found = 0;
        for (const auto& m : measured) {
            for (const auto& r : reference) {
                bool within = true;
                for (std::size_t c = 0; c < 4 && within; ++c) {
                    within = std::fabs(m[c] - r[c]) <= 0.5;
                }
                found += within ? 1 : 0;
            }
        }
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AllPairsSearch_WholeChart)->Arg(1617)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
