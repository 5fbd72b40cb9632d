/*
 * Formats finished press-control results: tolerance verdicts and tone values, as aligned text
 * through TextTable or as JSON through JsonWriter. Each function only reads the check or tone data
 * it is given. Text cells pass names through RepairUtf8 and leave non-finite figures blank, while
 * JSON passes non-finite numbers to JsonWriter, which writes them as null. Tone figures get 1
 * decimal in the terminal table and 4 in the separated formats and JSON.
 */
#include "commands/press_output.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "chartkit/comparison/comparison_records.h"
#include "chartkit/text/number_format.h"
#include "chartkit/text/utf8_text.h"
#include "formats/json_record.h"

namespace swatchlog {

using chartkit::FormatFixed;
using chartkit::RepairUtf8;
using chartkit::Verdict;

namespace {

// The column head of the verdicts' values: the comparison's formula when every
// rule takes it, else "value" (the rules say what each is).
std::string ValueHeading(const chartkit::ChartCheck& check) {
    // The formula label fits only when every rule is a difference over patches; a single rule with
    // another quantity or subject switches the whole column heading to "value".
    const bool ownQuantities =
        std::any_of(check.verdicts.begin(), check.verdicts.end(), [](const Verdict& v) {
            return v.rule.quantity != chartkit::Quantity::Difference ||
                   v.rule.subject != chartkit::Subject::Patches;
        });
    return ownQuantities ? "value" : chartkit::FormulaLabel(check.comparison.formula);
}

// Joins with ", ", so {"a", "b", "c"} gives "a, b, c"; an empty list gives an empty string.
std::string List(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items) {
        text += (text.empty() ? "" : ", ") + item;
    }
    return text;
}

// A figure with `decimals` decimals; empty where it could not be taken.
std::string Cell(double value, int decimals) {
    return std::isfinite(value) ? FormatFixed(value, decimals) : std::string();
}

// Only 0 to 3 name a filter; any other value, negative ones included, gives an empty string
// instead of indexing past the array.
const char* FilterName(int filter) {
    static const char* const kNames[] = {"red", "green", "blue", "visual"};
    return filter >= 0 && filter < 4 ? kNames[filter] : "";
}

} // namespace

void PrintVerdictTable(const chartkit::ChartCheck& check, std::ostream& out) {
    TextTable verdicts;
    verdicts.AddColumn("tolerance", false);
    verdicts.AddColumn(ValueHeading(check), true);
    verdicts.AddColumn("verdict", false);
    verdicts.AddColumn("patches", true);
    // One row per verdict, in the order check.verdicts holds them.
    for (const Verdict& verdict : check.verdicts) {
        verdicts.AddRow({verdict.rule.text, chartkit::VerdictValueText(verdict),
                         chartkit::OutcomeText(verdict), std::to_string(verdict.patches)});
    }
    verdicts.Print(out, TableFormat::Table);
    // The notes follow the table, grouped by verdict; the largest value is quoted only for a rule
    // that did not pass.
    for (const Verdict& verdict : check.verdicts) {
        if (!verdict.missing.empty()) {
            out << verdict.rule.text << ": no patch of " << List(verdict.missing) << "\n";
        }
        if (!verdict.why.empty()) {
            out << verdict.rule.text << ": " << RepairUtf8(verdict.why) << "\n";
        }
        if (!verdict.worst.empty() && verdict.outcome != chartkit::Outcome::Pass) {
            out << verdict.rule.text << ": the largest, " << RepairUtf8(verdict.worst) << "\n";
        }
    }
    // Pairs without a finite difference make the sheet fail even when every rule passes. When a
    // rule fails, only the rule count is reported, e.g. 2 failed of 5 gives "outside tolerance: 2
    // of 5 rules not met".
    const std::size_t notFinite = chartkit::NonFinitePairs(check.comparison).size();
    const auto failed =
        std::count_if(check.verdicts.begin(), check.verdicts.end(),
                      [](const Verdict& v) { return v.outcome != chartkit::Outcome::Pass; });
    out << (failed == 0 && notFinite == 0 ? "within tolerance"
            : failed == 0                 ? "outside tolerance: a pair without a finite difference"
                          : "outside tolerance: " + std::to_string(failed) + " of " +
                                std::to_string(check.verdicts.size()) + " rules not met")
        << "\n";
}

