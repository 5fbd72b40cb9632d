// swatchlog convert: a clean CGATS file written from the chart by the library's
// new-file writer, with everything it changes or drops listed.
#include <string>
#include <vector>

#include "chartkit/text/utf8_text.h"
#include "chartkit/writing/chart_conversion.h"
#include "cli/command_support.h"
#include "cli/exit_status.h"
#include "cli/remedy_words.h"
#include "commands/commands.h"

namespace swatchlog {

using chartkit::ConvertChange;
using chartkit::ConvertChart;
using chartkit::ConvertOptions;
using chartkit::RepairUtf8;

// Runs the convert command: it takes one chart path and an -o output path, fills ConvertOptions
// from --table and --keep-ids, and hands both paths to ConvertChart, which writes the output and
// returns the list of changes. Notes raised during that call go to standard error through a
// callback as they arrive. The change list is printed by Report only after ConvertChart returns.
// Standard output is not used.
const char* const kConvertHelp =
    "Usage: swatchlog convert CHART -o OUT [--keep-ids] [--table N]\n\n"
    "Writes a clean CGATS.17 file: the chart's header keywords as the file has\n"
    "them (with KEYWORD declarations for the ones the format does not define),\n"
    "sample names, device values (CMYK, RGB, n-colour channels) and measurements\n"
    "(XYZ, L*a*b*, spectra). XYZ and L*a*b* derived from the spectra are written\n"
    "where the file had none.\n\n"
    "The new-file format writes CMYK, n-colour channels, XYZ and L*a*b* with 2\n"
    "decimals, spectra with 5, RGB as the whole numbers the chart holds, and the\n"
    "row numbers as SAMPLE_ID; it has no columns for densities, HTML colours,\n"
    "orange, green and violet or fields it does not know. Everything that OUT\n"
    "changes or drops is listed on standard error, with counts.\n\n"
    "  --keep-ids  write the file's own SAMPLE_ID values instead of row numbers\n"
    "  --table N   the table of a file that holds several (default: the first\n"
    "              with data rows)\n"
    "OUT is written whole or not at all and may not be CHART itself.\n";

namespace {

// Prints nothing when the conversion changed nothing. Otherwise it prints one heading naming the
// output path, then one indented line per change: its kind, then its text worded through
// OptionFor.
void Report(const std::vector<ConvertChange>& changes, const std::string& output,
            std::ostream& err) {
    if (changes.empty()) {
        return;
    }
    err << "swatchlog convert: " << RepairUtf8(output)
        << " differs from the chart in these ways:\n";
    for (const auto& change : changes) {
        err << "  " << change.kind << ": " << change.text.Worded(&OptionFor) << "\n";
    }
}

} // namespace

int RunConvert(const Words& args, std::ostream& /*out*/, std::ostream& err) {
    const ParsedArguments parsed = ParseArguments(
        args, {{"output", 'o', true}, {"keep-ids", '\0', false}, {"table", '\0', true}});
    RequirePositionals(parsed, 1, 1, "the chart file");
    const std::string input = parsed.positionals[0];
    // The input path is passed along so that the output cannot be the chart itself, as the help
    // text requires.
    const std::string output = RequireOutputPath(parsed, {input});
    ConvertOptions options;
    options.table = TableOption(parsed);
    options.keepIds = parsed.Has("keep-ids");
    const std::vector<ConvertChange> changes =
        ConvertChart(input, output, options, [&err](const std::string& text) {
            err << "swatchlog convert: note: " << text << "\n";
        });
    Report(changes, output, err);
    // Success is returned even when changes were listed, because the report describes the written
    // file and is not a failure.
    return kExitSuccess;
}

} // namespace swatchlog
