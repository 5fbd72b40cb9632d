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

// Printed unchanged to out, with status 0, when --help or -h appears before any "--"; the other
// words are not parsed then. The options listed here should match the definitions RunCompare
// builds: the shared check options plus worst, format and picture. An option shown here but
// missing there is refused by ParseArguments as unknown. The statuses at the end are kExitSuccess,
// kExitChartError, kExitUsageError and kExitOutsideTolerance.
const char* const kCompareHelp =
    "Usage: swatchlog compare REFERENCE MEASURED... [--by auto|id|name|position|device]\n"
    "                         [--device-tolerance T] [--formula NAME]\n"
    "                         [--tolerance RULES|FILE [--tolerance-set NAME]]\n"
    "                         [--preset iso12647-7|idealliance-2013]\n"
    "                         [--relative absolute|media] [--status A|M|T|E]\n"
    "                         [--tvi-method murray-davies|sctv]\n"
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
    "reference); the verdict of each tolerance rule; the tone value increase (TVI)\n"
    "of both sheets and their difference per ink and tint where both print\n"
    "single-ink tints with their solid and paper (see 'swatchlog tvi'); then every\n"
    "pair with both sides' device values, the worst first.\n\n"
    "  --by RULE         how patches are paired. auto (default): by SAMPLE_ID when\n"
    "                    both files carry it, else by sample name when both name\n"
    "                    every patch once, else by position, saying which; id, name\n"
    "                    or position (also called sample): by that rule alone;\n"
    "                    device: each measured patch with the reference patch of\n"
    "                    the same device values (CMYK, RGB or n-colour), the\n"
    "                    nearest within --device-tolerance, whatever the ids and\n"
    "                    order (a media wedge against characterisation data; the\n"
    "                    mean of a reference's repeats of those values is used)\n"
    "  --device-tolerance T  largest difference of a device value between paired\n"
    "                    patches, in percent or RGB levels (default 1). Pairs by id,\n"
    "                    name or position whose device values differ by more are an\n"
    "                    error unless --force; filler patches (SAMPLE_ID 0) of a\n"
    "                    profiling target are left out of a pairing by id\n"
    "  --formula NAME    cie76, cie94, cie94-textiles, cmc (2:1), cmc:L:C, ciede2000\n"
    "                    (default), ciede2000:KL:KC:KH; the tolerance rules and the\n"
    "                    order of the pairs use it\n"
    "  --tolerance RULES|FILE\n"
    "                    rules such as 'mean<=2.5,p95<=4,paper:max<=3' or a\n"
    "                    tolerance file of named sets ([name], an optional 'formula\n"
    "                    NAME' line, rules). A rule is [GROUP:]STATISTIC OP NUMBER:\n"
    "                    statistics mean, median, sd, min, max, pNN (p95, p99.9),\n"
    "                    each over the formula's differences or over a quantity of\n"
    "                    its own in parentheses: dL, da, db, dC, dH (sizes; dH is\n"
    "                    dH*ab), dCh (CIEDE2000 without its lightness term, the\n"
    "                    grey-balance measure of ISO 12647-7:2016) or a formula\n"
    "                    (de00, cie76, cmc:1:1 ...): 'primaries:max(dH)<=2.5'; and\n"
    "                    the signed means mean-dL ... mean-dH. Groups, chosen by\n"
    "                    the reference's device values: all, paper, solids (C, M,\n"
    "                    Y, K and the two-colour overprints), primaries (C, M, Y),\n"
    "                    overprints, greys (K alone and every near-neutral CMY\n"
    "                    patch), k-tints, cmy-greys (K 0, M = Y, M <= C <= M + 20\n"
    "                    and C <= 2 M: 10/6/6 ... 100/85/85, 100/100/100),\n"
    "                    iso12647-7-greys, idealliance-greys, idealliance-tints\n"
    "                    (the patches of those wedges; a missing one fails the\n"
    "                    rule, named). TVI: tvi (every ink and tint), tvi-c, tvi-m,\n"
    "                    tvi-y, tvi-k judge the measured TVI less the reference's\n"
    "                    ('tvi-m:max<=4'); tvi-spread the largest less the smallest\n"
    "                    of the C, M, Y deviations at one tint. A verdict line per\n"
    "                    rule, its value with the digits it takes not to read as\n"
    "                    the limit; the exit status is 3 when a rule is not met or\n"
    "                    its group holds no patch\n"
    "  --tolerance-set NAME  the set of a tolerance file (needed when it holds several)\n"
    "  --preset NAME     a published tolerance set, its rules before those of\n"
    "                    --tolerance, with these figures as open proof-verification\n"
    "                    tools tabulate them:\n"
    "                    iso12647-7: ISO 12647-7:2016, as the Fogra Media Wedge V3\n"
    "                      check applies it: paper:max(de00)<=3, mean(de00)<=2.5,\n"
    "                      max(de00)<=5, solids:max(de00)<=3, primaries:max(dH)<=2.5,\n"
    "                      iso12647-7-greys (100/85/85, 80/65/65, 60/45/45,\n"
    "                      40/27/27, 20/12/12, 10/6/6): mean(dCh)<=2, max(dCh)<=3.5\n"
    "                    idealliance-2013: the IDEAlliance ISO 12647-7 Control Wedge\n"
    "                      2013: idealliance-tints (C, M, Y at 100/75/50/25/10, K at\n"
    "                      100/90/75/50/25/10/3): max(de00)<=5; idealliance-greys\n"
    "                      (3/2.24/2.24, 10/7.46/7.46, 25/18.88/18.88, 50/40/40,\n"
    "                      75/66.12/66.12, 90/85.34/85.34): max(de00)<=3;\n"
    "                      mean(de00)<=4, max(de00)<=6.5\n"
    "  --relative MODE   absolute (default), or media: each chart's colour relative\n"
    "                    to its paper (the pair whose device values are all 0), its\n"
    "                    XYZ adapted from the paper to the condition's white with\n"
    "                    the Bradford transform, as ArgyllCMS colverify -N does\n"
    "  --status S        the Status of the densities the TVI is taken from: A, M, T\n"
    "                    or E (default E)\n"
    "  --tvi-method M    murray-davies (default, from densities) or sctv (ISO 20654,\n"
    "                    from colour)\n"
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

