/*
 * Turns the press-check options of a parsed command line into a chartkit::CheckOptions, throwing
 * UsageError for a malformed value. ParseCheckOptions first fills the pairing, device tolerance,
 * formula, tables, flags and colour choice. The tolerance step runs next and may replace the
 * formula with the one a tolerance file or preset names; the press options come last.
 * CheckOptionDefinitions lists the options these steps read, so a command that accepts them can
 * pass the list to ParseArguments.
 */
#include "commands/check_options.h"

#include <charconv>

#include "chartkit/difference/tolerance_presets.h"
#include "chartkit/text/utf8_text.h"
#include "cli/command_support.h"

namespace swatchlog {

using chartkit::CheckOptions;
using chartkit::RepairUtf8;

namespace {

chartkit::Formula FormulaOption(const ParsedArguments& parsed) {
    std::string error;
    const auto formula = chartkit::ParseFormula(parsed.Value("formula", "ciede2000"), error);
    if (!formula) {
        throw UsageError("--formula: " + error);
    }
    return *formula;
}

// The rules of --preset and --tolerance, and the formula a tolerance file
// names where --formula does not; a file's formula that differs from
// --formula is refused.
void ToleranceOption(const ParsedArguments& parsed, CheckOptions& options) {
    // --tolerance-set picks a set inside a tolerance file, so it is refused when no --tolerance is
    // given, even with --preset.
    if (!parsed.Has("tolerance") && parsed.Has("tolerance-set")) {
        throw UsageError("--tolerance-set goes with --tolerance FILE");
    }
    if (!parsed.Has("tolerance") && !parsed.Has("preset")) {
        return;
    }
    // An unknown preset is caught here, before any tolerance is built, so the message can list the
    // known preset names.
    if (parsed.Has("preset") && chartkit::FindPreset(parsed.Value("preset")) == nullptr) {
        throw UsageError("--preset takes " + chartkit::PresetNames() + ", not \"" +
                         RepairUtf8(parsed.Value("preset")) + "\"");
    }
    chartkit::Tolerance tolerance;
    try {
        // With --preset, the --tolerance and --tolerance-set values (empty when absent) are passed
        // along with it. Rule syntax errors from either path become usage errors.
        tolerance =
            parsed.Has("preset")
                ? chartkit::PresetTolerance(parsed.Value("preset"), parsed.Value("tolerance"),
                                            parsed.Value("tolerance-set"))
                : chartkit::ReadTolerance(parsed.Value("tolerance"), parsed.Value("tolerance-set"));
    } catch (const chartkit::RuleSyntaxError& error) {
        throw UsageError("--tolerance: " + std::string(error.what()));
    }
    options.rules = tolerance.rules;
    options.toleranceSource = tolerance.source;
    // A formula named by the tolerance replaces the default, but it must agree with an explicit
    // --formula. The two are compared by FormulaName, so they match when both print the same name.
    if (tolerance.formula) {
        if (parsed.Has("formula") && chartkit::FormulaName(*tolerance.formula) !=
                                         chartkit::FormulaName(options.compare.formula)) {
            throw UsageError("the tolerance set " + tolerance.source + " is meant for " +
                             chartkit::FormulaName(*tolerance.formula) + ", not --formula " +
                             chartkit::FormulaName(options.compare.formula));
        }
        options.compare.formula = *tolerance.formula;
    }
}

// --relative absolute|media, --status A|M|T|E and --tvi-method NAME.
void PressOptions(const ParsedArguments& parsed, CheckOptions& options) {
    const std::string relative = parsed.Value("relative", "absolute");
    if (relative != "absolute" && relative != "media") {
        throw UsageError("--relative takes absolute or media, not \"" + RepairUtf8(relative) +
                         "\"");
    }
    options.compare.mediaRelative = relative == "media";
    // E is the fallback when --status is absent; ToneMethodOption reads --tvi-method and defaults
    // to murray-davies.
    options.tones.status = StatusOption(parsed, "E");
    options.tones.method = ToneMethodOption(parsed);
}

} // namespace

std::size_t WorstOption(const ParsedArguments& parsed) {
    if (!parsed.Has("worst")) {
        return 0;
    }
    const std::string text = parsed.Value("worst");
    std::size_t value = 0;
    // For size_t, from_chars accepts no sign or leading spaces, and it must consume the whole
    // text. So "", "3x", "-1" and values beyond size_t fail, and 0 is refused as well.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value == 0) {
        throw UsageError("--worst takes a whole number from 1, not \"" + RepairUtf8(text) + "\"");
    }
    return value;
}

std::vector<OptionDefinition> CheckOptionDefinitions() {
    std::vector<OptionDefinition> definitions{{"by", '\0', true},
                                              {"device-tolerance", '\0', true},
                                              {"formula", '\0', true},
                                              {"tolerance", '\0', true},
                                              {"tolerance-set", '\0', true},
                                              {"preset", '\0', true},
                                              {"relative", '\0', true},
                                              {"status", '\0', true},
                                              {"tvi-method", '\0', true},
                                              {"allow-unpaired", '\0', false},
                                              {"force", '\0', false},
                                              {"verbose", '\0', false},
                                              {"reference-table", '\0', true},
                                              {"measured-table", '\0', true}};
    for (const OptionDefinition& option : ColourChoiceOptions()) {
        definitions.push_back(option);
    }
    return definitions;
}

CheckOptions ParseCheckOptions(const ParsedArguments& parsed) {
    CheckOptions options;
    options.compare.by = ParsePairBy(parsed.Value("by", "auto"), true);
    options.compare.deviceTolerance = DeviceToleranceOption(parsed);
    // pairTolerance always gets the same value as deviceTolerance; no option sets it on its own.
    options.compare.pairTolerance = options.compare.deviceTolerance;
    options.compare.formula = FormulaOption(parsed);
    options.referenceTable = TableOption(parsed, "reference-table");
    options.measuredTable = TableOption(parsed, "measured-table");
    options.allowUnpaired = parsed.Has("allow-unpaired");
    options.force = parsed.Has("force");
    options.fullLists = parsed.Has("verbose");
    options.colour = ColourChoiceOption(parsed);
    // This must follow FormulaOption: it compares a tolerance's formula with the one already set
    // and may overwrite it.
    ToleranceOption(parsed, options);
    PressOptions(parsed, options);
    return options;
}

double DeviceToleranceOption(const ParsedArguments& parsed) {
    const std::string text = parsed.Value("device-tolerance", "1");
    double value = -1.0;
    // from_chars for a double must consume all of the text. !(value >= 0.0) also rejects NaN, and
    // values above 1e6 are refused. So "1.5" passes, while "-0.5", "nan" and "2e7" fail.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !(value >= 0.0) ||
        value > 1e6) {
        throw UsageError("--device-tolerance takes a number from 0, not \"" + RepairUtf8(text) +
                         "\"");
    }
    return value;
}

} // namespace swatchlog
