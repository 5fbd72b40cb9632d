// swatchlog validate: reads charts and says in plain words what is wrong.
#include "chartkit/checks/text_after_data.h"
#include "chartkit/checks/value_checks.h"
#include "chartkit/errors/chart_error.h"
#include "chartkit/model/chart_model.h"
#include "chartkit/text/utf8_text.h"
#include "cli/command_support.h"
#include "cli/exit_status.h"
#include "cli/remedy_words.h"
#include "commands/commands.h"
#include "formats/json_record.h"
#include "formats/json_writer.h"
#include "formats/visible_text.h"

namespace swatchlog {

using chartkit::AllSpaces;
using chartkit::Chart;
using chartkit::ChartError;
using chartkit::ChartFile;
using chartkit::CheckValues;
using chartkit::RecordValue;
using chartkit::RepairUtf8;
using chartkit::TableExtent;

// The help lists the checks that Check runs through CheckValues and CheckTextAfterData, and the
// --strict, --format and --max-input options that RunValidate parses. Keep it in step with them.
const char* const kValidateHelp =
    "Usage: swatchlog validate CHART... [--strict] [--format text|json]\n\n"
    "Reads each chart, every table of a file that holds several, and says in plain\n"
    "words what is wrong with it, with the line number where it is known, e.g.\n"
    "\"row 17 (line 40) has 9 values but NUMBER_OF_FIELDS is 8 [code 8]\". A\n"
    "double-quoted value with blanks in a data row is explained: values are\n"
    "separated at blanks even inside quotes.\n\n"
    "Then every value the library reads as a number is checked, with its line and\n"
    "column: text in a numeric field or a malformed number (\"75.25.3\", \"10.5x\"),\n"
    "which patches and Python show as no value (nan), a value that is not finite\n"
    "(NaN, inf) or lies outside its range: tone values (CMYK, n-colour channels,\n"
    "orange, green, violet) 0 to 100, RGB 0 to 255, L* 0 to 100, a* and b* -200 to\n"
    "200, XYZ 0 to 200, densities -1 to 10, spectral values -1 to 200. So are two\n"
    "spectral fields that name one wavelength (SPECTRAL_NM_0550 beside\n"
    "SPECTRAL_NM_550), from which the library derives no colour. So is text after\n"
    "END_DATA, which the library does not read (what a rewrite cut short leaves).\n"
    "These are warnings; --strict makes them errors. The first 1000 findings of a\n"
    "table are listed, then how many more there are.\n"
    "  --max-input SIZE  the largest chart file read (default 1G; 'swatchlog --help')\n\n"
    "Readable charts are listed on standard output, failures and warnings on\n"
    "standard error (with --format json everything goes to standard output as one\n"
    "document). The exit status is 1 when any chart fails.\n";

namespace {

// The outcome for one table. PrintText and PrintJson tell a chart that loaded (ok, or failed only
// by strict findings) from one that did not. They rely on message holding the summary in the first
// case and the error text in the second.
struct Verdict {
    std::string path;
    int table = 0; ///< 0 for a file of one table
    // This stays false when loading failed. Under --strict it is also false when any finding was
    // made.
    bool ok = false;
    std::string message;              ///< failure reason, or a summary of the chart
    chartkit::ValueFindings findings; ///< the first kListedFindings in full, and their count
    std::vector<std::string> notes;   ///< how the chart was read (spectra renamed or rescaled)
};

// Builds the patch count followed by the colour spaces the chart holds as read, in AllSpaces
// order, leaving out spaces that are only derived. A chart of 24 patches with two stored spaces
// gives "24 patches (first, second)" with their titles, and one with none gives just "24 patches".
std::string Summary(const Chart& chart) {
    std::string spaces;
    for (const auto& name : AllSpaces()) {
        if (chart.Has(name.space) && !chart.Derived(name.space)) {
            spaces += (spaces.empty() ? "" : ", ") + std::string(name.title);
        }
    }
    return std::to_string(chart.Patches().size()) + " patches" +
           (spaces.empty() ? "" : " (" + spaces + ")");
}

// One verdict per table; a file that cannot be opened gives one. The file is
// read and split into tables once, whatever the number of tables.
std::vector<Verdict> Check(const std::string& path, bool strict, std::uint64_t inputLimit) {
    std::vector<Verdict> verdicts;
    // The file is read once and shared: each Chart::Load below takes the same reading with a table
    // number.
    std::shared_ptr<const ChartFile> file;
    try {
        // When the file cannot be read, the result is a single verdict with table 0, ok false and
        // the error text.
        file = ChartFile::Read(path, inputLimit);
    } catch (const ChartError& error) {
        Verdict verdict;
        verdict.path = path;
        verdict.message = ErrorText(error);
        return {verdict};
    }
    const std::vector<TableExtent>& tables = file->Tables();
    for (const auto& table : tables) {
        Verdict verdict;
        verdict.path = path;
        // The table number is kept only when the file holds several tables. A single table keeps 0
        // so that Name adds no ", table N".
        verdict.table = tables.size() > 1 ? table.number : 0;
        try {
            const Chart chart = Chart::Load(file, table.number);
            verdict.findings = CheckValues(chart);
            // Text after END_DATA is checked on the loaded form and added to the same findings. It
            // therefore counts toward a strict failure and toward the listing limit.
            for (auto& finding : chartkit::CheckTextAfterData(chart.Loaded())) {
                verdict.findings.Add(std::move(finding));
            }
            verdict.notes = chart.Loaded().Notes();
            // Without --strict a chart that loads is ok whatever its findings. With --strict a
            // single finding fails it.
            verdict.ok = !strict || verdict.findings.count == 0;
            verdict.message = Summary(chart);
        } catch (const ChartError& error) {
            // When loading fails, the verdict keeps ok false and zero findings, and the error text
            // becomes its message.
            verdict.message = ErrorText(error);
        }
        verdicts.push_back(verdict);
    }
    return verdicts;
}

// The file (and table) as every line about it shows it: repaired to UTF-8,
// its control characters escaped.
std::string Name(const Verdict& verdict) {
    std::string name = VisibleLine(verdict.path);
    if (verdict.table != 0) {
        name += ", table " + std::to_string(verdict.table);
    }
    return name;
}

// A failure message starts with the file (and table); the verdict names them itself.
std::string Reason(const Verdict& verdict) {
    // For the path "a.txt" and the message "a.txt, table 2: bad header", the path is cut first.
    // Because the table is non-zero, everything up to ": " is cut next, then ": " itself, which
    // leaves "bad header". A message that does not start with the path is returned whole.
    std::string message = verdict.message;
    const std::string prefix = RepairUtf8(verdict.path);
    if (message.compare(0, prefix.size(), prefix) == 0) {
        message.erase(0, prefix.size());
        if (message.compare(0, 2, ", ") == 0 && verdict.table != 0) {
            message.erase(0, message.find(": "));
        }
        if (message.compare(0, 2, ": ") == 0) {
            message.erase(0, 2);
        }
    }
    return message;
}

void PrintText(const std::vector<Verdict>& verdicts, bool strict, std::ostream& out,
               std::ostream& err) {
    for (const auto& verdict : verdicts) {
        const std::size_t count = verdict.findings.count;
        // A verdict counts as read when the chart loaded: either it is ok, or --strict failed it
        // on findings. A chart that fails to load keeps a count of 0 and ok false, so read is
        // false and its message is an error.
        const bool read = verdict.ok || count != 0;
        if (verdict.ok) {
            out << Name(verdict) << ": ok, " << VisibleLine(verdict.message);
            if (count != 0) {
                out << ", " << count << (count == 1 ? " warning" : " warnings");
            }
            // Only ok charts go to standard output. The flush puts the line out before the notes
            // and findings written next to standard error.
            out << "\n" << std::flush;
        } else if (read) {
            err << "swatchlog validate: " << Name(verdict) << ": " << count
                << (count == 1 ? " value fails" : " values fail") << " the strict checks\n";
        } else {
            err << "swatchlog validate: " << Name(verdict) << ": " << RepairUtf8(Reason(verdict))
                << "\n";
        }
        for (const auto& note : verdict.notes) {
            err << "swatchlog validate: note: " << Name(verdict) << ": " << RepairUtf8(note)
                << "\n";
        }
        for (const auto& finding : verdict.findings.listed) {
            // Findings carry the "warning: " tag only without --strict, because only then do they
            // leave the chart ok.
            err << "swatchlog validate: " << (strict ? "" : "warning: ") << Name(verdict)
                << ": line " << finding.line << ", column " << finding.column << ": "
                << RepairUtf8(finding.message) << "\n";
        }
        // listed holds the first findings and count holds all of them. With 1200 findings and 1000
        // listed, this line reports 200 more.
        if (count > verdict.findings.listed.size()) {
            err << "swatchlog validate: " << Name(verdict) << ": "
                << count - verdict.findings.listed.size()
                << " more findings are not listed (the first " << verdict.findings.listed.size()
                << " are)\n";
        }
    }
}

// Writes one document for all verdicts. valid is the same test RunValidate uses for the exit
// status, and table is null for a file that holds one table.
void PrintJson(const std::vector<Verdict>& verdicts, bool allOk, std::ostream& out) {
    JsonWriter json(out);
    json.BeginObject();
    json.Key("valid");
    json.Bool(allOk);
    json.Key("files");
    json.BeginArray();
    for (const auto& verdict : verdicts) {
        json.BeginObject();
        json.Key("file");
        json.String(verdict.path);
        json.Key("table");
        if (verdict.table != 0) {
            json.Integer(verdict.table);
        } else {
            json.Null();
        }
        json.Key("ok");
        json.Bool(verdict.ok);
        const bool read = verdict.ok || verdict.findings.count != 0;
        // A chart that was read puts its summary under "summary". Otherwise the reason goes under
        // "error", stripped of the path that "file" already gives.
        json.Key(read ? "summary" : "error");
        json.String(read ? verdict.message : Reason(verdict));
        json.Key("unlisted");
        // unlisted is the number of findings counted beyond those listed, and 0 when every finding
        // is listed.
        json.Integer(
            static_cast<long long>(verdict.findings.count - verdict.findings.listed.size()));
        chartkit::RecordList findings;
        for (const auto& finding : verdict.findings.listed) {
            findings.push_back(
                RecordValue::Keyed({{"line", RecordValue::Integer(finding.line)},
                                    {"column", RecordValue::Integer(finding.column)},
                                    {"sample", RecordValue::Integer(finding.sample)},
                                    {"field", RecordValue::Text(finding.field)},
                                    {"text", RecordValue::Text(finding.text)},
                                    {"problem", RecordValue::Text(finding.problem)},
                                    {"message", RecordValue::Text(finding.message)}}));
        }
        JsonFields(json, {{"findings", RecordValue::List(std::move(findings))}});
        json.EndObject();
    }
    json.EndArray();
    json.EndObject();
    json.Finish();
}

} // namespace

// Checks every file in the order given, each table in turn, and collects all verdicts before
// printing so that text or JSON is written once at the end. Any verdict that is not ok makes the
// exit status kExitChartError.
int RunValidate(const Words& args, std::ostream& out, std::ostream& err) {
    const ParsedArguments parsed = ParseArguments(
        args, {{"format", '\0', true}, {"strict", '\0', false}, MaxInputDefinition()});
    // At least one file is required, and the upper bound is the largest size_t, so any number is
    // accepted.
    RequirePositionals(parsed, 1, static_cast<std::size_t>(-1), "the chart files");
    const OutputFormat format = ParseFormat(parsed, {"text", "json"});
    const bool strict = parsed.Has("strict");
    const std::uint64_t inputLimit = MaxInputOption(parsed);
    std::vector<Verdict> verdicts;
    bool allOk = true;
    for (const auto& path : parsed.positionals) {
        for (auto& verdict : Check(path, strict, inputLimit)) {
            allOk = allOk && verdict.ok;
            verdicts.push_back(std::move(verdict));
        }
    }
    if (format.json) {
        PrintJson(verdicts, allOk, out);
    } else {
        PrintText(verdicts, strict, out, err);
    }
    return allOk ? kExitSuccess : kExitChartError;
}

} // namespace swatchlog
