// The tool as a whole: its list of commands, its help and version, and the run
// of one command with its failures turned into messages and exit statuses.
#include <algorithm>
#include <exception>

#include "chartkit/text/utf8_text.h"
#include "cli/arguments.h"
#include "cli/exit_status.h"
#include "cli/remedy_words.h"
#include "commands/commands.h"
#include "formats/visible_lines.h"
#include "redavudeva/version.h"

namespace swatchlog {

using chartkit::RepairUtf8;

namespace {

// A "--" ends the options, so a --help after it is a positional word and not a request for help;
// the scan stops there.
bool AsksForHelp(const Words& args) {
    for (const auto& word : args) {
        if (word == "--") {
            return false;
        }
        if (word == "--help" || word == "-h") {
            return true;
        }
    }
    return false;
}

} // namespace

// A function-local static, built once on the first call. ToolHelp lists the commands in this
// order, and RunTool finds a command by an exact name match.
const std::vector<Command>& AllCommands() {
    static const std::vector<Command> commands{
        {"info", "identification, keywords, layout and colour spaces of a chart", kInfoHelp,
         RunInfo},
        {"patches", "one row per patch with the chosen colour spaces", kPatchesHelp, RunPatches},
        {"convert", "write a clean CGATS file from a chart", kConvertHelp, RunConvert},
        {"merge", "put the measurements of one chart into a target file", kMergeHelp, RunMerge},
        {"target", "the target file reduced to its clean and white patches", kTargetHelp,
         RunTarget},
        {"keywords", "insert keyword lines after the identification line", kKeywordsHelp,
         RunKeywords},
        {"compare", "colour differences between a reference and a measured chart", kCompareHelp,
         RunCompare},
        {"render", "an SVG picture of the chart as printed and its spectra", kRenderHelp,
         RunRender},
        {"report", "an HTML page of a press check: verdicts, pictures, worst patches", kReportHelp,
         RunReport},
        {"tvi", "tone value and its increase per ink and tint (Murray-Davies or SCTV)", kTviHelp,
         RunTvi},
        {"validate", "read charts and say in plain words what is wrong", kValidateHelp,
         RunValidate}};
    return commands;
}

std::string VersionText() {
    return std::string("swatchlog ") + REDAVUDEVA_VERSION_STRING + "\n";
}

std::string ToolHelp() {
    std::string text = "Usage: swatchlog COMMAND [ARGUMENTS]\n"
                       "       swatchlog --help | --version\n\n"
                       "Looks inside IT8.7 / CGATS.17 colour charts, checks, converts, merges and\n"
                       "compares them.\n\nCommands:\n";
    for (const auto& command : AllCommands()) {
        std::string name = command.name;
        // Pads or truncates the name to ten characters so that every summary starts in the same
        // column.
        name.resize(10, ' ');
        text += "  " + name + command.summary + "\n";
    }
    text += "\n'swatchlog COMMAND --help' describes a command.\n"
            "Exit status: 0 success, 1 chart or file error, 2 usage error, 3 a comparison\n"
            "outside its tolerances (compare --tolerance).\n\n"
            "A chart file larger than 1 GiB is refused before it is read; info, patches,\n"
            "validate, compare, render and report take --max-input SIZE (bytes, or with K,\n"
            "M, G or T for KiB ... TiB) to read larger ones.\n";
    return text;
}

// Runs one command line. No words at all print the help to err with status 2. Help and version
// words go to out with status 0, and an unknown command is a usage error. For a known command, a
// UsageError adds a pointer to its --help and gives 2. Any other exception is worded through
// ErrorText and gives 1. Otherwise the command's own status is returned.
int RunTool(const Words& args, std::ostream& out, std::ostream& rawErr) {
    // Every note, warning and error line the commands write goes through here,
    // so that text quoted from a chart cannot drive the terminal.
    VisibleLines visibleErr(rawErr);
    std::ostream err(&visibleErr);
    // The wrapping stream takes rawErr's locale, so values are formatted as they would be on
    // rawErr itself.
    err.imbue(rawErr.getloc());
    if (args.empty()) {
        err << ToolHelp();
        return kExitUsageError;
    }
    const std::string& name = args[0];
    // The bare word "help" counts only as the first word; after a command name, only --help or -h
    // ask for help.
    if (name == "--help" || name == "-h" || name == "help") {
        out << ToolHelp();
        return kExitSuccess;
    }
    if (name == "--version" || name == "-V") {
        out << VersionText();
        return kExitSuccess;
    }
    const auto& commands = AllCommands();
    const auto command = std::find_if(commands.begin(), commands.end(),
                                      [&](const Command& c) { return name == c.name; });
    if (command == commands.end()) {
        err << "swatchlog: unknown command \"" << RepairUtf8(name)
            << "\"\nTry 'swatchlog --help'.\n";
        return kExitUsageError;
    }
    // The command only sees the words after its name.
    const Words rest(args.begin() + 1, args.end());
    // Help is checked before any parsing, so 'compare --help' works even when the other words
    // would be refused.
    if (AsksForHelp(rest)) {
        out << command->help;
        return kExitSuccess;
    }
    try {
        return command->run(rest, out, err);
    } catch (const UsageError& error) {
        err << "swatchlog " << command->name << ": " << RepairUtf8(error.what())
            << "\nTry 'swatchlog " << command->name << " --help'.\n";
        return kExitUsageError;
    } catch (const std::exception& error) {
        err << "swatchlog " << command->name << ": " << RepairUtf8(ErrorText(error)) << "\n";
        return kExitChartError;
    }
}

} // namespace swatchlog
