#include "commands/compare_report.h"

#include <algorithm>
#include <string>
#include <vector>

#include "chartkit/comparison/media_relative.h"
#include "chartkit/tables/chart_lines.h"
#include "chartkit/text/number_format.h"
#include "chartkit/text/utf8_text.h"
#include "commands/press_output.h"
#include "formats/json_writer.h"

namespace swatchlog {

using chartkit::ChartCheck;
using chartkit::ComparedPair;
using chartkit::DifferenceSummary;
using chartkit::FormatFixed;
using chartkit::FormatShortest;
using chartkit::FormulaKind;
using chartkit::LabColor;
using chartkit::RepairUtf8;
using chartkit::Verdict;

namespace {

// Whether the chosen formula is neither of the two always shown.
bool ExtraFormula(const ChartCheck& check) {
    const auto& f = check.comparison.formula;
    return !(f.kind == FormulaKind::Cie76) &&
           !(f.kind == FormulaKind::Ciede2000 && f.ciede2000.kL == 1 && f.ciede2000.kC == 1 &&
             f.ciede2000.kH == 1);
}

std::size_t Listed(const ChartCheck& check, const ReportOptions& options) {
    const std::size_t count = check.comparison.pairs.size();
    return options.worst == 0 ? count : std::min(count, options.worst);
}

std::string DeviceText(const std::vector<double>& values) {
    std::string text;
    for (const double value : values) {
        text += (text.empty() ? "" : " ") + FormatShortest(chartkit::RoundToDecimals(value, 4));
    }
    return text;
}

std::string SampleCell(const ComparedPair& pair) {
    std::string sample = std::to_string(pair.reference + 1);
    if (pair.measured != pair.reference) {
        sample += "/" + std::to_string(pair.measured + 1);
    }
    return sample;
}

std::string IdCell(const ComparedPair& pair) {
    if (pair.referenceId == pair.measuredId || pair.measuredId.empty()) {
        return RepairUtf8(pair.referenceId);
    }
    return RepairUtf8(pair.referenceId + "/" + pair.measuredId);
}

std::string PairingText(const ChartCheck& check) {
    const auto& comparison = check.comparison;
    std::string text = std::to_string(comparison.pairs.size()) + " patches by " +
                       chartkit::PairByText(comparison.pairing.by);
    if (!comparison.pairing.fallback.empty()) {
        text += " (" + RepairUtf8(comparison.pairing.fallback) + ")";
    }
    return text;
}

void SummaryRow(TextTable& table, const std::string& label, const DifferenceSummary& s) {
    table.AddRow({label, FormatFixed(s.statistics.mean, 2), FormatFixed(s.statistics.median, 2),
                  FormatFixed(s.statistics.stddev, 2), FormatFixed(s.p95, 2),
                  FormatFixed(s.statistics.max, 2)});
}

} // namespace

void PrintCheckTable(const ChartCheck& check, const ReportOptions& options, std::ostream& out) {
    const auto& comparison = check.comparison;
    out << "reference  " << RepairUtf8(check.reference.Name()) << "\n";
    out << "measured   " << RepairUtf8(check.measured.Name()) << "\n";
    out << "paired     " << PairingText(check) << "\n";
    const std::string unpaired = chartkit::UnpairedText(check.reference, check.measured,
                                                        comparison.pairing, options.fullLists);
    if (!unpaired.empty()) {
        out << "unpaired   " << RepairUtf8(unpaired) << "\n";
    }
    const std::string withoutLab =
        chartkit::WithoutLabText(check.reference, check.measured, comparison, options.fullLists);
    if (!withoutLab.empty()) {
        out << "no L*a*b*  " << RepairUtf8(withoutLab) << "\n";
    }
    if (comparison.referencePaper) {
        out << "colour     " << chartkit::MediaRelativeText() << "\n";
    }
    out << "\n";
    TextTable summary;
    summary.AddColumn("", false);
    for (const char* header : {"mean", "median", "sd", "p95", "max"}) {
        summary.AddColumn(header, true);
    }
    SummaryRow(summary, "dE*ab", check.summary.de76);
    SummaryRow(summary, "CIEDE2000", check.summary.de2000);
    if (ExtraFormula(check)) {
        SummaryRow(summary, chartkit::FormulaLabel(comparison.formula), check.summary.formula);
    }
    summary.Print(out, TableFormat::Table);
    const std::size_t notFinite = chartkit::NonFinitePairs(comparison).size();
    if (notFinite > 0) {
        out << "not counted: " << notFinite << (notFinite == 1 ? " pair" : " pairs")
            << " with a difference that is not finite (see the warning)\n";
    }
    const auto& means = check.summary.components.mean;
    out << "\nmean dL* " << FormatFixed(means.dL, 2) << "  da* " << FormatFixed(means.da, 2)
        << "  db* " << FormatFixed(means.db, 2) << "  dC* " << FormatFixed(means.dC, 2) << "  dH* "
        << FormatFixed(means.dH, 2) << "  (measured minus reference)\n";
    if (check.verdicts.empty() && notFinite > 0) {
        out << "\noutside tolerance: a pair without a finite difference\n";
    }
    if (!check.verdicts.empty()) {
        out << "\n";
        PrintVerdictTable(check, out);
    }
    PrintToneComparison(check.tones, out);
    out << "\n";
    TextTable table;
    table.AddColumn("SAMPLE", true);
    const bool showIds = check.reference.HasSampleIds() || check.measured.HasSampleIds();
    if (showIds) {
        table.AddColumn("SAMPLE_ID", false);
    }
    table.AddColumn("NAME", false);
    const bool refDevice =
        !comparison.pairs.empty() && !comparison.pairs[0].referenceDevice.empty();
    const bool measDevice =
        !comparison.pairs.empty() && !comparison.pairs[0].measuredDevice.empty();
    if (refDevice) {
        table.AddColumn("REF_DEVICE", false);
    }
    if (measDevice) {
        table.AddColumn("MEAS_DEVICE", false);
    }
    for (const char* header :
         {"REF_L", "REF_A", "REF_B", "MEAS_L", "MEAS_A", "MEAS_B", "DE_AB", "DE2000"}) {
        table.AddColumn(header, true);
    }
    const bool extra = ExtraFormula(check);
    if (extra) {
        table.AddColumn("DE_" + chartkit::UpperAscii(chartkit::FormulaName(comparison.formula)),
                        true);
    }
    for (std::size_t i = 0; i < Listed(check, options); ++i) {
        const ComparedPair& pair = comparison.pairs[i];
        std::vector<std::string> row{SampleCell(pair)};
        if (showIds) {
            row.push_back(IdCell(pair));
        }
        row.push_back(RepairUtf8(pair.name));
        if (refDevice) {
            row.push_back(DeviceText(pair.referenceDevice));
        }
        if (measDevice) {
            row.push_back(DeviceText(pair.measuredDevice));
        }
        for (const double value :
             {pair.referenceLab.l, pair.referenceLab.a, pair.referenceLab.b, pair.measuredLab.l,
              pair.measuredLab.a, pair.measuredLab.b, pair.de76, pair.de2000}) {
            row.push_back(FormatFixed(value, 2));
        }
        if (extra) {
            row.push_back(FormatFixed(pair.difference, 2));
        }
        table.AddRow(std::move(row));
    }
    table.Print(out, TableFormat::Table);
    if (Listed(check, options) < comparison.pairs.size()) {
        out << "(the " << Listed(check, options) << " worst of " << comparison.pairs.size()
            << " pairs)\n";
    }
}

void PrintCheckSeparated(const ChartCheck& check, const ReportOptions& options, TableFormat format,
                         std::ostream& out) {
    TextTable table;
    for (const char* header : {"REF_SAMPLE",
                               "MEAS_SAMPLE",
                               "REF_SAMPLE_ID",
                               "MEAS_SAMPLE_ID",
                               "NAME",
                               "REF_L",
                               "REF_A",
                               "REF_B",
                               "MEAS_L",
                               "MEAS_A",
                               "MEAS_B",
                               "DE_AB",
                               "DE2000",
                               "DE",
                               "DL",
                               "DA",
                               "DB",
                               "DC",
                               "DH",
                               "REF_DEVICE",
                               "MEAS_DEVICE"}) {
        table.AddColumn(header, false);
    }
    for (std::size_t i = 0; i < Listed(check, options); ++i) {
        const ComparedPair& pair = check.comparison.pairs[i];
        const auto& d = pair.components;
        table.AddRow({std::to_string(pair.reference + 1),
                      std::to_string(pair.measured + 1),
                      RepairUtf8(pair.referenceId),
                      RepairUtf8(pair.measuredId),
                      RepairUtf8(pair.name),
                      FormatShortest(pair.referenceLab.l),
                      FormatShortest(pair.referenceLab.a),
                      FormatShortest(pair.referenceLab.b),
                      FormatShortest(pair.measuredLab.l),
                      FormatShortest(pair.measuredLab.a),
                      FormatShortest(pair.measuredLab.b),
                      FormatFixed(pair.de76, 4),
                      FormatFixed(pair.de2000, 4),
                      FormatFixed(pair.difference, 4),
                      FormatFixed(d.dL, 4),
                      FormatFixed(d.da, 4),
                      FormatFixed(d.db, 4),
                      FormatFixed(d.dC, 4),
                      FormatFixed(d.dH, 4),
                      DeviceText(pair.referenceDevice),
                      DeviceText(pair.measuredDevice)});
    }
    table.Print(out, format);
}

namespace {

void JsonSummary(JsonWriter& json, const char* key, const DifferenceSummary& s) {
    json.Key(key);
    json.BeginObject();
    json.Key("count");
    json.Integer(static_cast<long long>(s.statistics.count));
    json.Key("not_finite");
    json.Integer(static_cast<long long>(s.statistics.skipped));
    for (const auto& [name, value] :
         std::initializer_list<std::pair<const char*, double>>{{"mean", s.statistics.mean},
                                                               {"median", s.statistics.median},
                                                               {"stddev", s.statistics.stddev},
                                                               {"min", s.statistics.min},
                                                               {"p90", s.p90},
                                                               {"p95", s.p95},
                                                               {"p99", s.p99},
                                                               {"max", s.statistics.max}}) {
        json.Key(name);
        json.Number(value, 4);
    }
    json.EndObject();
}

void JsonNumbers(JsonWriter& json, const char* key, const std::vector<double>& values) {
    json.Key(key);
    if (values.empty()) {
        json.Null();
        return;
    }
    json.BeginArray(true);
    for (const double value : values) {
        json.Number(value);
    }
    json.EndArray();
}

void JsonLab(JsonWriter& json, const char* key, const LabColor& lab) {
    JsonNumbers(json, key, {lab.l, lab.a, lab.b});
}

void JsonSamples(JsonWriter& json, const char* key, const std::vector<std::size_t>& indexes) {
    json.Key(key);
    json.BeginArray(true);
    for (const std::size_t index : indexes) {
        json.Integer(static_cast<long long>(index + 1));
    }
    json.EndArray();
}

void JsonId(JsonWriter& json, const char* key, const chartkit::Chart& chart,
            const std::string& id) {
    json.Key(key);
    if (chart.HasSampleIds()) {
        json.String(id);
    } else {
        json.Null();
    }
}

void JsonComponents(JsonWriter& json, const char* key, const chartkit::LabComponents& d) {
    json.Key(key);
    json.BeginObject();
    for (const auto& [name, value] : std::initializer_list<std::pair<const char*, double>>{
             {"dL", d.dL}, {"da", d.da}, {"db", d.db}, {"dC", d.dC}, {"dH", d.dH}}) {
        json.Key(name);
        json.Number(value, 4);
    }
    json.EndObject();
}

void WriteVerdictsJson(JsonWriter& json, const ChartCheck& check) {
    JsonVerdicts(json, check.verdicts, true);
    json.Key("within_tolerance");
    if (check.verdicts.empty() && check.WithinTolerance()) {
        json.Null();
    } else {
        json.Bool(check.WithinTolerance());
    }
}

} // namespace

void PrintCheckJson(const ChartCheck& check, const ReportOptions& options, std::ostream& out) {
    const auto& comparison = check.comparison;
    JsonWriter json(out);
    json.BeginObject();
    json.Key("reference");
    json.String(check.reference.Name());
    json.Key("measured");
    json.String(check.measured.Name());
    json.Key("paired_by");
    json.String(chartkit::PairByKey(comparison.pairing.by));
    json.Key("pairing_note");
    json.String(comparison.pairing.fallback);
    json.Key("paired");
    json.Integer(static_cast<long long>(comparison.pairs.size()));
    JsonSamples(json, "unpaired_reference", comparison.pairing.unpairedFirst);
    JsonSamples(json, "unpaired_measured", comparison.pairing.unpairedSecond);
    JsonSamples(json, "filler_reference", comparison.pairing.fillersFirst);
    JsonSamples(json, "filler_measured", comparison.pairing.fillersSecond);
    JsonSamples(json, "reference_without_lab", comparison.referenceWithoutLab);
    JsonSamples(json, "measured_without_lab", comparison.measuredWithoutLab);
    json.Key("device_check");
    json.BeginObject();
    json.Key("space");
    json.String(comparison.agreement.space);
    json.Key("checked");
    json.Integer(static_cast<long long>(comparison.agreement.checked));
    json.Key("disagreements");
    json.BeginArray();
    for (const std::string& text : comparison.agreement.disagreements) {
        json.String(text);
    }
    json.EndArray();
    json.EndObject();
    json.Key("formula");
    json.String(chartkit::FormulaName(comparison.formula));
    json.Key("summary");
    json.BeginObject();
    JsonSummary(json, "de76", check.summary.de76);
    JsonSummary(json, "de2000", check.summary.de2000);
    JsonSummary(json, "formula", check.summary.formula);
    json.EndObject();
    JsonComponents(json, "mean_components", check.summary.components.mean);
    json.Key("relative");
    json.String(comparison.referencePaper ? "media" : "absolute");
    WriteVerdictsJson(json, check);
    JsonToneComparison(json, check.tones);
    json.Key("patches");
    json.BeginArray();
    for (std::size_t i = 0; i < Listed(check, options); ++i) {
        const ComparedPair& pair = comparison.pairs[i];
        json.BeginObject();
        json.Key("reference_sample");
        json.Integer(static_cast<long long>(pair.reference + 1));
        json.Key("measured_sample");
        json.Integer(static_cast<long long>(pair.measured + 1));
        JsonId(json, "reference_id", check.reference, pair.referenceId);
        JsonId(json, "measured_id", check.measured, pair.measuredId);
        json.Key("name");
        json.String(pair.name);
        JsonNumbers(json, "reference_device", pair.referenceDevice);
        JsonNumbers(json, "measured_device", pair.measuredDevice);
        json.Key("reference_repeats");
        json.Integer(static_cast<long long>(pair.referenceRepeats));
        JsonLab(json, "reference_lab", pair.referenceLab);
        JsonLab(json, "measured_lab", pair.measuredLab);
        json.Key("de76");
        json.Number(pair.de76, 4);
        json.Key("de2000");
        json.Number(pair.de2000, 4);
        json.Key("difference");
        json.Number(pair.difference, 4);
        JsonComponents(json, "components", pair.components);
        json.EndObject();
    }
    json.EndArray();
    json.EndObject();
    json.Finish();
}

} // namespace swatchlog
