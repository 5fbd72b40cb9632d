// swatchlog compare: colour differences between a reference and a measured chart.
#include "chartkit/comparison/chart_comparison.h"
#include "chartkit/conditions/chart_colour.h"
#include "chartkit/conditions/condition_check.h"
#include "chartkit/difference/statistics.h"
#include "chartkit/errors/chart_error.h"
#include "chartkit/model/chart_model.h"
#include "chartkit/pairing/patch_pairing.h"
#include "chartkit/text/number_format.h"
#include "chartkit/text/utf8_text.h"
#include "cli/command_support.h"
#include "cli/exit_status.h"
#include "commands/commands.h"
#include "formats/json_writer.h"
#include "formats/text_table.h"

namespace swatchlog {

using chartkit::Chart;
using chartkit::ChartColour;
using chartkit::ChartComparison;
using chartkit::ChartError;
using chartkit::ColourChoice;
using chartkit::CompareCharts;
using chartkit::CompareConditions;
using chartkit::ComparedPair;
using chartkit::ConditionCheck;
using chartkit::Differences;
using chartkit::FormatFixed;
using chartkit::FormatShortest;
using chartkit::LabColor;
using chartkit::PairBy;
using chartkit::PairByKey;
using chartkit::PairByText;
using chartkit::RepairUtf8;
using chartkit::RequireLab;
using chartkit::Summarise;
using chartkit::Summary;
using chartkit::UnpairedText;
using chartkit::WithoutLabText;

const char* const kCompareHelp =
    "Usage: swatchlog compare REFERENCE MEASURED [--by auto|id|name|position]\n"
    "                         [--allow-unpaired] [--force]\n"
    "                         [--illuminant NAME] [--observer 2|10]\n"
    "                         [--format table|tsv|csv|json]\n"
    "                         [--reference-table N] [--measured-table N]\n\n"
    "Compares the L*a*b* of the patches of MEASURED with those of REFERENCE (derived\n"
    "from XYZ or spectra where a chart has no L*a*b*, under the illuminant and\n"
    "observer its header states: D50 and 2 degrees when it states none). Prints\n"
    "the mean, the 95th percentile (linear between the closest ranks) and the\n"
    "maximum of dE*ab (CIE 1976) and CIEDE2000, then every pair, the worst\n"
    "CIEDE2000 first.\n\n"
    "  --by RULE         how patches are paired. auto (default): by SAMPLE_ID when\n"
    "                    both files carry it, else by sample name when both name\n"
    "                    every patch once, else by position, saying which; id, name\n"
    "                    or position (also called sample): by that rule alone\n"
    "  --allow-unpaired  compare the pairs found although patches are left without\n"
    "                    a partner or without L*a*b*; without it that is an error\n"
    "  --force           compare although the charts' colours are under different\n"
    "                    illuminants or observers, or their headers state different\n"
    "                    measurement conditions (M0 to M3) or filters (see\n"
    "                    'swatchlog info' for what a header states)\n"
    "  --illuminant NAME, --observer 2|10\n"
    "                    derive both charts' colour from their spectra under this\n"
    "                    illuminant (A, B, C, D50, D55, D65, D93, E, F1 ... F12) and\n"
    "                    observer (CIE 1931 2 degree or CIE 1964 10 degree); a part\n"
    "                    not given is the one each header states. Charts whose\n"
    "                    headers state other illuminants or observers are then\n"
    "                    compared, with a note; measurement conditions that differ\n"
    "                    still need --force\n"
    "  --format F        table (default); tsv or csv: one line per pair; json\n"
    "  --reference-table N, --measured-table N\n"
    "                    the table of a file that holds several (default: the\n"
    "                    first with data rows)\n";

namespace {

std::string PairingText(const ChartComparison& comparison) {
    std::string text = std::to_string(comparison.pairs.size()) + " patches by " +
                       PairByText(comparison.pairing.by);
    if (!comparison.pairing.fallback.empty()) {
        text += " (" + RepairUtf8(comparison.pairing.fallback) + ")";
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

void PrintTable(const Chart& reference, const Chart& measured, const ChartComparison& comparison,
                std::ostream& out) {
    out << "reference  " << RepairUtf8(reference.Name()) << "\n";
    out << "measured   " << RepairUtf8(measured.Name()) << "\n";
    out << "paired     " << PairingText(comparison) << "\n";
    const std::string unpaired = UnpairedText(reference, measured, comparison.pairing);
    if (!unpaired.empty()) {
        out << "unpaired   " << RepairUtf8(unpaired) << "\n";
    }
    const std::string withoutLab = WithoutLabText(reference, measured, comparison);
    if (!withoutLab.empty()) {
        out << "no L*a*b*  " << RepairUtf8(withoutLab) << "\n";
    }
    out << "\n";
    TextTable summary;
    summary.AddColumn("", false);
    summary.AddColumn("mean", true);
    summary.AddColumn("p95", true);
    summary.AddColumn("max", true);
    for (const bool de2000 : {false, true}) {
        const Summary s = Summarise(Differences(comparison, de2000));
        summary.AddRow({de2000 ? "CIEDE2000" : "dE*ab", FormatFixed(s.mean, 2),
                        FormatFixed(s.p95, 2), FormatFixed(s.max, 2)});
    }
    summary.Print(out, TableFormat::Table);
    out << "\n";
    TextTable table;
    table.AddColumn("SAMPLE", true);
    const bool showIds = reference.HasSampleIds() || measured.HasSampleIds();
    if (showIds) {
        table.AddColumn("SAMPLE_ID", false);
    }
    for (const char* header :
         {"NAME", "REF_L", "REF_A", "REF_B", "MEAS_L", "MEAS_A", "MEAS_B", "DE_AB", "DE2000"}) {
        table.AddColumn(header, std::string(header) != "NAME");
    }
    for (const auto& pair : comparison.pairs) {
        std::vector<std::string> row{SampleCell(pair)};
        if (showIds) {
            row.push_back(IdCell(pair));
        }
        for (const std::string& cell :
             {RepairUtf8(pair.name), FormatFixed(pair.referenceLab.l, 2),
              FormatFixed(pair.referenceLab.a, 2), FormatFixed(pair.referenceLab.b, 2),
              FormatFixed(pair.measuredLab.l, 2), FormatFixed(pair.measuredLab.a, 2),
              FormatFixed(pair.measuredLab.b, 2), FormatFixed(pair.de76, 2),
              FormatFixed(pair.de2000, 2)}) {
            row.push_back(cell);
        }
        table.AddRow(std::move(row));
    }
    table.Print(out, TableFormat::Table);
}

// One line per pair with full precision, for spreadsheets and scripts.
void PrintSeparated(const ChartComparison& comparison, TableFormat format, std::ostream& out) {
    TextTable table;
    for (const char* header :
         {"REF_SAMPLE", "MEAS_SAMPLE", "REF_SAMPLE_ID", "MEAS_SAMPLE_ID", "NAME", "REF_L", "REF_A",
          "REF_B", "MEAS_L", "MEAS_A", "MEAS_B", "DE_AB", "DE2000"}) {
        table.AddColumn(header, false);
    }
    for (const auto& pair : comparison.pairs) {
        table.AddRow({std::to_string(pair.reference + 1), std::to_string(pair.measured + 1),
                      RepairUtf8(pair.referenceId), RepairUtf8(pair.measuredId),
                      RepairUtf8(pair.name), FormatShortest(pair.referenceLab.l),
                      FormatShortest(pair.referenceLab.a), FormatShortest(pair.referenceLab.b),
                      FormatShortest(pair.measuredLab.l), FormatShortest(pair.measuredLab.a),
                      FormatShortest(pair.measuredLab.b), FormatFixed(pair.de76, 4),
                      FormatFixed(pair.de2000, 4)});
    }
    table.Print(out, format);
}

void JsonSummary(JsonWriter& json, const char* key, const Summary& s) {
    json.Key(key);
    json.BeginObject();
    json.Key("mean");
    json.Number(s.mean, 4);
    json.Key("p95");
    json.Number(s.p95, 4);
    json.Key("max");
    json.Number(s.max, 4);
    json.EndObject();
}

void JsonLab(JsonWriter& json, const char* key, const LabColor& lab) {
    json.Key(key);
    json.BeginArray(true);
    json.Number(lab.l);
    json.Number(lab.a);
    json.Number(lab.b);
    json.EndArray();
}

void JsonSamples(JsonWriter& json, const char* key, const std::vector<std::size_t>& indexes) {
    json.Key(key);
    json.BeginArray(true);
    for (const std::size_t index : indexes) {
        json.Integer(static_cast<long long>(index + 1));
    }
    json.EndArray();
}

void JsonId(JsonWriter& json, const char* key, const Chart& chart, const std::string& id) {
    json.Key(key);
    if (chart.HasSampleIds()) {
        json.String(id);
    } else {
        json.Null();
    }
}

void PrintJson(const Chart& reference, const Chart& measured, const ChartComparison& comparison,
               std::ostream& out) {
    JsonWriter json(out);
    json.BeginObject();
    json.Key("reference");
    json.String(reference.Name());
    json.Key("measured");
    json.String(measured.Name());
    json.Key("paired_by");
    json.String(PairByKey(comparison.pairing.by));
    json.Key("pairing_note");
    json.String(comparison.pairing.fallback);
    json.Key("paired");
    json.Integer(static_cast<long long>(comparison.pairs.size()));
    JsonSamples(json, "unpaired_reference", comparison.pairing.unpairedFirst);
    JsonSamples(json, "unpaired_measured", comparison.pairing.unpairedSecond);
    JsonSamples(json, "reference_without_lab", comparison.referenceWithoutLab);
    JsonSamples(json, "measured_without_lab", comparison.measuredWithoutLab);
    json.Key("summary");
    json.BeginObject();
    JsonSummary(json, "de76", Summarise(Differences(comparison, false)));
    JsonSummary(json, "de2000", Summarise(Differences(comparison, true)));
    json.EndObject();
    json.Key("patches");
    json.BeginArray();
    for (const auto& pair : comparison.pairs) {
        json.BeginObject();
        json.Key("reference_sample");
        json.Integer(static_cast<long long>(pair.reference + 1));
        json.Key("measured_sample");
        json.Integer(static_cast<long long>(pair.measured + 1));
        JsonId(json, "reference_id", reference, pair.referenceId);
        JsonId(json, "measured_id", measured, pair.measuredId);
        json.Key("name");
        json.String(pair.name);
        JsonLab(json, "reference_lab", pair.referenceLab);
        JsonLab(json, "measured_lab", pair.measuredLab);
        json.Key("de76");
        json.Number(pair.de76, 4);
        json.Key("de2000");
        json.Number(pair.de2000, 4);
        json.EndObject();
    }
    json.EndArray();
    json.EndObject();
    json.Finish();
}

// Differing measurement conditions stop the comparison unless forced; one-sided
// statements are noted.
void CheckConditions(const Chart& reference, const ChartColour& referenceColour,
                     const Chart& measured, const ChartColour& measuredColour, bool force,
                     std::ostream& err) {
    const ConditionCheck check =
        CompareConditions(reference, referenceColour, measured, measuredColour);
    if (!check.conflicts.empty() && !force) {
        std::string text;
        for (const auto& conflict : check.conflicts) {
            text += (text.empty() ? "" : "; ") + conflict;
        }
        const bool spectra =
            reference.Has(chartkit::Space::Spectral) && measured.Has(chartkit::Space::Spectral);
        throw ChartError(text +
                         ". The colour differences would mix the prints' differences "
                         "with those of the conditions; " +
                         (spectra ? std::string("--illuminant and --observer derive both "
                                                "charts' colour from their spectra under one "
                                                "condition, ")
                                  : std::string()) +
                         "--force compares anyway");
    }
    for (const auto& settled : check.settled) {
        err << "swatchlog compare: note: " << settled << "\n";
    }
    for (const auto& conflict : check.conflicts) {
        err << "swatchlog compare: warning: " << conflict << "\n";
    }
    for (const auto& note : check.oneSided) {
        err << "swatchlog compare: note: " << note << "\n";
    }
}

} // namespace

int RunCompare(const Words& args, std::ostream& out, std::ostream& err) {
    std::vector<OptionDefinition> options{
        {"by", '\0', true},     {"format", '\0', true},          {"allow-unpaired", '\0', false},
        {"force", '\0', false}, {"reference-table", '\0', true}, {"measured-table", '\0', true}};
    for (const OptionDefinition& option : ColourChoiceOptions()) {
        options.push_back(option);
    }
    const ParsedArguments parsed = ParseArguments(args, options);
    RequirePositionals(parsed, 2, 2, "the reference and the measured chart files");
    const PairBy by = ParsePairBy(parsed.Value("by", "auto"));
    const OutputFormat format = ParseFormat(parsed, {"table", "tsv", "csv", "json"});
    const Chart reference =
        Chart::Load(parsed.positionals[0], TableOption(parsed, "reference-table"));
    const Chart measured =
        Chart::Load(parsed.positionals[1], TableOption(parsed, "measured-table"));
    const ColourChoice choice = ColourChoiceOption(parsed);
    const ChartColour referenceColour = ChartColour::Of(reference, choice);
    const ChartColour measuredColour = ChartColour::Of(measured, choice);
    RequireLab(reference, referenceColour);
    RequireLab(measured, measuredColour);
    PrintColourNotes(reference, referenceColour, "compare", err);
    PrintColourNotes(measured, measuredColour, "compare", err);
    CheckConditions(reference, referenceColour, measured, measuredColour, parsed.Has("force"), err);
    const ChartComparison comparison =
        CompareCharts(reference, referenceColour, measured, measuredColour, by);
    if (comparison.pairs.empty()) {
        throw ChartError("no patch of " + measured.Name() + " pairs with one of " +
                         reference.Name() + " by " + PairByText(comparison.pairing.by));
    }
    const std::string unpaired = UnpairedText(reference, measured, comparison.pairing);
    const std::string withoutLab = WithoutLabText(reference, measured, comparison);
    if ((!unpaired.empty() || !withoutLab.empty()) && !parsed.Has("allow-unpaired")) {
        std::string text;
        if (!unpaired.empty()) {
            text = unpaired +
                   (comparison.pairing.unpairedFirst.size() +
                                comparison.pairing.unpairedSecond.size() ==
                            1
                        ? " has"
                        : " have") +
                   " no partner by " + PairByText(comparison.pairing.by);
            if (!comparison.pairing.fallback.empty()) {
                text += " (" + comparison.pairing.fallback + ")";
            }
        }
        if (!withoutLab.empty()) {
            text += std::string(text.empty() ? "" : "; ") + "no L*a*b* for " + withoutLab;
        }
        throw ChartError(text + "; --allow-unpaired compares the " +
                         std::to_string(comparison.pairs.size()) + " pairs anyway");
    }
    if (format.json) {
        PrintJson(reference, measured, comparison, out);
    } else if (format.table != TableFormat::Table) {
        PrintSeparated(comparison, format.table, out);
    } else {
        PrintTable(reference, measured, comparison, out);
    }
    return kExitSuccess;
}

} // namespace swatchlog
