/*
 * Binds chartkit's press check to Python as compare() and report(). Each entry point first turns
 * its arguments into one chartkit::CheckOptions through Options, which checks pairing, device
 * tolerance, formula, tolerance rules or preset and, through PressOptions, the press settings,
 * raising ValueError on a bad value before any chart is read. Check then resolves both chart
 * arguments, runs chartkit::CheckCharts with the GIL released and passes the check's warnings and
 * notes on as UserWarning. Result turns the finished ChartCheck into the dict both functions
 * answer. report() also renders the report page from that same check and commits it to its output
 * path.
 */
#include "chart_check.h"

#include <optional>
#include <string>
#include <vector>

#include "call_arguments.h"
#include "chart_inputs.h"
#include "chartkit/comparison/chart_check.h"
#include "chartkit/comparison/comparison_records.h"
#include "chartkit/difference/tolerance_presets.h"
#include "chartkit/output/pending_output.h"
#include "chartkit/pictures/report_page.h"
#include "colorimetry_arrays.h"
#include "result_records.h"
#include "text_conversion.h"

namespace redavudeva_python {
namespace {

using namespace pybind11::literals;

// Docstring handed to module.def for compare(). The signature it states is plain text, so its
// defaults have to be kept in step with the keyword defaults that RegisterCompare declares.
const char* const kCompareDoc =
    "compare(reference, measured, *, by='auto', formula='ciede2000', tolerance=None,\n"
    "        tolerance_set=None, preset=None, relative='absolute', status='E',\n"
    "        tvi_method='murray-davies', device_tolerance=1.0, allow_unpaired=False,\n"
    "        force=False, reference_table=None, measured_table=None, illuminant=None,\n"
    "        observer=None) -> dict\n\n"
    "Compares the L*a*b* of the measured chart with the reference's as 'swatchlog\n"
    "compare' does, with the same refusals (ChartError) and notes (UserWarning).\n"
    "reference and measured are each the path of a chart file or a Chart (its\n"
    "text as write() would write it, what was changed included, is compared;\n"
    "reference_table and measured_table then stay None, and its colour is taken\n"
    "under this call's illuminant and observer, not those it was read under).\n"
    "by: 'auto' (every identity both files carry, checked against each other; see\n"
    "docs/pairing.md), 'id', 'name', 'row' (or 'position', 'sample') or 'device' (pairs by\n"
    "device values within device_tolerance); formula: any name delta_e() takes\n"
    "(the chart layer's one parser): 'cie76' (or 'de76', 'cie1976'), 'cie94' (or\n"
    "'de94'), 'cie94-textiles', 'cmc' (2:1) or 'cmc:L:C', 'ciede2000' (or 'de2000',\n"
    "'de00', 'cie2000') or 'ciede2000:KL:KC:KH', in any case; tolerance: rules\n"
    "('mean<=2.5,p95<=4') or the\n"
    "path of a tolerance file (tolerance_set names its set); illuminant and observer\n"
    "derive both charts' colour from their spectra under that condition, as read()\n"
    "does (a chosen condition settles stated illuminants and observers that differ,\n"
    "not measurement conditions). preset: 'iso12647-7' (ISO 12647-7:2016 as the\n"
    "Fogra Media Wedge V3 check applies it) or 'idealliance-2013' (IDEAlliance ISO\n"
    "12647-7 Control Wedge 2013), its rules before those of tolerance; relative:\n"
    "'media' takes each chart's colour relative to its paper as ArgyllCMS\n"
    "colverify -N does; status and tvi_method: how the tone values of both sheets\n"
    "are taken (see tone_values()). Answers a dict:\n"
    "paired_by, paired, formula, relative, summary (de76, de2000 and formula:\n"
    "count, not_finite, mean, median, stddev, min, p90, p95, p99, max),\n"
    "mean_components (dL,\n"
    "da, db, dC, dH, measured minus reference), verdicts (rule, value, limit,\n"
    "patches, outcome, missing: the listed patches the chart lacks, why: why a tvi\n"
    "rule saw no values), within_tolerance (None without rules), tone_values (ink,\n"
    "nominal, reference, measured, difference: the TVI of both sheets per ink and\n"
    "tint) and pairs (worst first: reference_sample, measured_sample, reference_id,\n"
    "measured_id, name, reference_lab, measured_lab, de76, de2000, difference).";

// Docstring for report(). Like kCompareDoc, its stated defaults have to agree with those
// RegisterCompare gives report().
const char* const kReportDoc =
    "report(reference, measured, path, *, worst=10, by='auto', formula='ciede2000',\n"
    "       tolerance=None, tolerance_set=None, preset=None, relative='absolute',\n"
    "       status='E', tvi_method='murray-davies', device_tolerance=1.0,\n"
    "       allow_unpaired=False, force=False, reference_table=None,\n"
    "       measured_table=None, illuminant=None, observer=None) -> dict\n\n"
    "Runs the press check of compare() and writes the page of 'swatchlog report' to\n"
    "path (whole or not at all): verdicts and statistics, the difference picture, a\n"
    "histogram, the `worst` worst patches side by side and the spectra of the worst\n"
    "where the charts hold spectra, when and by what it was made, the tolerance\n"
    "set and its source, both charts' conditions and the TVI curves of both\n"
    "sheets; every patch element carries data-sample-id and data-de. reference and\n"
    "measured are paths or Charts, as compare() takes them. Answers the dict\n"
    "compare() answers.";

// Converts one statistics summary into a dict through chartkit's SummaryRecord and the shared
// FromRecord conversion, so the keys come from that record rather than being spelled out here.
py::dict Summary(const chartkit::DifferenceSummary& s) {
    return FromRecord(chartkit::SummaryRecord(s));
}

// A pair's L*a*b* reaches Python as a plain (L*, a*, b*) tuple, one for each side of every pair.
py::tuple LabTuple(const chartkit::Lab& lab) {
    return py::make_tuple(lab.l, lab.a, lab.b);
}

// Builds the dict that both compare() and report() answer. It first gathers the tone rows and one
// dict per pair, then sets the scalar fields and summaries, merges in the verdicts and adds the
// two lists last.
py::dict Result(const chartkit::ChartCheck& check) {
    const auto& comparison = check.comparison;
    py::list tones;
    // Each tone row goes through chartkit's ToneRowRecord, so its keys follow that record.
    for (const chartkit::ToneRow& row : check.tones.rows) {
        tones.append(FromRecord(chartkit::ToneRowRecord(row)));
    }
    py::list pairs;
    // Pairs are listed in the order comparison.pairs holds them. Indices are stored 0-based and
    // shifted by one here to the 1-based numbers Chart.sample_numbers uses; for example, reference
    // index 0 becomes reference_sample 1.
    for (const auto& pair : comparison.pairs) {
        // Ids and names are byte strings and are decoded with TextFromBytes. de76 and de2000 are
        // always present, whatever formula the comparison used.
        pairs.append(py::dict(
            "reference_sample"_a = pair.reference + 1, "measured_sample"_a = pair.measured + 1,
            "reference_id"_a = TextFromBytes(pair.referenceId),
            "measured_id"_a = TextFromBytes(pair.measuredId), "name"_a = TextFromBytes(pair.name),
            "reference_lab"_a = LabTuple(pair.referenceLab), "measured_lab"_a = LabTuple(pair.measuredLab),
            "de76"_a = pair.de76, "de2000"_a = pair.de2000, "difference"_a = pair.difference));
    }
    // 'relative' is read back from whether the comparison holds a reference paper, not from the
    // argument, so it reports what the comparison actually did.
    py::dict result("paired_by"_a = chartkit::PairByKey(comparison.pairing.by),
                    "paired"_a = comparison.pairs.size(),
                    "formula"_a = chartkit::FormulaName(comparison.formula),
                    "relative"_a = comparison.referencePaper ? "media" : "absolute",
                    "summary"_a = py::dict("de76"_a = Summary(check.summary.de76),
                                           "de2000"_a = Summary(check.summary.de2000),
                                           "formula"_a = Summary(check.summary.formula)),
                    "mean_components"_a =
                        FromRecord(chartkit::ComponentsRecord(check.summary.components.mean)));
    // AddRecord merges the verdict record's keys into result instead of nesting them.
    // WithinTolerance() is worked out here and handed over together with the verdicts.
    AddRecord(result, chartkit::VerdictsRecord(check.verdicts, check.WithinTolerance()));
    result["tone_values"] = tones;
    result["pairs"] = pairs;
    return result;
}

// What compare() and report() take beyond the tool's pairing options.
struct PressArguments {
    // None when no preset is asked for; otherwise it is cast to str in ToleranceArguments.
    py::object preset;
    // Only 'absolute' and 'media' pass PressOptions.
    std::string relative;
    std::string status;
    std::string tviMethod;
};

// Checks the three press strings in a fixed order and writes each into options. The first bad one
// raises ValueError naming the accepted choices; for example, relative='paper' fails before status
// is even parsed.
void PressOptions(const PressArguments& press, chartkit::CheckOptions& options) {
    if (press.relative != "absolute" && press.relative != "media") {
        throw py::value_error("relative is 'absolute' or 'media', not '" + press.relative + "'");
    }
    options.compare.mediaRelative = press.relative == "media";
    // ParseStatus answers an empty optional for any text it does not recognise, which is then
    // turned into the ValueError below.
    const auto status = chartkit::ParseStatus(press.status);
    if (!status) {
        throw py::value_error("status is 'A', 'M', 'T' or 'E', not '" + press.status + "'");
    }
    options.tones.status = *status;
    const auto method = chartkit::ParseToneMethod(press.tviMethod);
    if (!method) {
        throw py::value_error("tvi_method is 'murray-davies' or 'sctv', not '" + press.tviMethod +
                              "'");
    }
    options.tones.method = *method;
}

// Resolves the rule sources into one Tolerance. Without a preset, the rules come from tolerance
// and tolerance_set alone; with a preset, PresetTolerance combines the preset with those rules. A
// None tolerance or set becomes an empty string. tolerance is taken through PathArgument whether
// it holds rules or the path of a tolerance file.
chartkit::Tolerance ToleranceArguments(const py::object& tolerance, const py::object& toleranceSet,
                                       const py::object& preset) {
    const std::string set =
        toleranceSet.is_none() ? std::string() : toleranceSet.cast<std::string>();
    const std::string rules = tolerance.is_none() ? std::string() : PathArgument(tolerance);
    if (preset.is_none()) {
        return chartkit::ReadTolerance(rules, set);
    }
    const std::string name = preset.cast<std::string>();
    // An unknown preset name is caught here, before PresetTolerance runs, so the message can list
    // every name PresetNames gives.
    if (chartkit::FindPreset(name) == nullptr) {
        throw py::value_error("preset is one of " + chartkit::PresetNames() + ", not '" + name +
                              "'");
    }
    return chartkit::PresetTolerance(name, rules, set);
}

// Builds the whole CheckOptions in a fixed order: the colour choice, pairing, device tolerance,
// formula, then the tolerance rules (which may replace the formula), then the press options and
// the two flags. Every bad argument raises before any chart is opened.
chartkit::CheckOptions Options(const std::string& by, const std::string& formula,
                               const py::object& tolerance, const py::object& toleranceSet,
                               const PressArguments& press, double deviceTolerance,
                               bool allowUnpaired, bool force, const py::object& illuminant,
                               const py::object& observer) {
    chartkit::CheckOptions options;
    options.colour = ChoiceArgument(illuminant, observer);
    options.compare.by = PairByArgument(by, true);
    // The range test is written negated so that NaN fails too. NaN >= 0.0 is false, so
    // device_tolerance=float('nan') raises, just as -1 or 2e6 do.
    if (!(deviceTolerance >= 0.0 && deviceTolerance <= 1e6)) {
        throw py::value_error("device_tolerance is a number from 0");
    }
    options.compare.deviceTolerance = deviceTolerance;
    // The single device_tolerance argument sets both the device tolerance and the pair tolerance
    // of the comparison.
    options.compare.pairTolerance = deviceTolerance;
    std::string error;
    // ParseFormula reports why it failed through the error out-parameter, and that text is passed
    // on in the ValueError.
    const auto parsed = chartkit::ParseFormula(formula, error);
    if (!parsed) {
        throw py::value_error("formula: " + error);
    }
    options.compare.formula = *parsed;
    // Rules are read only when tolerance or preset is given. A tolerance_set given without either
    // of them is ignored.
    if (!tolerance.is_none() || !press.preset.is_none()) {
        try {
            const chartkit::Tolerance rules =
                ToleranceArguments(tolerance, toleranceSet, press.preset);
            options.rules = rules.rules;
            options.toleranceSource = rules.source;
            // When the rules name a formula, it replaces the one from the formula argument, so
            // with such rules formula='cie76' has no effect.
            if (rules.formula) {
                options.compare.formula = *rules.formula;
            }
        } catch (const chartkit::RuleSyntaxError& fault) {
            throw py::value_error(std::string("tolerance: ") + fault.what());
        }
    }
    PressOptions(press, options);
    options.allowUnpaired = allowUnpaired;
    options.force = force;
    return options;
}

// Runs the check with the interpreter free and passes its warnings and notes
// on; each chart a path or a Chart.
chartkit::ChartCheck Check(const py::object& reference, const py::object& measured,
                           const py::object& referenceTable, const py::object& measuredTable,
                           chartkit::CheckOptions options) {
    // ChartArgument takes either a path or a Chart together with its table argument. The argument
    // name is passed along for use in its messages.
    const ChartInput first = ChartArgument(reference, referenceTable, "reference_table");
    const ChartInput second = ChartArgument(measured, measuredTable, "measured_table");
    // options is a by-value copy, so choosing the tables here leaves the caller's options as they
    // were built.
    options.referenceTable = first.table;
    options.measuredTable = second.table;
    // Held in an optional so the check can be constructed inside the block without the GIL and
    // still live after it.
    std::optional<chartkit::ChartCheck> check;
    {
        // Nothing inside this block may touch Python objects. The chart inputs were resolved
        // before the GIL was released.
        py::gil_scoped_release unlocked;
        check.emplace(chartkit::CheckCharts(first.file, second.file, options));
    }
    // Warnings are issued only once the GIL is held again. All warnings come before all notes,
    // each list in its own order, and every one is issued as UserWarning with stacklevel 2.
    const py::object warn = py::module_::import("warnings").attr("warn");
    for (const auto& lists : {&check->warnings, &check->notes}) {
        for (const auto& text : *lists) {
            warn(TextFromBytes(text), py::handle(PyExc_UserWarning), 2);
        }
    }
    // Moves the result out of the optional rather than copying it.
    return std::move(*check);
}

// The Python compare(): it builds the options, runs the check and converts the result, so a bad
// argument raises before either chart is read.
py::dict Compare(const py::object& reference, const py::object& measured, const std::string& by,
                 const std::string& formula, const py::object& tolerance,
                 const py::object& toleranceSet, const py::object& preset,
                 const std::string& relative, const std::string& status,
                 const std::string& tviMethod, double deviceTolerance, bool allowUnpaired,
                 bool force, const py::object& referenceTable, const py::object& measuredTable,
                 const py::object& illuminant, const py::object& observer) {
    // The braced list fills PressArguments in field order (preset, relative, status, tviMethod),
    // so its order must match the struct.
    const chartkit::CheckOptions options =
        Options(by, formula, tolerance, toleranceSet, {preset, relative, status, tviMethod},
                deviceTolerance, allowUnpaired, force, illuminant, observer);
    return Result(Check(reference, measured, referenceTable, measuredTable, options));
}

// The Python report(): it runs the same check as compare(), renders the page from it and answers
// compare()'s dict.
py::dict Report(const py::object& reference, const py::object& measured, const py::object& path,
                long long worst, const std::string& by, const std::string& formula,
                const py::object& tolerance, const py::object& toleranceSet,
                const py::object& preset, const std::string& relative, const std::string& status,
                const std::string& tviMethod, double deviceTolerance, bool allowUnpaired,
                bool force, const py::object& referenceTable, const py::object& measuredTable,
                const py::object& illuminant, const py::object& observer) {
    // Accepts 1 to 1000000; for example, worst=0 or worst=-5 raise ValueError. Because worst is at
    // least 1 here, the later cast to size_t never sees a negative value.
    if (worst < 1 || worst > 1000000) {
        throw py::value_error("worst is a whole number from 1, not " + std::to_string(worst));
    }
    const chartkit::CheckOptions options =
        Options(by, formula, tolerance, toleranceSet, {preset, relative, status, tviMethod},
                deviceTolerance, allowUnpaired, force, illuminant, observer);
    const std::string output = PathArgument(path);
    // The PendingOutput is set up for the path before the check runs. The page is handed to it
    // with SetText and written only at Commit().
    chartkit::PendingOutput pending(output);
    // ReportPage takes a vector of checks; a single check is passed here.
    std::vector<chartkit::ChartCheck> checks;
    checks.push_back(Check(reference, measured, referenceTable, measuredTable, options));
    chartkit::ReportOptions report;
    report.worst = static_cast<std::size_t>(worst);
    {
        // Both rendering the page and committing it run without the GIL.
        py::gil_scoped_release unlocked;
        pending.SetText(chartkit::ReportPage(checks, report));
        pending.Commit();
    }
    // The answer is built from the check held in the vector, so it is the same dict compare()
    // gives for these arguments.
    return Result(checks.front());
}

} // namespace

// Registers both functions with the chart arguments positional and every option keyword-only. The
// defaults declared here are the ones Python callers actually get.
void RegisterCompare(py::module_& module) {
    module.def("compare", &Compare, kCompareDoc, "reference"_a, "measured"_a, py::kw_only(),
               "by"_a = "auto", "formula"_a = "ciede2000", "tolerance"_a = py::none(),
               "tolerance_set"_a = py::none(), "preset"_a = py::none(), "relative"_a = "absolute",
               "status"_a = "E", "tvi_method"_a = "murray-davies", "device_tolerance"_a = 1.0,
               "allow_unpaired"_a = false, "force"_a = false, "reference_table"_a = py::none(),
               "measured_table"_a = py::none(), "illuminant"_a = py::none(),
               "observer"_a = py::none());
    // For report(), path is a third positional argument and worst defaults to 10.
    module.def("report", &Report, kReportDoc, "reference"_a, "measured"_a, "path"_a, py::kw_only(),
               "worst"_a = 10, "by"_a = "auto", "formula"_a = "ciede2000",
               "tolerance"_a = py::none(), "tolerance_set"_a = py::none(), "preset"_a = py::none(),
               "relative"_a = "absolute", "status"_a = "E", "tvi_method"_a = "murray-davies",
               "device_tolerance"_a = 1.0, "allow_unpaired"_a = false, "force"_a = false,
               "reference_table"_a = py::none(), "measured_table"_a = py::none(),
               "illuminant"_a = py::none(), "observer"_a = py::none());
}

} // namespace redavudeva_python