// Writes the check's warnings before its notes, each passed through RepairUtf8. err is the
// filtered stream RunTool sets up, so this function only adds the command prefix.
void PrintRemarks(const ChartCheck& check, std::ostream& err) {
    for (const auto& warning : check.warnings) {
        err << "swatchlog compare: warning: " << RepairUtf8(warning) << "\n";
    }
    for (const auto& note : check.notes) {
        err << "swatchlog compare: note: " << RepairUtf8(note) << "\n";
    }
}

} // namespace

// Every option is parsed and checked before a chart is read. With more than two positionals, the
// whole job goes to RunBatch. Otherwise one check runs, the optional picture is written, the
// report is printed in the chosen format, and the verdict becomes status 0 or 3. Chart failures
// escape as exceptions, which RunTool turns into status 1.
int RunCompare(const Words& args, std::ostream& out, std::ostream& err) {
    // definitions is a returned copy, so appending compare's own options leaves the shared list
    // unchanged for other callers.
    std::vector<OptionDefinition> definitions = CheckOptionDefinitions();
    for (const OptionDefinition& option : std::vector<OptionDefinition>{
             {"worst", '\0', true}, {"format", '\0', true}, {"picture", '\0', true}}) {
        definitions.push_back(option);
    }
    // An unknown option or a missing value throws UsageError here. RunTool prints it with a
    // pointer to 'compare --help' and returns 2.
    const ParsedArguments parsed = ParseArguments(args, definitions);
    // The largest size_t means no upper bound, so any number of measured files is accepted; fewer
    // than two positionals is a usage error.
    RequirePositionals(parsed, 2, static_cast<std::size_t>(-1),
                       "the reference and the measured chart files");
    // The check options are parsed before --format and --worst, so when several options are bad,
    // the first one reported is a check option.
    const CheckOptions options = ParseCheckOptions(parsed);
    const OutputFormat format = ParseFormat(parsed, {"table", "tsv", "csv", "json"});
    // ReportOptions only shape the printed report. worst stays 0 when --worst is absent, and
    // fullLists repeats --verbose.
    ReportOptions report;
    report.worst = WorstOption(parsed);
    report.fullLists = options.fullLists;

    // The reference is always the first positional; every later positional is a measured chart.
    const std::string& referencePath = parsed.positionals[0];
    // For example, 'compare ref.txt a.txt b.txt' has three positionals, so a.txt and b.txt go to
    // RunBatch, each compared with ref.txt. 'compare ref.txt a.txt' takes the single-check path
    // below.
    if (parsed.positionals.size() > 2) {
        const std::vector<std::string> measured(parsed.positionals.begin() + 1,
                                                parsed.positionals.end());
        // One picture shows one comparison, so --picture with several measured files is refused
        // before any file is read.
        if (parsed.Has("picture")) {
            throw UsageError("--picture draws one comparison: give one measured chart");
        }
        // RunBatch's return value becomes the exit status unchanged.
        return RunBatch(referencePath, measured, options, format, out, err);
    }
    // The picture path is checked before the charts are read, so a problem with it costs no
    // reading.
    std::optional<PendingOutput> picture;
    if (parsed.Has("picture")) {
        // RequireOutputPath refuses an empty --picture and a path that SameFile finds equal to the
        // reference or the measured chart.
        picture.emplace(RequireOutputPath(parsed, parsed.positionals, "picture"));
    }
    // CheckCharts gets both paths and the parsed options. Any exception it throws propagates to
    // RunTool, and then no picture is committed.
    const ChartCheck check = chartkit::CheckCharts(referencePath, parsed.positionals[1], options);
    // The remarks are printed for every check that returns, including one outside its tolerances.
    PrintRemarks(check, err);
    if (picture) {
        // The SVG text is set and committed only once the check has returned.
        picture->SetText(chartkit::DifferencePicture(check, true));
        picture->Commit();
    }
    // ParseFormat sets either json or a table kind. tsv and csv print one line per pair through
    // PrintCheckSeparated, and the plain table is the default.
    if (format.json) {
        PrintCheckJson(check, report, out);
    } else if (format.table != TableFormat::Table) {
        PrintCheckSeparated(check, report, format.table, out);
    } else {
        PrintCheckTable(check, report, out);
    }
    // The picture and the report are written whatever the verdict; only the exit status tells 0
    // from 3.
    return check.WithinTolerance() ? kExitSuccess : kExitOutsideTolerance;
}

} // namespace swatchlog
