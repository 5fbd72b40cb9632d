// merge() and write_target(): the writers that start from chart files, each
// chart a path or a Chart.
#include <string>
#include <vector>

#include "call_arguments.h"
#include "chart_inputs.h"
#include "module_parts.h"
#include "text_conversion.h"

#include "chartkit/files/file_paths.h"
#include "chartkit/text/utf8_text.h"
#include "chartkit/writing/chart_writers.h"

namespace redavudeva_python {
namespace {

using namespace pybind11::literals;

constexpr const char* kMergeDoc =
    "Put the measurements of the chart `measured` (L*a*b*, XYZ, spectra and\n"
    "the densities computed from the spectra) into the target `target` and\n"
    "write the result to `output`, as 'swatchlog merge' does. Each is the path\n"
    "of a chart file or a Chart (its text as write() would write it; its table\n"
    "argument then stays None). The merged file\n"
    "keeps the target's sample ids, names and other text columns, and takes the\n"
    "measurement's condition and instrument keywords (MEASUREMENT_CONDITION,\n"
    "ILLUMINANT, OBSERVER ...); its L*a*b* are those read() shows.\n\n"
    "Each target patch takes the measurement of its partner in `measured`, paired\n"
    "as 'swatchlog merge' pairs them: by every identity both files carry (ids,\n"
    "names, locations, device values) checked against each other, a\n"
    "contradiction refused with a ChartError naming it; by position only when\n"
    "neither file carries any. `by` (\"auto\", \"id\", \"name\", \"row\" or its\n"
    "other names \"position\" and \"sample\") chooses one rule. Every\n"
    "target patch needs a partner; measured patches without one are an error\n"
    "unless allow_unpaired. Where both files carry device values (CMYK, RGB or\n"
    "n-colour channels) every pair must agree within device_tolerance (percent\n"
    "or RGB levels), so that measurements of another chart are not merged.\n\n"
    "By default the data block is rebuilt from the target's device values and\n"
    "the measurements; with append_missing the target's rows are kept and the\n"
    "colour spaces it lacks are appended, and exact then works the larger of\n"
    "ORIGINAL_NUMBER_OF_SETS and NUMBER_OF_SETS rather than the smaller.\n"
    "target_table and measured_table pick a table of a file of several (1 for\n"
    "the first; default: the first with data rows); `output` holds the\n"
    "target's table alone. The notes the tool prints (the pairing rule used,\n"
    "patches left out, device values not compared) are issued as UserWarning.\n\n"
    "The output appears whole or not at all. Raises ValueError when `output` is\n"
    "one of the inputs or an option is out of range, ChartError when a file\n"
    "cannot be read or written, the pairing or the device values refuse the\n"
    "merge, or the measurements do not fit the target (code 24); its message is\n"
    "the tool's, with the arguments that remedy it (allow_unpaired=True,\n"
    "by='name', device_tolerance ...) where the tool names its options.\n";

constexpr const char* kTargetDoc =
    "Write the chart `chart` (the path of a chart file, or a Chart, whose table\n"
    "argument then stays None) reduced to its clean patches (one colorant\n"
    "alone) and its first white patch to `output`, with the layout keywords set\n"
    "to the new patch count, as 'swatchlog target' does. The library's writer\n"
    "stops at the first white patch: where the paper white stands before clean\n"
    "patches it is handed over after the last clean patch, so that none is lost,\n"
    "and a UserWarning says so. `table`\n"
    "picks a table of a file of several (1 for the first; default: the first\n"
    "with data rows). Raises ValueError when `output` is the file `chart` names,\n"
    "ChartError when a file cannot be read or written, or the chart has no clean\n"
    "and no white patch (code 1).\n";

// ValueError when `output` is the file of one of the inputs (a Chart in
// memory is none: overwriting the file it was read from loses nothing).
void RequireSeparateOutput(const std::string& output,
                           std::initializer_list<const ChartInput*> inputs) {
    for (const ChartInput* input : inputs) {
        if (!input->InMemory() && chartkit::SameFile(input->path, output)) {
            throw py::value_error("the output file " + chartkit::RepairUtf8(output) +
                                  " is an input file; refusing to overwrite it");
        }
    }
}

// Runs a writer without the interpreter lock and issues the remarks it made
// as UserWarnings once it has finished.
template <typename Run> void WithRemarks(Run run) {
    // Remarks are gathered into a C++ vector because Python's warnings.warn needs the interpreter
    // lock, which is released while the writer runs. They are issued only after the lock is held
    // again.
    std::vector<std::string> remarks;
    {
        // The inner scope bounds the release. The lock is taken back when `unlocked` is destroyed,
        // before warnings is imported below.
        py::gil_scoped_release unlocked;
        // The callback handed to the writer only appends to the vector, so it may run without the
        // lock; `run` must not touch Python objects either.
        run([&remarks](const std::string& text) { remarks.push_back(text); });
    }
    const py::object warn = py::module_::import("warnings").attr("warn");
    // Each remark becomes one UserWarning, in the order the writer made them.
    for (const auto& text : remarks) {
        // TextFromBytes reads the remark as UTF-8 and any other byte as its Latin-1 character, so
        // file text quoted in it reaches Python without a lone surrogate.
        warn(TextFromBytes(text), py::handle(PyExc_UserWarning), 2);
    }
}

// The options are checked before any argument is converted. The output path and both charts are
// then resolved, an output that is an input is refused, and the library merge runs without the
// interpreter lock.
void Merge(const py::object& target, const py::object& measured, const py::object& output,
           bool appendMissing, bool exact, const std::string& by, bool allowUnpaired,
           double deviceTolerance, const py::object& targetTable, const py::object& measuredTable) {
    chartkit::MergeOptions options;
    // exact only changes how rows are counted when the target's rows are kept, so alone it is
    // refused.
    if (exact && !appendMissing) {
        throw py::value_error("exact goes with append_missing");
    }
    // The negated test also refuses NaN, since every comparison with NaN is false. For example,
    // 1.0 passes, while -0.5, NaN and infinity raise.
    if (!(deviceTolerance >= 0.0 && deviceTolerance <= 1e6)) {
        // py::float_ gives Python's own spelling of the value, such as "nan" or "-0.5".
        throw py::value_error("device_tolerance is a number from 0, not " +
                              std::string(py::str(py::float_(deviceTolerance))));
    }
    options.appendMissing = appendMissing;
    options.exact = exact;
    options.by = PairByArgument(by, false);
    options.allowUnpaired = allowUnpaired;
    options.deviceTolerance = deviceTolerance;
    // The output is converted before the charts, so a bad output argument raises before either
    // chart is taken.
    const std::string outputPath = PathArgument(output);
    const ChartInput first = ChartArgument(target, targetTable, "target_table");
    const ChartInput second = ChartArgument(measured, measuredTable, "measured_table");
    // The tables ChartArgument settled on travel to the library through the options, which is
    // where MergeMeasurements reads them from.
    options.targetTable = first.table;
    options.measuredTable = second.table;
    // This runs after both inputs are resolved, so SameFile compares the output with the paths the
    // charts actually name.
    RequireSeparateOutput(outputPath, {&first, &second});
    // The lambda captures the locals by reference; they outlive the call because WithRemarks
    // returns only after the writer has finished.
    WithRemarks([&](const chartkit::Remark& note) {
        chartkit::MergeMeasurements(first.file, second.file, outputPath, options, note);
    });
}

// This follows Merge's order (output path, chart, separate-output check) with no options to check.
void WriteTarget(const py::object& chart, const py::object& output, const py::object& table) {
    const std::string outputPath = PathArgument(output);
    const ChartInput input = ChartArgument(chart, table, "table");
    RequireSeparateOutput(outputPath, {&input});
    WithRemarks([&](const chartkit::Remark& warning) {
        // The table chosen by ChartArgument is passed straight to the writer instead of through an
        // options struct.
        chartkit::WriteCleanTarget(input.file, outputPath, input.table, warning);
    });
}

} // namespace

void RegisterWriters(py::module_& module) {
    // py::kw_only() makes every option after `output` keyword-only. By default, pairing is "auto",
    // device_tolerance is 1.0, and None tables leave the choice to the library.
    module.def("merge", &Merge, kMergeDoc, "target"_a, "measured"_a, "output"_a, py::kw_only(),
               "append_missing"_a = false, "exact"_a = false, "by"_a = "auto",
               "allow_unpaired"_a = false, "device_tolerance"_a = 1.0,
               "target_table"_a = py::none(), "measured_table"_a = py::none());
    // Only `table` is keyword-only here; None leaves the table choice to the library.
    module.def("write_target", &WriteTarget, kTargetDoc, "chart"_a, "output"_a, py::kw_only(),
               "table"_a = py::none());
}

} // namespace redavudeva_python
