// Checks of a command's arguments and the options several commands share.
#include "cli/command_support.h"

#include "chartkit/files/file_paths.h"
#include "chartkit/text/utf8_text.h"

namespace swatchlog {

using chartkit::RepairUtf8;
using chartkit::SameFile;

// The positionals are counted against [minimum, maximum]. When there are too many, the message
// quotes the first extra word, the one at index maximum, after RepairUtf8.
void RequirePositionals(const ParsedArguments& parsed, std::size_t minimum, std::size_t maximum,
                        const std::string& expected) {
    const std::size_t count = parsed.positionals.size();
    if (count < minimum) {
        throw UsageError("missing " + expected);
    }
    if (count > maximum) {
        throw UsageError("unexpected argument \"" + RepairUtf8(parsed.positionals[maximum]) + "\"");
    }
}

std::string RequireOutputPath(const ParsedArguments& parsed, const std::vector<std::string>& inputs,
                              const std::string& option) {
    // An empty value counts as missing, so "--picture=" is refused just like an absent option.
    // Only the default option "output" gets the -o wording.
    if (!parsed.Has(option) || parsed.Value(option).empty()) {
        throw UsageError(option == "output" ? "missing the output file (-o OUT)"
                                            : "missing the file of --" + option);
    }
    const std::string output = parsed.Value(option);
    // Every input is checked with SameFile before the path is handed back, so a refused output is
    // reported before the command writes anything.
    for (const auto& input : inputs) {
        if (SameFile(input, output)) {
            throw UsageError("the output file " + RepairUtf8(output) +
                             " is an input file; refusing to overwrite it");
        }
    }
    return output;
}

int TableOption(const ParsedArguments& parsed, const std::string& name) {
    if (!parsed.Has(name)) {
        return 0;
    }
    const std::string value = parsed.Value(name);
    // The checks run left to right, so std::stoi only sees non-empty, all-digit text of at most
    // six digits, which cannot overflow an int. For example, "3" gives table 3, while "0", "-1",
    // "1.0" and "1234567" are refused.
    if (value.empty() || value.size() > 6 ||
        value.find_first_not_of("0123456789") != std::string::npos || std::stoi(value) < 1) {
        throw UsageError("--" + name + " takes a table number from 1, not \"" + RepairUtf8(value) +
                         "\"");
    }
    return std::stoi(value);
}

OutputFormat ParseFormat(const ParsedArguments& parsed, const std::vector<std::string>& allowed) {
    // The first allowed value is the default when --format is absent. "table", and any allowed
    // value not named below, keep the defaults: not json, TableFormat::Table.
    const std::string value = RequireChoice("format", parsed.Value("format", allowed[0]), allowed);
    OutputFormat format;
    if (value == "json") {
        format.json = true;
    } else if (value == "tsv") {
        format.table = TableFormat::Tsv;
    } else if (value == "csv") {
        format.table = TableFormat::Csv;
    }
    return format;
}

chartkit::PairBy ParsePairBy(const std::string& value, bool device) {
    // "device" is offered only when the caller allows it, so RequireChoice refuses it otherwise.
    // "sample" maps to Position just like "position", and "auto" falls through to the last return.
    std::vector<std::string> choices{"auto", "id", "name", "position", "sample"};
    if (device) {
        choices.emplace_back("device");
    }
    const std::string choice = RequireChoice("by", value, choices);
    if (choice == "device") {
        return chartkit::PairBy::Device;
    }
    if (choice == "id") {
        return chartkit::PairBy::Id;
    }
    if (choice == "name") {
        return chartkit::PairBy::Name;
    }
    if (choice == "position" || choice == "sample") {
        return chartkit::PairBy::Position;
    }
    return chartkit::PairBy::Auto;
}

chartkit::ColourChoice ColourChoiceOption(const ParsedArguments& parsed) {
    chartkit::ColourChoice choice;
    choice.illuminant = parsed.Value("illuminant");
    choice.observer = parsed.Value("observer");
    // Only an option given with an empty value is refused; an option that is absent simply stays
    // empty in `choice`.
    for (const char* option : {"illuminant", "observer"}) {
        if (parsed.Has(option) && parsed.Value(option).empty()) {
            throw UsageError(std::string("--") + option + " needs a value");
        }
    }
    // ChoiceProblem is asked about each half on its own, with the other half left empty, so each
    // message names the option at fault.
    const std::string illuminant = chartkit::ChoiceProblem({choice.illuminant, ""});
    if (!illuminant.empty()) {
        throw UsageError("--illuminant: " + illuminant);
    }
    const std::string observer = chartkit::ChoiceProblem({"", choice.observer});
    if (!observer.empty()) {
        throw UsageError("--observer: " + observer);
    }
    return choice;
}

chartkit::DensityStatus StatusOption(const ParsedArguments& parsed, const std::string& fallback) {
    // The fallback goes through Value, so an absent --status yields the fallback's Status. The
    // message quotes the text that was actually given.
    const auto status = chartkit::ParseStatus(parsed.Value("status", fallback));
    if (!status) {
        throw UsageError("--status takes A, M, T or E, not \"" +
                         RepairUtf8(parsed.Value("status")) + "\"");
    }
    return *status;
}

chartkit::ToneMethod ToneMethodOption(const ParsedArguments& parsed, const std::string& name) {
    const auto method = chartkit::ParseToneMethod(parsed.Value(name, "murray-davies"));
    if (!method) {
        throw UsageError("--" + name + " takes murray-davies or sctv, not \"" +
                         RepairUtf8(parsed.Value(name)) + "\"");
    }
    return *method;
}

std::vector<OptionDefinition> ColourChoiceOptions() {
    return {{"illuminant", '\0', true}, {"observer", '\0', true}};
}

void PrintColourNotes(const chartkit::Chart& chart, const chartkit::ChartColour& colour,
                      const std::string& command, std::ostream& err) {
    // Notes on how the chart was read come first, then the colour's notes, then the chart's
    // warnings. Each line carries the command and the chart name.
    for (const std::string& note : chart.Loaded().Notes()) {
        err << "swatchlog " << command << ": note: " << RepairUtf8(chart.Name()) << ": " << note
            << "\n";
    }
    for (const std::string& note : colour.Notes()) {
        err << "swatchlog " << command << ": note: " << RepairUtf8(chart.Name()) << ": " << note
            << "\n";
    }
    for (const std::string& warning : chart.Loaded().Warnings()) {
        err << "swatchlog " << command << ": warning: " << RepairUtf8(chart.Name()) << ": "
            << warning << "\n";
    }
}

void PrintTextCells(const chartkit::Chart& chart, const chartkit::ChartColour& colour,
                    const std::string& command, std::ostream& err) {
    // Every text cell gives one warning. A spectral cell is read as nan and any other is left
    // empty, and the message says which of the two happened.
    for (const chartkit::TextCell& cell : colour.FromFile().TextCells()) {
        err << "swatchlog " << command << ": warning: " << RepairUtf8(chart.Name()) << ": "
            << chartkit::DescribeTextCell(cell)
            << (chartkit::IsSpectralTextCell(cell)
                    ? "; it is read as nan, so that spectrum gives no colour\n"
                    : "; it is left empty\n");
    }
}

} // namespace swatchlog
