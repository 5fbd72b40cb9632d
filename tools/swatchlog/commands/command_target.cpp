// swatchlog target: the target file reduced to its clean and white patches.
#include "chartkit/writing/chart_writers.h"
#include "cli/command_support.h"
#include "cli/exit_status.h"
#include "commands/commands.h"

namespace swatchlog {

using chartkit::WriteCleanTarget;

// Usage text for target. The reordering note it describes reaches the user through the callback in
// RunTarget.
const char* const kTargetHelp =
    "Usage: swatchlog target CHART -o OUT [--table N]\n\n"
    "Writes CHART reduced to its clean patches (one colorant alone) and its first\n"
    "white patch, with the device values of each, and the layout keywords\n"
    "(NUMBER_OF_SETS, PATCHES_PER_PAGE, NUMBER_OF_STRIPS ...) set to the new patch\n"
    "count. The target writer stops at the first white patch, so a chart whose\n"
    "paper white comes before clean patches (as in most profiling charts) is\n"
    "handed to it with its white patches after the last clean patch: OUT then\n"
    "lists the white last, and a note on standard error says so.\n"
    "  --table N   the table of a file that holds several (default: the first\n"
    "              with data rows); OUT holds that table alone\n"
    "OUT is written whole or not at all and may not be CHART itself.\n";

// Takes one chart file and requires -o, given the input path as for merge. All of the reduction is
// done by WriteCleanTarget, whose notes go to standard error with the command's prefix. Without
// --table, TableOption is left to its default choice. Success is returned only when the writer
// returns without throwing.
int RunTarget(const Words& args, std::ostream& /*out*/, std::ostream& err) {
    const ParsedArguments parsed =
        ParseArguments(args, {{"output", 'o', true}, {"table", '\0', true}});
    RequirePositionals(parsed, 1, 1, "the chart file");
    const std::string input = parsed.positionals[0];
    const std::string output = RequireOutputPath(parsed, {input});
    WriteCleanTarget(input, output, TableOption(parsed), [&err](const std::string& text) {
        err << "swatchlog target: note: " << text << "\n";
    });
    return kExitSuccess;
}

} // namespace swatchlog
