// Reading every table of a file of many small tables, as validate does: the
// file is read and split once, and each table is read by the library from a
// private copy of its own lines, so the time grows linearly with the number
// of tables (a profiling tool's calibration and gamut files hold many).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "chartkit/model/chart_model.h"

namespace {

// One small table, about 90 bytes, as a calibration curve file holds them.
const char kTable[] = "CAL\nNUMBER_OF_FIELDS 4\nBEGIN_DATA_FORMAT\nRGB_I RGB_R RGB_G RGB_B\n"
                      "END_DATA_FORMAT\nNUMBER_OF_SETS 1\nBEGIN_DATA\n0.5 127 128 255\nEND_DATA\n";

class ManyTables {
public:
    explicit ManyTables(int count)
        : path_(std::filesystem::temp_directory_path() /
                ("chartkit-tables-bench-" + std::to_string(count) + ".ti3")) {
        std::ofstream out(path_, std::ios::binary);
        for (int i = 0; i < count; ++i) {
            out << kTable;
        }
    }
    ~ManyTables() {
        std::error_code ec;
        std::filesystem::remove(path_, ec);
    }
    ManyTables(const ManyTables&) = delete;
    ManyTables& operator=(const ManyTables&) = delete;
    std::string Path() const { return path_.u8string(); }

private:
    std::filesystem::path path_;
};

void BM_ReadEveryTable(benchmark::State& state) {
    const ManyTables file(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const auto chart = chartkit::ChartFile::Read(file.Path());
        std::size_t patches = 0;
        for (const auto& table : chart->Tables()) {
            patches += chartkit::Chart::Load(chart, table.number).Patches().size();
        }
        benchmark::DoNotOptimize(patches);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ReadEveryTable)
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace

BENCHMARK_MAIN();
