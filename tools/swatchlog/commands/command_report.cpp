// swatchlog report: the press check of one or more measured charts against a
// reference as one self-contained HTML page.
#include "chartkit/comparison/chart_check.h"
#include "chartkit/output/pending_output.h"
#include "chartkit/pictures/report_page.h"
#include "chartkit/text/utf8_text.h"
#include "cli/command_support.h"
#include "cli/exit_status.h"
#include "commands/check_options.h"
#include "commands/commands.h"

namespace swatchlog {

using chartkit::ChartCheck;
using chartkit::RepairUtf8;

// Usage text for report. It takes the options of compare through CheckOptionDefinitions, plus -o
// and --worst.
const char* const kReportHelp =
    "Usage: swatchlog report REFERENCE MEASURED... -o REPORT.html [--worst N]\n"
    "                        [the options of 'swatchlog compare' but --format]\n\n"
    "Runs the press check of 'swatchlog compare' (the same pairing, formula,\n"
    "tolerance rules and refusals) and writes one self-contained HTML page that\n"
    "needs no network, script or font and prints as it shows: the verdicts of the\n"
    "tolerance rules and the statistics, the difference picture of\n"
    "'compare --picture', a histogram of the differences, the N worst patches\n"
    "(default 10) with both colours side by side and their values, and the spectra\n"
    "of the five worst where the charts hold spectra; when it was made (UTC, or the\n"
    "time SOURCE_DATE_EPOCH gives) and by which version, the tolerance set and its\n"
    "source (--preset names the standard), both charts' measurement conditions,\n"
    "whether the colour is media-relative, and the TVI curve of each ink for both\n"
    "sheets. Every patch element carries data-sample-id and data-de (by the chosen\n"
    "formula, four decimals) for scripts. With several MEASURED files the page\n"
    "begins with a line per file and the trend over the sheets (mean CIEDE2000, each\n"
    "solid's CIEDE2000 and its density less the paper's), then shows each check in\n"
    "turn; a file that cannot be compared stops the report.\n"
    "Colours on screen are sRGB from the L*a*b* compared, as 'swatchlog render'\n"
    "draws them. REPORT is written whole or not at all.\n\n"
    "Exit status: 0 written (and within tolerance), 1 a chart or file error, 2\n"
    "usage error, 3 written, outside tolerance.\n";

// Runs the check of the first positional against each of the others in turn, then writes one page
// from all of them. If any CheckCharts call throws, SetText and Commit are never reached. The page
// is written even when some sheet is outside tolerance; only the exit status tells the two apart.
int RunReport(const Words& args, std::ostream& /*out*/, std::ostream& err) {
    std::vector<OptionDefinition> definitions = CheckOptionDefinitions();
    definitions.push_back({"output", 'o', true});
    definitions.push_back({"worst", '\0', true});
    const ParsedArguments parsed = ParseArguments(args, definitions);
    // The size_t maximum leaves the number of measured files unbounded; at least two positionals
    // are needed, one reference and one measured.
    RequirePositionals(parsed, 2, static_cast<std::size_t>(-1),
                       "the reference and the measured chart files");
    const chartkit::CheckOptions options = ParseCheckOptions(parsed);
    chartkit::ReportOptions report;
    // A result of 0 leaves report.worst at the value ReportOptions starts with, so only a non-zero
    // --worst replaces it.
    if (const std::size_t worst = WorstOption(parsed)) {
        report.worst = worst;
    }
    // Every input path is passed, the reference and all measured files alike.
    const std::string output = RequireOutputPath(parsed, parsed.positionals);
    chartkit::PendingOutput pending(output);

    std::vector<ChartCheck> checks;
    bool within = true;
    for (std::size_t i = 1; i < parsed.positionals.size(); ++i) {
        checks.push_back(
            chartkit::CheckCharts(parsed.positionals[0], parsed.positionals[i], options));
        const ChartCheck& check = checks.back();
        // Each check's warnings and notes reach standard error as soon as it finishes, before the
        // page is built.
        for (const auto& warning : check.warnings) {
            err << "swatchlog report: warning: " << RepairUtf8(warning) << "\n";
        }
        for (const auto& note : check.notes) {
            err << "swatchlog report: note: " << RepairUtf8(note) << "\n";
        }
        // One sheet outside tolerance is enough to make the whole run return
        // kExitOutsideTolerance. Once within is false, the remaining checks are not asked again.
        within = within && check.WithinTolerance();
    }
    pending.SetText(chartkit::ReportPage(checks, report));
    pending.Commit();
    return within ? kExitSuccess : kExitOutsideTolerance;
}

} // namespace swatchlog
