/*
 * Prints the check of one reference chart against one measured chart in three forms: an aligned
 * report (PrintCheckTable), a flat table for tsv or csv (PrintCheckSeparated) and one JSON
 * document (PrintCheckJson). All three read the same ChartCheck and list the same leading pairs,
 * as many as Listed allows from ReportOptions::worst. The aligned report keeps a fixed order:
 * heading, statistics, verdicts when a rule gave any, tone comparison, then the pairs. Sample
 * numbers are shown one-based, from the zero-based indexes the comparison holds.
 */
#include "commands/compare_report.h"

#include <algorithm>
#include <string>
#include <vector>

#include "chartkit/comparison/comparison_records.h"
#include "chartkit/comparison/media_relative.h"
#include "chartkit/tables/chart_lines.h"
#include "chartkit/text/number_format.h"
#include "chartkit/text/utf8_text.h"
#include "commands/press_output.h"
#include "formats/json_record.h"
#include "formats/json_writer.h"
#include "formats/visible_text.h"

namespace swatchlog {

using chartkit::ChartCheck;
using chartkit::ComparedPair;
using chartkit::DifferenceSummary;
using chartkit::FormatFixed;
using chartkit::FormatShortest;
using chartkit::FormulaKind;
using chartkit::RepairUtf8;

namespace {

// Whether the chosen formula is neither of the two always shown.
bool ExtraFormula(const ChartCheck& check) {
    const auto& f = check.comparison.formula;
    // Any CIEDE2000 with a weight other than 1, such as kL 2, kC 1 and kH 1, counts as extra. The
    // statistics and pair table always show only dE*ab and the unweighted CIEDE2000.
    return !(f.kind == FormulaKind::Cie76) &&
           !(f.kind == FormulaKind::Ciede2000 && f.ciede2000.kL == 1 && f.ciede2000.kC == 1 &&
             f.ciede2000.kH == 1);
}

std::size_t Listed(const ChartCheck& check, const ReportOptions& options) {
    const std::size_t count = check.comparison.pairs.size();
    // A worst of 0 lists every pair. Otherwise the first worst pairs are listed, capped at the
    // pair count, so worst 10 with 4 pairs lists 4.
    return options.worst == 0 ? count : std::min(count, options.worst);
}

std::string DeviceText(const std::vector<double>& values) {
    std::string text;
    for (const double value : values) {
        // Each device value is rounded to four decimals before its shortest form is taken, and the
        // values are joined by single spaces.
        text += (text.empty() ? "" : " ") + FormatShortest(chartkit::RoundToDecimals(value, 4));
    }
    return text;
}

std::string SampleCell(const ComparedPair& pair) {
    // Sample numbers are one-based, and the measured number is added only when it differs. Indexes
    // 3 and 5 give "4/6".
    std::string sample = std::to_string(pair.reference + 1);
    if (pair.measured != pair.reference) {
        sample += "/" + std::to_string(pair.measured + 1);
    }
    return sample;
}

std::string IdCell(const ComparedPair& pair) {
    // One id is shown when both ids match or the measured one is empty. Otherwise both are joined
    // by a slash.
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
    // Every statistic is printed with two decimals, in the column order PrintStatistics sets up.
    table.AddRow({label, FormatFixed(s.statistics.mean, 2), FormatFixed(s.statistics.median, 2),
                  FormatFixed(s.statistics.stddev, 2), FormatFixed(s.p95, 2),
                  FormatFixed(s.statistics.max, 2)});
}

} // namespace

namespace {

// The files, the pairing and what was left unpaired or without L*a*b*.
void PrintHeading(const ChartCheck& check, const ReportOptions& options, std::ostream& out) {
    const auto& comparison = check.comparison;
    out << "reference  " << VisibleLine(check.reference.Name()) << "\n";
    out << "measured   " << VisibleLine(check.measured.Name()) << "\n";
    out << "paired     " << VisibleLine(PairingText(check)) << "\n";
    // The unpaired and no-L*a*b* lines are printed only when their text is non-empty. fullLists is
    // passed through to the functions that build that text.
    const std::string unpaired = chartkit::UnpairedText(check.reference, check.measured,
                                                        comparison.pairing, options.fullLists);
    if (!unpaired.empty()) {
        out << "unpaired   " << VisibleLine(unpaired) << "\n";
    }
    const std::string withoutLab =
        chartkit::WithoutLabText(check.reference, check.measured, comparison, options.fullLists);
    if (!withoutLab.empty()) {
        out << "no L*a*b*  " << VisibleLine(withoutLab) << "\n";
    }
    // The colour line appears only when the comparison has referencePaper set, the same case in
    // which the JSON gives "media".
    if (comparison.referencePaper) {
        out << "colour     " << chartkit::MediaRelativeText() << "\n";
    }
}

// The statistics of each formula, the pairs they leave out and the signed means.
void PrintStatistics(const ChartCheck& check, std::ostream& out) {
    TextTable summary;
    summary.AddColumn("", false);
    for (const char* header : {"mean", "median", "sd", "p95", "max"}) {
        summary.AddColumn(header, true);
    }
    SummaryRow(summary, "dE*ab", check.summary.de76);
    SummaryRow(summary, "CIEDE2000", check.summary.de2000);
    if (ExtraFormula(check)) {
        SummaryRow(summary, chartkit::FormulaLabel(check.comparison.formula),
                   check.summary.formula);
    }
    summary.Print(out, TableFormat::Table);
    // Pairs whose difference is not finite are left out of the statistics and counted on the line
    // below.
    const std::size_t notFinite = chartkit::NonFinitePairs(check.comparison).size();
    if (notFinite > 0) {
        out << "not counted: " << notFinite << (notFinite == 1 ? " pair" : " pairs")
            << " with a difference that is not finite (see the warning)\n";
    }
    const auto& means = check.summary.components.mean;
    out << "\nmean dL* " << FormatFixed(means.dL, 2) << "  da* " << FormatFixed(means.da, 2)
        << "  db* " << FormatFixed(means.db, 2) << "  dC* " << FormatFixed(means.dC, 2) << "  dH* "
        << FormatFixed(means.dH, 2) << "  (measured minus reference)\n";
    // When no rule gave a verdict, a non-finite pair is still reported as outside tolerance.
    if (check.verdicts.empty() && notFinite > 0) {
        out << "\noutside tolerance: a pair without a finite difference\n";
    }
}

// The listed pairs, worst first, with their ids, device values, L*a*b* and differences.
void PrintPairs(const ChartCheck& check, const ReportOptions& options, std::ostream& out) {
    const auto& comparison = check.comparison;
    TextTable table;
    table.AddColumn("SAMPLE", true);
    // The id column appears when either chart has sample ids.
    const bool showIds = check.reference.HasSampleIds() || check.measured.HasSampleIds();
    if (showIds) {
        table.AddColumn("SAMPLE_ID", false);
    }
    table.AddColumn("NAME", false);
    // Whether the device columns appear is decided from the first pair only, and every later row
    // follows that choice.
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
        // The header of the extra column is DE_ followed by the formula's name in upper case.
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
    out << CutNote(table.Print(out, TableFormat::Table));
    // The trailer appears only when worst cut the list short.
    if (Listed(check, options) < comparison.pairs.size()) {
        out << "(the " << Listed(check, options) << " worst of " << comparison.pairs.size()
            << " pairs)\n";
    }
}

} // namespace

void PrintCheckTable(const ChartCheck& check, const ReportOptions& options, std::ostream& out) {
    PrintHeading(check, options, out);
    out << "\n";
    PrintStatistics(check, out);
    if (!check.verdicts.empty()) {
        out << "\n";
        PrintVerdictTable(check, out);
    }
    PrintToneComparison(check.tones, out);
    out << "\n";
    PrintPairs(check, options, out);
}

// Every column is always present and none is aligned, so a script finds each one at a fixed
// position. L*a*b* values are printed in their shortest form, differences with four decimals and
// DE is the chosen formula's difference.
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

// Writes the indexes as a one-based array of numbers under the given key.
void JsonSamples(JsonWriter& json, const char* key, const std::vector<std::size_t>& indexes) {
    json.Key(key);
    json.BeginArray(true);
    for (const std::size_t index : indexes) {
        json.Integer(static_cast<long long>(index + 1));
    }
    json.EndArray();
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
    // The unpaired, filler and without-L*a*b* samples are each written as arrays of one-based
    // sample numbers.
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
    JsonRecord(json, "de76", chartkit::SummaryRecord(check.summary.de76));
    JsonRecord(json, "de2000", chartkit::SummaryRecord(check.summary.de2000));
    JsonRecord(json, "formula", chartkit::SummaryRecord(check.summary.formula));
    json.EndObject();
    JsonRecord(json, "mean_components", chartkit::ComponentsRecord(check.summary.components.mean));
    json.Key("relative");
    // "media" when the comparison used the reference's paper, "absolute" otherwise, matching the
    // colour line of the aligned report.
    json.String(comparison.referencePaper ? "media" : "absolute");
    JsonFields(json, chartkit::VerdictsRecord(check.verdicts, check.WithinTolerance()));
    JsonToneComparison(json, check.tones);
    json.Key("patches");
    json.BeginArray();
    const bool referenceIds = check.reference.HasSampleIds();
    const bool measuredIds = check.measured.HasSampleIds();
    // Only the listed pairs are written, the same ones the text forms show.
    for (std::size_t i = 0; i < Listed(check, options); ++i) {
        JsonValue(json, chartkit::RecordValue::Keyed(
                            chartkit::PairRecord(comparison.pairs[i], referenceIds, measuredIds)));
    }
    json.EndArray();
    json.EndObject();
    json.Finish();
}

} // namespace swatchlog
