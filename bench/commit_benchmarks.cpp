// The cost of putting a written chart in place durably: replacing an existing
// 7.4 MB chart through OutputTarget (new file synced, renamed, folder synced),
// against the same bytes written to a new file and renamed without any sync,
// as the writers did before; and the rewrite in place (a hard-linked target),
// with its four syncs. Wall-clock time: syncing waits for the disk, not the CPU.
#if !defined(_WIN32)

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "it8/files/output_target.h"

namespace {

namespace fs = std::filesystem;

// About the size of a 20,000-patch chart with spectra.
const std::string& ChartBytes() {
    static const std::string bytes = [] {
        std::string text = "CGATS.17\n";
        const std::string row = "1234\tA01\t12.50\t0.00\t100.00\t5.00\t0.1234\t0.2345\t0.3456\t"
                                "0.4567\t0.5678\t0.6789\t0.7890\t0.8901\t0.9012\t87.58\t-10.04\n";
        while (text.size() < 7400000) {
            text += row;
        }
        return text + "END_DATA\n";
    }();
    return bytes;
}

// A folder on the disk of the system's temporary folder, removed at the end.
struct Folder {
    fs::path path = fs::temp_directory_path() / ("rdv-commit-bench-" + std::to_string(getpid()));
    Folder() { fs::create_directories(path); }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

void BM_Commit_Durable(benchmark::State& state) {
    const Folder folder;
    const fs::path target = folder.path / "chart.it8";
    std::ofstream(target) << "old";
    if (state.range(0) == 1) {
        fs::create_hard_link(target, folder.path / "second name.it8"); // written in place
    }
    for (auto _ : state) {
        it8::files::OutputTarget output;
        if (output.Open(target) || output.Replace(it8::files::BytesContent(ChartBytes())).outcome !=
                                       it8::files::Outcome::Written) {
            state.SkipWithError("the commit failed");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * ChartBytes().size()));
}

void BM_Commit_Unsynced(benchmark::State& state) {
    const Folder folder;
    const fs::path target = folder.path / "chart.it8";
    const fs::path temporary = folder.path / ".rdv1.tmp";
    for (auto _ : state) {
        const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        const std::string& bytes = ChartBytes();
        std::size_t done = 0;
        while (fd >= 0 && done < bytes.size()) {
            const ssize_t step = write(fd, bytes.data() + done, bytes.size() - done);
            if (step <= 0) {
                break;
            }
            done += static_cast<std::size_t>(step);
        }
        if (fd < 0 || close(fd) != 0 || done != bytes.size() ||
            rename(temporary.c_str(), target.c_str()) != 0) {
            state.SkipWithError("the write failed");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * ChartBytes().size()));
}

} // namespace

BENCHMARK(BM_Commit_Durable)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Commit_Durable)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Commit_Unsynced)->Unit(benchmark::kMillisecond)->UseRealTime();

#endif
