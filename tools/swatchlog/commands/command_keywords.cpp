// swatchlog keywords: header keywords set in a chart file, the rest kept byte for byte.
#include <string>
#include <vector>

#include "chartkit/keywords/keyword_edit.h"
#include "chartkit/keywords/keyword_names.h"
#include "chartkit/text/utf8_text.h"
#include "chartkit/writing/keyword_writer.h"
#include "cli/command_support.h"
#include "cli/exit_status.h"
#include "commands/commands.h"

namespace swatchlog {

using chartkit::IsStructuralKeyword;
using chartkit::IsValidKeywordName;
using chartkit::KeywordEdit;
using chartkit::KeywordValueText;
using chartkit::RepairUtf8;
using chartkit::WriteKeywords;

// Implements the keywords command. The positionals after the chart path are parsed into
// KeywordEdit pairs, and each is checked before anything is written. WriteKeywords then copies the
// chart to the output with those keywords set in the chosen table's header. Nothing is printed on
// success, and every problem with a pair is raised as a UsageError.
const char* const kKeywordsHelp =
    "Usage: swatchlog keywords CHART -o OUT KEY=VALUE... [--table N]\n\n"
    "Copies CHART to OUT with each KEY set to VALUE in the header. A KEY the\n"
    "header already has keeps its line, with the new value (where it stands on\n"
    "several lines, the last one, which is the one readers take); a new KEY gets\n"
    "a line after the identification line (CGATS.17, CTI3 ...), which stays first,\n"
    "and a KEYWORD declaration when the format does not define it. KEY is made of\n"
    "letters, digits and underscores. A VALUE that is not a number is written in\n"
    "double quotes. Every other byte of CHART is kept.\n"
    "  --table N   the table whose header is set, in a file that holds several\n"
    "              (default: the first with data rows)\n"
    "OUT is written whole or not at all and may not be CHART itself.\n";

namespace {

// Checks each word in turn: it must hold an '=', its key must be a valid, non-structural name not
// given earlier, and its value must be writable. The word splits at its first '=', so "TITLE=a=b"
// sets TITLE to "a=b".
std::vector<KeywordEdit> ParsePairs(const std::vector<std::string>& words) {
    std::vector<KeywordEdit> pairs;
    for (const auto& word : words) {
        const std::size_t equals = word.find('=');
        if (equals == std::string::npos) {
            throw UsageError("\"" + RepairUtf8(word) + "\" is not of the form KEY=VALUE");
        }
        const std::string key = word.substr(0, equals);
        if (!IsValidKeywordName(key)) {
            throw UsageError("\"" + RepairUtf8(key) +
                             "\" is not a keyword name (letters, digits and underscores, "
                             "beginning with a letter)");
        }
        if (IsStructuralKeyword(key)) {
            throw UsageError(key + " describes the data and cannot be set as a keyword");
        }
        // Duplicates are caught by scanning the pairs kept so far, so two settings of one key
        // never reach the writer.
        for (const auto& earlier : pairs) {
            if (earlier.key == key) {
                throw UsageError(key + " is given twice");
            }
        }
        bool ok = false;
        // KeywordValueText reports through ok whether the value can be written, and returns the
        // text that is stored in the edit.
        const std::string value = KeywordValueText(word.substr(equals + 1), ok);
        if (!ok) {
            throw UsageError("the value of " + key +
                             " cannot be written (it holds a line break or a double quote)");
        }
        pairs.push_back({key, value});
    }
    return pairs;
}

} // namespace

int RunKeywords(const Words& args, std::ostream& /*out*/, std::ostream& /*err*/) {
    const ParsedArguments parsed =
        ParseArguments(args, {{"output", 'o', true}, {"table", '\0', true}});
    // At least two positionals are required, with no upper limit. The missing item is named as the
    // chart file when no positional was given, and as KEY=VALUE otherwise.
    RequirePositionals(parsed, 2, static_cast<std::size_t>(-1),
                       parsed.positionals.empty() ? "the chart file" : "KEY=VALUE");
    const std::string input = parsed.positionals[0];
    // Pairs are checked before the output path is required, so a bad pair is reported even when -o
    // is missing.
    const std::vector<KeywordEdit> pairs = ParsePairs(
        std::vector<std::string>(parsed.positionals.begin() + 1, parsed.positionals.end()));
    const std::string output = RequireOutputPath(parsed, {input});
    WriteKeywords(input, output, TableOption(parsed), pairs);
    return kExitSuccess;
}

} // namespace swatchlog
