// swatchlog compare: colour differences between a reference and one or more
// measured charts, with statistics and tolerance verdicts.
#include <optional>

#include "chartkit/comparison/chart_check.h"
#include "chartkit/errors/chart_error.h"
#include "chartkit/output/pending_output.h"
#include "chartkit/pictures/difference_picture.h"
#include "chartkit/text/utf8_text.h"
#include "cli/command_support.h"
#include "cli/exit_status.h"
#include "commands/check_options.h"
#include "commands/commands.h"
#include "commands/compare_batch.h"
#include "commands/compare_report.h"

namespace swatchlog {

using chartkit::ChartCheck;
using chartkit::CheckOptions;
using chartkit::PendingOutput;
using chartkit::RepairUtf8;

const char* const kCompareHelp =
    "Usage: swatchlog compare REFERENCE MEASURED... [--by auto|id|name|row|device]\n"
    "                         [--device-tolerance T] [--formula NAME]\n"
    "                         [--tolerance RULES|FILE [--tolerance-set NAME]]\n"
    "                         [--worst N] [--allow-unpaired] [--force] [--verbose]\n"
    "                         [--illuminant NAME] [--observer 2|10]\n"
    "                         [--format table|tsv|csv|json] [--picture FILE.svg]\n"
    "                         [--reference-table N] [--measured-table N]\n\n"
    "Compares the L*a*b* of the patches of MEASURED with those of REFERENCE (derived\n"
    "from XYZ or spectra where a chart has no L*a*b*, under the illuminant and\n"
    "observer its header states: D50 and 2 degrees when it states none). Prints\n"
    "the mean, median,\n"
    "standard deviation (of the population), 95th percentile (linear between the\n"
    "closest ranks) and maximum of dE*ab (CIE 1976), CIEDE2000 and the chosen\n"
    "formula; the signed means of dL*, da*, db*, dC*, dH* (measured minus\n"
    "reference); the verdict of each tolerance rule; then every pair with both\n"
    "sides' device values, the worst first.\n\n"
    "  --by RULE         how patches are paired. auto (default): by every identity\n"
    "                    both files carry, checked against each other: SAMPLE_ID,\n"
    "                    sample names or locations (SAMPLE_NAME, SAMPLE_LOC, also\n"
    "                    the one against the other) and device values. Where they\n"
    "                    pair patches differently the device values decide, or the\n"
    "                    comparison is refused naming the first such pairs; ids\n"
    "                    that repeat are refused. Row by row only where the device\n"
    "                    values of every row agree or neither file carries any\n"
    "                    identity, and then said. id, name or row (also called\n"
    "                    position or sample): by that rule alone, with a note on\n"
    "                    the pairs another identity contradicts;\n"
    "                    device: each measured patch with the reference patch of\n"
    "                    the same device values (CMYK, RGB or n-colour), the\n"
    "                    nearest within --device-tolerance, whatever the ids and\n"
    "                    order (a media wedge against characterisation data; the\n"
    "                    mean of a reference's repeats of those values is used)\n"
    "  --device-tolerance T  largest difference of a device value between paired\n"
    "                    patches, in percent or RGB levels (default 1). Pairs by id,\n"
    "                    name or row whose device values differ by more are an\n"
    "                    error unless --force; filler patches (SAMPLE_ID 0) of a\n"
    "                    profiling target are left out of a pairing by id\n"
    "  --formula NAME    cie76, cie94, cie94-textiles, cmc (2:1), cmc:L:C, ciede2000\n"
    "                    (default), ciede2000:KL:KC:KH; the tolerance rules and the\n"
    "                    order of the pairs use it\n"
    "  --tolerance RULES|FILE\n"
    "                    rules such as 'mean<=2.5,p95<=4,paper:max<=3' (statistics\n"
    "                    mean, median, sd, min, max, pNN, mean-dL ... mean-dH;\n"
    "                    groups all, paper, solids, overprints, greys, k-tints,\n"
    "                    cmy-greys, chosen by the reference's device values), or a\n"
    "                    tolerance file of named sets ([name], an optional 'formula\n"
    "                    NAME' line, rules). A verdict line per rule; the exit status\n"
    "                    is 3 when a rule is not met or its group holds no patch\n"
    "  --tolerance-set NAME  the set of a tolerance file (needed when it holds several)\n"
    "  --worst N         list only the N worst pairs\n"
    "  --allow-unpaired  compare the pairs found although patches are left without\n"
    "                    a partner or without L*a*b*; without it that is an error\n"
    "  --force           compare although the charts' colours are under different\n"
    "                    illuminants or observers, their headers state different\n"
    "                    measurement conditions (M0 to M3) or filters (see\n"
    "                    'swatchlog info'), or paired patches differ in their\n"
    "                    device values\n"
    "  --illuminant NAME, --observer 2|10\n"
    "                    derive both charts' colour from their spectra under this\n"
    "                    illuminant (A, B, C, D50, D55, D65, D93, E, F1 ... F12) and\n"
    "                    observer (CIE 1931 2 degree or CIE 1964 10 degree); a part\n"
    "                    not given is the one each header states. Charts whose\n"
    "                    headers state other illuminants or observers are then\n"
    "                    compared, with a note; measurement conditions that differ\n"
    "                    still need --force\n"
    "  --verbose         list every unpaired sample (error lines name the first few)\n"
    "  --format F        table (default); tsv or csv: one line per pair; json\n"
    "  --picture FILE.svg  also draws the comparison: each patch in the reference's\n"
    "                    layout (as 'swatchlog render' lays it out), its left half\n"
    "                    in the reference colour, its right half in the measured\n"
    "                    colour, framed in the colour of its difference class\n"
    "                    (below 1, 1-2, 2-3, 3-5, 5-10, 10 or more, by the chosen\n"
    "                    formula), with the scale below; one measured chart only\n"
    "  --reference-table N, --measured-table N\n"
    "                    the table of a file that holds several (default: the\n"
    "                    first with data rows)\n\n"
    "With several MEASURED files (a day's sheets), each is compared with REFERENCE\n"
    "on its own, the files spread over the processor's cores, and one summary line\n"
    "per file is printed in the order given (FILE, PAIRED, BY, MEAN, MEDIAN, P95,\n"
    "MAX of the formula, VERDICT; a file that cannot be compared says why).\n\n"
    "Exit status: 0 compared (and within tolerance), 1 a chart or file error (with\n"
    "several files: any file), 2 usage error, 3 outside tolerance or a pair whose\n"
    "difference is not finite (L*a*b* that overflow the formulas; with several\n"
    "files: any file, none in error).\n";

namespace {

void PrintRemarks(const ChartCheck& check, std::ostream& err) {
    for (const auto& warning : check.warnings) {
        err << "swatchlog compare: warning: " << RepairUtf8(warning) << "\n";
    }
    for (const auto& note : check.notes) {
        err << "swatchlog compare: note: " << RepairUtf8(note) << "\n";
    }
}

} // namespace

int RunCompare(const Words& args, std::ostream& out, std::ostream& err) {
    std::vector<OptionDefinition> definitions = CheckOptionDefinitions();
    for (const OptionDefinition& option : std::vector<OptionDefinition>{
             {"worst", '\0', true}, {"format", '\0', true}, {"picture", '\0', true}}) {
        definitions.push_back(option);
    }
    const ParsedArguments parsed = ParseArguments(args, definitions);
    RequirePositionals(parsed, 2, static_cast<std::size_t>(-1),
                       "the reference and the measured chart files");
    const CheckOptions options = ParseCheckOptions(parsed);
    const OutputFormat format = ParseFormat(parsed, {"table", "tsv", "csv", "json"});
    ReportOptions report;
    report.worst = WorstOption(parsed);
    report.fullLists = options.fullLists;

    const std::string& referencePath = parsed.positionals[0];
    if (parsed.positionals.size() > 2) {
        const std::vector<std::string> measured(parsed.positionals.begin() + 1,
                                                parsed.positionals.end());
        if (parsed.Has("picture")) {
            throw UsageError("--picture draws one comparison: give one measured chart");
        }
        return RunBatch(referencePath, measured, options, format, out, err);
    }
    std::optional<PendingOutput> picture;
    if (parsed.Has("picture")) {
        picture.emplace(RequireOutputPath(parsed, parsed.positionals, "picture"));
    }
    const ChartCheck check = chartkit::CheckCharts(referencePath, parsed.positionals[1], options);
    PrintRemarks(check, err);
    if (picture) {
        picture->SetText(chartkit::DifferencePicture(check, true));
        picture->Commit();
    }
    if (format.json) {
        PrintCheckJson(check, report, out);
    } else if (format.table != TableFormat::Table) {
        PrintCheckSeparated(check, report, format.table, out);
    } else {
        PrintCheckTable(check, report, out);
    }
    return check.WithinTolerance() ? kExitSuccess : kExitOutsideTolerance;
}

} // namespace swatchlog