void PrintToneComparison(const chartkit::ToneComparison& tones, std::ostream& out) {
    // With no rows, nothing is printed, not even the heading.
    if (tones.rows.empty()) {
        return;
    }
    out << "\ntone value increase in % (" << chartkit::ToneMethodLabel(tones.method);
    // The density status is named only for Murray-Davies, the one method shown here that uses it.
    if (tones.method == chartkit::ToneMethod::MurrayDavies) {
        out << ", Status " << chartkit::StatusName(tones.status);
    }
    out << "; measured minus reference)\n";
    TextTable table;
    for (const auto& [header, numeric] :
         std::initializer_list<std::pair<const char*, bool>>{{"ink", false},
                                                             {"tint", true},
                                                             {"reference", true},
                                                             {"measured", true},
                                                             {"difference", true}}) {
        table.AddColumn(header, numeric);
    }
    for (const chartkit::ToneRow& row : tones.rows) {
        // The nominal tint is rounded to 4 decimals and written in its shortest form, so 50 prints
        // "50" and 0.123456 prints "0.1235".
        table.AddRow({RepairUtf8(row.name),
                      chartkit::FormatShortest(chartkit::RoundToDecimals(row.nominal, 4)),
                      Cell(row.reference, 1), Cell(row.measured, 1), Cell(row.difference, 1)});
    }
    table.Print(out, TableFormat::Table);
}

void PrintToneValues(const chartkit::ToneValues& values, TableFormat format, std::ostream& out) {
    TextTable table;
    for (const auto& [header, numeric] :
         std::initializer_list<std::pair<const char*, bool>>{{"INK", false},
                                                             {"NOMINAL", true},
                                                             {"TONE_VALUE", true},
                                                             {"TVI", true},
                                                             {"PATCHES", true}}) {
        table.AddColumn(header, numeric);
    }
    // Same decimals rule as the density columns: 1 for the terminal, 4 for tsv and csv.
    const int decimals = format == TableFormat::Table ? 1 : 4;
    for (const chartkit::InkTones& ink : values.inks) {
        for (const chartkit::ToneStep& step : ink.steps) {
            table.AddRow({RepairUtf8(ink.name),
                          chartkit::FormatShortest(chartkit::RoundToDecimals(step.nominal, 4)),
                          Cell(step.toneValue, decimals), Cell(step.increase, decimals),
                          std::to_string(step.patches)});
        }
    }
    table.Print(out, format);
}

// Unlike the text heading, the JSON always carries the status, whatever the method is.
void JsonToneComparison(JsonWriter& json, const chartkit::ToneComparison& tones) {
    json.Key("tone_values");
    json.BeginObject();
    json.Key("method");
    json.String(chartkit::ToneMethodName(tones.method));
    json.Key("status");
    json.String(chartkit::StatusName(tones.status));
    json.Key("rows");
    json.BeginArray();
    // Each row goes through the comparison layer's record, so its keys and decimals come from
    // ToneRowRecord.
    for (const chartkit::ToneRow& row : tones.rows) {
        JsonValue(json, chartkit::RecordValue::Keyed(chartkit::ToneRowRecord(row)));
    }
    json.EndArray();
    json.Key("why");
    json.String(tones.deviations.why);
    json.EndObject();
}

// Writes the keys "inks" and "why" into an object the caller already has open; unlike
// JsonToneComparison it opens no object of its own.
void JsonToneValues(JsonWriter& json, const chartkit::ToneValues& values) {
    json.Key("inks");
    json.BeginArray();
    for (const chartkit::InkTones& ink : values.inks) {
        json.BeginObject();
        json.Key("name");
        json.String(ink.name);
        json.Key("filter");
        json.String(FilterName(ink.filter));
        json.Key("steps");
        json.BeginArray();
        for (const chartkit::ToneStep& step : ink.steps) {
            json.BeginObject();
            json.Key("nominal");
            // nominal is written unrounded, while the measured figures are rounded to 4 decimals.
            json.Number(step.nominal);
            json.Key("tone_value");
            json.Number(step.toneValue, 4);
            json.Key("tvi");
            json.Number(step.increase, 4);
            json.Key("patches");
            json.Integer(static_cast<long long>(step.patches));
            json.EndObject();
        }
        json.EndArray();
        json.Key("why");
        json.String(ink.why);
        json.EndObject();
    }
    json.EndArray();
    json.Key("why");
    json.String(values.why);
}

} // namespace swatchlog
