// swatchlog tvi: the tone value and its increase per ink and tint of one chart.
#include "chartkit/conditions/chart_colour.h"
#include "chartkit/errors/chart_error.h"
#include "chartkit/press/chart_tone_values.h"
#include "chartkit/text/utf8_text.h"
#include "cli/command_support.h"
#include "cli/exit_status.h"
#include "commands/commands.h"
#include "commands/press_output.h"
#include "formats/json_writer.h"

namespace swatchlog {

// The help describes the options RunTvi parses below (status, method, paper, format, table and the
// colour choice options such as --illuminant and --observer), so a change to one of them needs the
// same change here.
const char* const kTviHelp =
    "Usage: swatchlog tvi CHART [--status A|M|T|E] [--method murray-davies|sctv]\n"
    "                    [--paper ID] [--format table|tsv|csv|json] [--table N]\n"
    "                    [--illuminant NAME] [--observer 2|10]\n\n"
    "The tone value of each ink at each tint the chart prints, and its increase\n"
    "(TVI: the tone value less the nominal one, the tint's device value), from\n"
    "the single-ink tints (one channel above 0 and below 100, the others 0), the\n"
    "ink's solid (that channel 100, the others 0) and the paper (every channel\n"
    "0). Repeats of a tint, solid or paper are averaged. CMYK and n-colour charts.\n"
    "  --method murray-davies (default)  ISO 12647-1 Murray-Davies from Status\n"
    "                    densities less the paper's: 100 (1 - 10^-Dt) / (1 - 10^-Ds),\n"
    "                    through the ink's filter: cyan red, magenta green, yellow\n"
    "                    blue, black visual (ISO 5-3; another ink: the filter of\n"
    "                    its densest solid). Needs spectra.\n"
    "  --method sctv     the spot colour tone value of ISO 20654 from XYZ (under the\n"
    "                    chart's condition, or --illuminant and --observer): with\n"
    "                    V = 116 f(t/tn) - 16 for X, Y and Z, the distance of the\n"
    "                    tint from the paper over that of the solid, in percent\n"
    "  --status S        the densities' Status: A, M, T or E (default E, as read in\n"
    "                    Europe; T in North America)\n"
    "  --paper ID        the paper patch by its SAMPLE_ID (its sample number when\n"
    "                    the file has no ids) instead of the patches of device\n"
    "                    values 0\n"
    "  --format F        table (default; tone values with one decimal), tsv or csv\n"
    "                    (four decimals), json\n"
    "  --table N         the table of a file that holds several\n\n"
    "An ink without tints or without a solid, and a chart without paper or\n"
    "spectra, is named on standard error. Exit status: 0 tone values shown, 1 a\n"
    "chart or file error, or no ink has tone values, 2 usage error.\n";

// Loads one table of one chart, computes its tone values with ChartToneValues and prints them as
// JSON or as a table. Every failure leaves by exception, including ChartError when the chart as a
// whole gives no tone values or no ink has any, so the only status it returns itself is success.
int RunTvi(const Words& args, std::ostream& out, std::ostream& err) {
    // The five options of this command each take a value. The shared colour choice options are
    // appended so that ChartColour::Of can read them below.
    std::vector<OptionDefinition> definitions{{"status", '\0', true},
                                              {"method", '\0', true},
                                              {"paper", '\0', true},
                                              {"format", '\0', true},
                                              {"table", '\0', true}};
    for (const OptionDefinition& option : ColourChoiceOptions()) {
        definitions.push_back(option);
    }
    const ParsedArguments parsed = ParseArguments(args, definitions);
    // One positional word is required and no more: the chart path.
    RequirePositionals(parsed, 1, 1, "the chart file");
    const OutputFormat format = ParseFormat(parsed, {"table", "tsv", "csv", "json"});
    chartkit::ToneOptions options;
    // Status E is used when --status is absent.
    options.status = StatusOption(parsed, "E");
    options.method = ToneMethodOption(parsed, "method");
    options.paper = parsed.Value("paper");
    const chartkit::Chart chart = chartkit::Chart::Load(parsed.positionals[0], TableOption(parsed));
    const chartkit::ChartColour colour =
        chartkit::ChartColour::Of(chart, ColourChoiceOption(parsed));
    const chartkit::ToneValues values = chartkit::ChartToneValues(chart, colour, options);
    // A non-empty why means the whole chart yields nothing, for example without paper or spectra
    // as the help says. It becomes a chart error.
    if (!values.why.empty()) {
        throw chartkit::ChartError(chart.Name() + ": no tone values: " + values.why);
    }
    bool any = false;
    // The reason an ink gives is only a note, and the ink is kept. any turns true as soon as one
    // ink has at least one step, so inks with 0, 5 and 0 steps give true.
    for (const chartkit::InkTones& ink : values.inks) {
        any = any || !ink.steps.empty();
        if (!ink.why.empty()) {
            // Chart and ink names are repaired to UTF-8 before they reach standard error.
            err << "swatchlog tvi: note: " << chartkit::RepairUtf8(chart.Name()) << ": "
                << chartkit::RepairUtf8(ink.name) << ": " << ink.why << "\n";
        }
    }
    if (!any) {
        throw chartkit::ChartError(chart.Name() + ": no ink has both tints and a solid");
    }
    // JSON records the file path, the method and the Status beside the values, so a reader knows
    // how they were computed. The table, tsv and csv forms print only the values.
    if (format.json) {
        JsonWriter json(out);
        json.BeginObject();
        json.Key("file");
        json.String(chart.Path());
        json.Key("method");
        json.String(chartkit::ToneMethodName(options.method));
        json.Key("status");
        json.String(chartkit::StatusName(options.status));
        JsonToneValues(json, values);
        json.EndObject();
        json.Finish();
    } else {
        PrintToneValues(values, format.table, out);
    }
    return kExitSuccess;
}

} // namespace swatchlog
