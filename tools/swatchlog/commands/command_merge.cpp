// swatchlog merge: the measurements of one chart put into a target file.

#include "chartkit/pairing/patch_pairing.h"
#include "chartkit/text/utf8_text.h"
#include "chartkit/writing/chart_writers.h"
#include "cli/command_support.h"
#include "cli/exit_status.h"
#include "commands/check_options.h"
#include "commands/commands.h"

namespace swatchlog {

using chartkit::MergeMeasurements;
using chartkit::MergeOptions;
using chartkit::PairBy;
using chartkit::RepairUtf8;

// Usage text for merge. The option names it lists must stay in step with the definitions handed to
// ParseArguments in RunMerge, or the help will advertise options the parser refuses.
const char* const kMergeHelp =
    "Usage: swatchlog merge TARGET MEASURED -o OUT [--append-missing [--exact]]\n"
    "                       [--by auto|id|name|row] [--allow-unpaired]\n"
    "                       [--device-tolerance T] [--target-table N]\n"
    "                       [--measured-table N]\n\n"
    "Puts the measurements of MEASURED (L*a*b*, XYZ, spectra and the densities\n"
    "computed from the spectra) into TARGET and writes the result to OUT: the data\n"
    "block is rebuilt from TARGET's device values and the measurements.\n\n"
    "Each target patch takes the measurement of its partner in MEASURED, paired\n"
    "by every identity both files carry (SAMPLE_ID, names, locations, device\n"
    "values), checked against each other; a contradiction the device values do\n"
    "not settle is refused, naming the first pairs (--by chooses one rule; see\n"
    "'swatchlog compare --help' and docs/pairing.md). Every target patch\n"
    "needs a partner. Where both files carry device values (CMYK, RGB or n-colour\n"
    "channels), every pair must agree within the tolerance, so that measurements\n"
    "of another chart are not merged.\n\n"
    "  --append-missing    keep TARGET's rows and append only the colour spaces it\n"
    "                      lacks\n"
    "  --exact             with --append-missing: work the larger of TARGET's\n"
    "                      ORIGINAL_NUMBER_OF_SETS and NUMBER_OF_SETS rather than\n"
    "                      the smaller (it matters only where they differ)\n"
    "  --allow-unpaired    leave out measured patches that have no target patch\n"
    "                      (otherwise an error)\n"
    "  --device-tolerance T  largest difference of a device value between paired\n"
    "                      patches, in percent or RGB levels (default 1)\n"
    "  --target-table N, --measured-table N\n"
    "                      the table of a file that holds several (default: the\n"
    "                      first with data rows); OUT holds TARGET's table alone\n\n"
    "OUT is written whole or not at all and may not be one of the input files.\n";

// Checks the command line first, then hands all of the file work to MergeMeasurements. The result
// goes to the OUT file, so the out stream is never written. Success is returned only when that
// call comes back normally.
int RunMerge(const Words& args, std::ostream& /*out*/, std::ostream& err) {
    // Each entry reads as long name, short letter ('\0' for none) and whether a value follows.
    // Only --output has a short form (-o), and append-missing, exact and allow-unpaired take no
    // value.
    const ParsedArguments parsed = ParseArguments(args, {{"output", 'o', true},
                                                         {"append-missing", '\0', false},
                                                         {"exact", '\0', false},
                                                         {"by", '\0', true},
                                                         {"allow-unpaired", '\0', false},
                                                         {"device-tolerance", '\0', true},
                                                         {"target-table", '\0', true},
                                                         {"measured-table", '\0', true}});
    // Exactly two positionals (at least two, at most two), so a third file is refused rather than
    // ignored. The text names what is expected.
    RequirePositionals(parsed, 2, 2, "the target and the measured chart files");
    // --exact only changes how --append-missing works, so on its own it is refused as a usage
    // error before any file is opened, not silently dropped.
    if (parsed.Has("exact") && !parsed.Has("append-missing")) {
        throw UsageError("--exact goes with --append-missing");
    }
    // Without --by, the rule is "auto", the pairing by every identity both files carry that the
    // help describes.
    const PairBy by = ParsePairBy(parsed.Value("by", "auto"));
    const double tolerance = DeviceToleranceOption(parsed);
    const std::string targetPath = parsed.positionals[0];
    const std::string measuredPath = parsed.positionals[1];
    // Both input paths are handed over alongside the parsed options, in keeping with the help's
    // rule that OUT may not be either input file.
    const std::string output = RequireOutputPath(parsed, {targetPath, measuredPath});

    MergeOptions options;
    options.appendMissing = parsed.Has("append-missing");
    options.exact = parsed.Has("exact");
    options.by = by;
    options.allowUnpaired = parsed.Has("allow-unpaired");
    options.deviceTolerance = tolerance;
    // The table numbers are read separately for each file under their own option names, so the two
    // inputs may pick different tables.
    options.targetTable = TableOption(parsed, "target-table");
    options.measuredTable = TableOption(parsed, "measured-table");
    // Every note the merge reports is written to standard error with the command's prefix and a
    // newline. The callback captures err by reference, so it must not outlive this call.
    MergeMeasurements(targetPath, measuredPath, output, options, [&err](const std::string& text) {
        err << "swatchlog merge: note: " << text << "\n";
    });
    // Reached only when MergeMeasurements returns without throwing. Usage and chart errors leave
    // this function as exceptions instead.
    return kExitSuccess;
}

} // namespace swatchlog
