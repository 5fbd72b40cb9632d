// Pieces every command uses: argument checks, table numbers, output formats
// and the pairing rule.
#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "chartkit/conditions/chart_colour.h"
#include "chartkit/pairing/patch_pairing.h"
#include "chartkit/press/density_status.h"
#include "chartkit/press/tone_values.h"
#include "cli/arguments.h"
#include "formats/text_table.h"

namespace swatchlog {

/// UsageError unless the number of positionals lies within [minimum, maximum].
void RequirePositionals(const ParsedArguments& parsed, std::size_t minimum, std::size_t maximum,
                        const std::string& expected);

/// The -o path (or that of another option); UsageError when it is missing or
/// names one of the inputs.
std::string RequireOutputPath(const ParsedArguments& parsed, const std::vector<std::string>& inputs,
                              const std::string& option = "output");

/// The table number given by option `name` (1 for the first table), or 0
/// (the first table with data) when it is absent; UsageError when it is not a
/// whole number from 1.
int TableOption(const ParsedArguments& parsed, const std::string& name = "table");

/// Parses --format for commands with table, tsv, csv (as allowed) and json.
struct OutputFormat {
    bool json = false;
    TableFormat table = TableFormat::Table;
};
OutputFormat ParseFormat(const ParsedArguments& parsed, const std::vector<std::string>& allowed);

/// The pairing rule of a --by value: auto, id, name, position (or sample, its
/// old name), and device where `device` allows it; UsageError for any other.
chartkit::PairBy ParsePairBy(const std::string& value, bool device = false);

/// The --illuminant and --observer options (empty when not given); UsageError
/// for an illuminant the project has no data for or an unknown observer.
chartkit::ColourChoice ColourChoiceOption(const ParsedArguments& parsed);

/// The two option definitions of ColourChoiceOption, for a command's options.
std::vector<OptionDefinition> ColourChoiceOptions();

/// The Status of --status (A, M, T or E; `fallback` when not given) and the
/// tone value method of the option `name` (murray-davies or sctv, Murray-Davies
/// when not given); UsageError for any other.
chartkit::DensityStatus StatusOption(const ParsedArguments& parsed, const std::string& fallback);
chartkit::ToneMethod ToneMethodOption(const ParsedArguments& parsed,
                                      const std::string& name = "tvi-method");

/// Prints the notes of how the chart was read (spectra renamed or rescaled)
/// and of its colour ("swatchlog COMMAND: note: FILE: ...").
void PrintColourNotes(const chartkit::Chart& chart, const chartkit::ChartColour& colour,
                      const std::string& command, std::ostream& err);
/// Warns of each cell of the chart's colour values that holds no number
/// ("swatchlog COMMAND: warning: FILE: line 9, column 11: ...").
void PrintTextCells(const chartkit::Chart& chart, const chartkit::ChartColour& colour,
                    const std::string& command, std::ostream& err);

} // namespace swatchlog
