// Fuzz target: the input bytes are a chart file, handed to what the tool and
// the Python module do with one through the chart layer: every table read,
// its colour worked out, its values checked, its layout and picture made, the
// chart compared with itself and the report page written. Besides crashes and
// sanitizer reports, a run fails when the heap in use while one input is
// handled grows past the layer's bound (100 bytes per input byte, 1 KiB for
// each patch of each of the charts held at once, and 32 MiB), or when a
// picture or page outgrows ten times the input and 1 MiB.
#include <sanitizer/allocator_interface.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "chartkit/checks/text_after_data.h"
#include "chartkit/checks/value_checks.h"
#include "chartkit/comparison/chart_check.h"
#include "chartkit/conditions/chart_colour.h"
#include "chartkit/errors/chart_error.h"
#include "chartkit/layout/chart_layout.h"
#include "chartkit/model/chart_model.h"
#include "chartkit/pictures/chart_picture.h"
#include "chartkit/pictures/difference_picture.h"
#include "chartkit/pictures/patch_colour.h"
#include "chartkit/pictures/picture_size.h"
#include "chartkit/pictures/report_page.h"
#include "fuzz_support.h"

namespace {

constexpr std::size_t kMostTables = 4; // tables of one input handled
constexpr std::size_t kPerInputByte = 100;
constexpr std::size_t kPerPatch = 1024; // the library's patch object and its company
constexpr std::size_t kChartsHeld = 3;  // a chart, and a reference and measured chart
constexpr std::size_t kConstant = std::size_t{32} << 20;

// The heap in use and its high-water mark since the last Reset, kept by the
// sanitizer's allocation hooks. Atomic: the hooks run on any thread.
std::atomic<std::size_t> gInUse{0};
std::atomic<std::size_t> gPeak{0};

void OnAllocate(const volatile void* /*pointer*/, std::size_t size) {
    const std::size_t now = gInUse.fetch_add(size) + size;
    std::size_t peak = gPeak.load();
    while (now > peak && !gPeak.compare_exchange_weak(peak, now)) {
    }
}

void OnFree(const volatile void* pointer) {
    gInUse.fetch_sub(__sanitizer_get_allocated_size(const_cast<const void*>(pointer)));
}

void ResetPeak() {
    gPeak.store(gInUse.load());
}

// The chart layer's answer to input it cannot read is a ChartError; the
// library's documented exceptions may pass through it as well.
template <typename Call> void Layer(const char* name, Call&& call) {
    try {
        call();
    } catch (const chartkit::ChartError&) {
    } catch (const std::exception& e) {
        if (!fuzz::IsDocumentedException(e)) {
            fuzz::Fail(name, std::string("threw an undocumented exception: ") + e.what());
        }
    }
}

void RequireWithin(const char* what, std::size_t size, std::size_t inputBytes) {
    if (size > chartkit::PictureSizeLimit(inputBytes)) {
        fuzz::Fail(what,
                   std::to_string(size) + " bytes from an input of " + std::to_string(inputBytes));
    }
}

// Read, colour, checks, layout and picture of one table; answers its patch count.
std::size_t OneTable(const std::shared_ptr<const chartkit::ChartFile>& file, int number,
                     std::size_t inputBytes) {
    std::size_t patches = 0;
    Layer("a table", [&] {
        const chartkit::Chart chart = chartkit::Chart::Load(file, number);
        patches = chart.Patches().size();
        const chartkit::ChartColour colour = chartkit::ChartColour::Of(chart);
        chartkit::CheckValues(chart);
        chartkit::CheckTextAfterData(chart.Loaded());
        const chartkit::ChartLayout layout = chartkit::LayOut(chart);
        std::vector<chartkit::PicturePatch> shown;
        for (std::size_t i = 0; i < patches; ++i) {
            shown.push_back({"", chartkit::ScreenColourOf(chart, colour, i).rgb, ""});
        }
        const std::string svg = chartkit::ChartPicture("fuzz", layout, shown, {}, inputBytes);
        RequireWithin("ChartPicture", svg.size(), inputBytes);
    });
    return patches;
}

// The chart compared with itself, its difference picture and report page.
void Compared(const std::shared_ptr<const chartkit::ChartFile>& file, std::size_t inputBytes) {
    Layer("a comparison", [&] {
        chartkit::CheckOptions options;
        options.allowUnpaired = true;
        options.force = true;
        std::vector<chartkit::ChartCheck> checks;
        checks.push_back(chartkit::CheckCharts(file, file, options));
        // The picture follows both charts, each the whole input.
        RequireWithin("DifferencePicture", chartkit::DifferencePicture(checks[0], true).size(),
                      2 * inputBytes);
        chartkit::ReportPage(checks);
    });
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    __sanitizer_install_malloc_and_free_hooks(OnAllocate, OnFree);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ResetPeak();
    const std::size_t before = gInUse.load();
    std::size_t mostPatches = 0;
    {
        const auto file = chartkit::ChartFile::FromText(
            "fuzz.it8", std::string(reinterpret_cast<const char*>(data), size));
        const std::size_t tables = std::min(file->Tables().size(), kMostTables);
        for (std::size_t table = 1; table <= tables; ++table) {
            mostPatches = std::max(mostPatches, OneTable(file, static_cast<int>(table), size));
        }
        Compared(file, size);
    }
    const std::size_t grown = gPeak.load() - before;
    const std::size_t bound =
        kPerInputByte * size + kPerPatch * kChartsHeld * mostPatches + kConstant;
    if (grown > bound) {
        fuzz::Fail("peak memory", std::to_string(grown) + " bytes for an input of " +
                                      std::to_string(size) + " bytes and " +
                                      std::to_string(mostPatches) + " patches");
    }
    return 0;
}
