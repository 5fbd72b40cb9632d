// swatchlog render: an SVG picture of the chart's patches and spectra.
#include <set>

#include "chartkit/conditions/chart_colour.h"
#include "chartkit/errors/chart_error.h"
#include "chartkit/files/file_paths.h"
#include "chartkit/layout/chart_layout.h"
#include "chartkit/model/chart_model.h"
#include "chartkit/model/patch_values.h"
#include "chartkit/output/pending_output.h"
#include "chartkit/pictures/chart_picture.h"
#include "chartkit/pictures/patch_colour.h"
#include "chartkit/pictures/patch_spectrum.h"
#include "chartkit/text/number_format.h"
#include "chartkit/text/utf8_text.h"
#include "cli/arguments.h"
#include "cli/command_support.h"
#include "cli/exit_status.h"
#include "commands/commands.h"

namespace swatchlog {

using chartkit::Chart;
using chartkit::ChartColour;
using chartkit::ChartError;
using chartkit::DisplayName;
using chartkit::FileSystemPath;
using chartkit::NameOf;
using chartkit::PendingOutput;
using chartkit::RepairUtf8;
using chartkit::Space;
using chartkit::SpaceFields;

// Usage text for render. The --samples numbers it describes are the 1-based sample numbers that
// SelectedSamples checks.
const char* const kRenderHelp =
    "Usage: swatchlog render CHART -o OUT.svg [--samples LIST] [--table N]\n"
    "                       [--illuminant NAME] [--observer 2|10]\n\n"
    "Draws every patch in its colour: sRGB from XYZ or L*a*b* (under the condition\n"
    "the header states, D50/2 degrees when none, or the one --illuminant and\n"
    "--observer choose as for 'swatchlog patches'; adapted from its white to D65\n"
    "with the Bradford transform), from the device values only where the chart has\n"
    "no colorimetry. Patches stand as the chart is printed where the file says how:\n"
    "their SAMPLE_LOC or SAMPLE_ID of the letter-number form (A1, A01, AA12: the\n"
    "letters name the strip, drawn as a row, the number the patch in it), else\n"
    "LGOROWLENGTH, NUMBER_OF_STRIPS and NUMBER_OF_COLS, or STEPS_IN_PASS and\n"
    "PASSES_IN_STRIPS2 (several counts there are pages); a square grid when nothing\n"
    "says. Each patch is labelled with its id (SAMPLE_LOC, else SAMPLE_ID, else its\n"
    "sample number); hovering shows the sample name and values. Below, the spectra\n"
    "are plotted with axes and a legend: of all patches, or of the samples in LIST\n"
    "(comma-separated sample numbers). The picture needs no more than a web\n"
    "browser. OUT is written whole or not at all. --table N picks the table of a\n"
    "file that holds several (default: the first with data).\n"
    "  --max-input SIZE  the largest chart file read (default 1G; 'swatchlog --help')\n";

namespace {

// Builds the hover text of one patch. It writes a line for each of CMYK, n-colour and L*a*b*, in
// that order, when the chart has the space and this patch has values in it, then ends with "shown
// as" and the colour's source. A patch with only L*a*b* gives the L*a*b* title and its values on
// one line, then "shown as" and the source.
std::string Details(const Chart& chart, const ChartColour& colour, std::size_t index,
                    const std::string& source) {
    std::string text;
    for (const Space space : {Space::Cmyk, Space::NColor, Space::Lab}) {
        if (!colour.Has(space) || !colour.PatchHas(index, space)) {
            continue;
        }
        const auto fields = SpaceFields(chart, space);
        const auto cells = colour.Cells(index, space, fields.size());
        text += std::string(NameOf(space).title) + " ";
        for (std::size_t i = 0; i < cells.size(); ++i) {
            text += (i ? " " : "") + cells[i];
        }
        text += "\n";
    }
    return text + "shown as " + source;
}

// Returns the 1-based sample numbers whose spectra are plotted. Without --samples every sample
// from 1 to patchCount is taken. Being a set, it collapses repeats, so "3,3" plots sample 3 once,
// and leading zeros read as the plain number ("007" is 7).
std::set<int> SelectedSamples(const ParsedArguments& parsed, int patchCount) {
    std::set<int> samples;
    if (!parsed.Has("samples")) {
        for (int i = 1; i <= patchCount; ++i) {
            samples.insert(i);
        }
        return samples;
    }
    for (const auto& item : SplitList(parsed.Value("samples"))) {
        // Only digits are accepted, and at most nine of them, so stoi cannot exceed int range: the
        // largest accepted value is 999999999.
        if (item.find_first_not_of("0123456789") != std::string::npos || item.size() > 9) {
            throw UsageError("--samples takes sample numbers, not \"" + RepairUtf8(item) + "\"");
        }
        const int sample = std::stoi(item);
        // Numbers outside 1..patchCount are refused. A chart with no patches therefore refuses
        // every number given.
        if (sample < 1 || sample > patchCount) {
            throw UsageError("--samples: the chart has no sample " + item);
        }
        samples.insert(sample);
    }
    if (samples.empty()) {
        throw UsageError("--samples names no sample");
    }
    return samples;
}

} // namespace

// The pending output is created before the chart is loaded, and SetText and Commit are the last
// steps. A throw anywhere before them leaves Commit unreached, in keeping with the help's "written
// whole or not at all".
int RunRender(const Words& args, std::ostream& /*out*/, std::ostream& err) {
    std::vector<OptionDefinition> options{{"output", 'o', true},
                                          {"samples", '\0', true},
                                          {"table", '\0', true},
                                          MaxInputDefinition()};
    for (const OptionDefinition& option : ColourChoiceOptions()) {
        options.push_back(option);
    }
    const ParsedArguments parsed = ParseArguments(args, options);
    RequirePositionals(parsed, 1, 1, "the chart file");
    const std::string input = parsed.positionals[0];
    const std::string output = RequireOutputPath(parsed, {input});
    const chartkit::ColourChoice choice = ColourChoiceOption(parsed);
    PendingOutput pending(output);
    const Chart chart = LoadChart(parsed, input);
    const ChartColour colour = ChartColour::Of(chart, choice);
    PrintColourNotes(chart, colour, "render", err);
    const int count = static_cast<int>(chart.Patches().size());
    const std::set<int> plotted = SelectedSamples(parsed, count);

    // The layout is computed once. Its labels are indexed by patch, in the same order as
    // chart.Patches().
    const chartkit::ChartLayout layout = chartkit::LayOut(chart);
    std::vector<chartkit::PicturePatch> pictures;
    std::vector<chartkit::SpectrumLine> spectra;
    for (std::size_t index = 0; index < chart.Patches().size(); ++index) {
        const CColorPatch& patch = chart.Patches()[index];
        // The same screen colour fills the patch square, feeds the "shown as" line of its hover
        // text and colours its spectrum line, so the square and its curve match.
        const chartkit::PatchColour shown = chartkit::ScreenColourOf(chart, colour, index);
        pictures.push_back(
            {DisplayName(patch), shown.rgb, Details(chart, colour, index, shown.source)});
        const int sample = static_cast<int>(index) + 1;
        // Only selected samples get a line. When PatchSpectrum yields nothing for a patch, it
        // simply has no spectrum in the picture, with no error.
        if (plotted.count(sample) != 0) {
            if (auto line =
                    chartkit::PatchSpectrum(chart, index, layout.labels[index], shown.rgb)) {
                spectra.push_back(std::move(*line));
            }
        }
    }
    // The title is the input's file name, with the table number added only when the file holds
    // more than one table. The second table of chart.txt with 24 patches reads "chart.txt, table 2
    // - 24 patches".
    std::string title = RepairUtf8(FileSystemPath(input).filename().u8string());
    if (chart.Loaded().Tables().size() > 1) {
        title += ", table " + std::to_string(chart.Loaded().Table().number);
    }
    const std::string svg =
        chartkit::ChartPicture(title + " - " + std::to_string(count) + " patches", layout, pictures,
                               spectra, chart.Loaded().File().Lines().Text().size());

    pending.SetText(svg);
    pending.Commit();
    return kExitSuccess;
}

} // namespace swatchlog
