// swatchlog info: what a chart is and what it carries.
#include <sstream>

#include "chartkit/conditions/chart_colour.h"
#include "chartkit/errors/chart_error.h"
#include "chartkit/errors/result_messages.h"
#include "chartkit/model/chart_model.h"
#include "chartkit/model/device_space.h"
#include "chartkit/model/rgb_scale.h"
#include "chartkit/text/number_format.h"
#include "chartkit/text/utf8_text.h"
#include "cli/command_support.h"
#include "cli/exit_status.h"
#include "commands/commands.h"
#include "formats/json_record.h"
#include "formats/json_writer.h"
#include "formats/text_table.h"
#include "formats/visible_text.h"

namespace swatchlog {

using chartkit::AllSpaces;
using chartkit::Chart;
using chartkit::ChartColour;
using chartkit::ChartError;
using chartkit::DescribeDevice;
using chartkit::DescribeLibraryException;
using chartkit::DeviceSpace;
using chartkit::LoadedTable;
using chartkit::Record;
using chartkit::RecordList;
using chartkit::RecordValue;
using chartkit::RepairUtf8;
using chartkit::SpaceName;

// Implements the info command, which describes one table of a chart as an aligned text listing or
// as a single JSON object. RunInfo parses the options, loads the chart and works out its colour
// with ChartColour::Of. Gather then reads the store's counts, layout, device, spectral range,
// process colours and colour spaces into an InfoFacts. PrintText and PrintJson both read that same
// InfoFacts together with the chart and the colour, so a new fact usually needs a field there
// first. The text form builds headerless TextTables and prints them through PrintRows.
const char* const kInfoHelp =
    "Usage: swatchlog info CHART [--table N] [--format text|json]\n"
    "                     [--illuminant NAME] [--observer 2|10]\n\n"
    "Prints the chart's identification line, its keywords, NUMBER_OF_SETS and the\n"
    "number of patches read, the layout (strips, columns, pages), the colour spaces\n"
    "present and which of them were derived, the device colour space and\n"
    "channel count, the spectral range and the process colour names.\n\n"
    "Under \"conditions\" it shows what the header states and where: the\n"
    "illuminant (ILLUMINANT, ILLUMINATION_NAME, WEIGHTING_FUNCTION,\n"
    "MEASUREMENT_SOURCE), the observer (OBSERVER, OBSERVER_ANGLE, ...), the\n"
    "measurement condition M0 to M3 (MEASUREMENT_CONDITION, or named in\n"
    "MEASUREMENT_GEOMETRY), the filter, and emitted light (MEAS_TYPE, DEVICE_CLASS\n"
    "DISPLAY); then what the chart's XYZ and L*a*b* are: the file's, or derived\n"
    "from its spectra under the stated condition (D50/2 degrees when none is\n"
    "stated) or the one --illuminant and --observer choose, or why there are none.\n"
    "Densities are ISO 5-3 Status A (red, green, blue) and visual through the CIE\n"
    "photopic luminous efficiency V(lambda) alone.\n\n"
    "A file that holds several tables (each with its own data format and data\n"
    "block) has them listed with their lines, rows and fields; the details are\n"
    "those of one table:\n"
    "  --table N   the table to describe (default: the first with data rows)\n"
    "  --max-input SIZE  the largest chart file read (default 1G; 'swatchlog --help')\n";

namespace {

// Drops trailing spaces only; leading spaces stay. "24  " becomes "24". An all-space value becomes
// empty: find_last_not_of gives npos, adding one wraps it to 0, and erase then starts at the
// beginning.
std::string Trimmed(std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// The facts both output forms share, filled once by Gather so that the text and JSON report the
// same values.
struct InfoFacts {
    int patchCount = 0;
    std::string numberOfSets;
    int strips = 0;
    int columns = 0;
    int pages = 0;
    std::string device;
    int channels = 0;
    std::vector<std::string> channelNames; ///< where the layer reads them (Argyll's columns)
    // Both printers read a count of 0 as no spectral data.
    SpectralRangeStruct range;
    std::vector<std::string> processColors;
    // Parallel to derived: derived[i] holds colour.Derived for spaces[i], and Gather always
    // appends to both together.
    std::vector<const SpaceName*> spaces;
    std::vector<bool> derived;
};

// Reads everything from the chart's store and from the device description. A failing
// spectral-range read becomes an error, while a failing process-colour read only leaves the list
// empty.
InfoFacts Gather(const Chart& chart, const ChartColour& colour) {
    CSwatchlogBase& store = chart.Store();
    InfoFacts facts;
    facts.patchCount = store.GetPatchCount();
    facts.numberOfSets = Trimmed(store.GetKeywordValue("NUMBER_OF_SETS"));
    facts.strips = store.GetNumberOfStrips();
    facts.columns = store.GetNumberOfCols();
    facts.pages = store.GetNumberOfPages();
    const DeviceSpace device = DescribeDevice(chart);
    facts.device = device.name;
    facts.channels = device.channels;
    facts.channelNames = device.channelNames;
    // A library exception from the spectral range is rethrown as a ChartError prefixed with the
    // chart's name, so the message says which file it came from.
    try {
        facts.range = store.GetSpectralRange();
    } catch (const std::exception& error) {
        throw ChartError(chart.Name() + ": " + DescribeLibraryException(error));
    }
    // A nonzero return is taken as failure. Any names already appended are cleared, so a partial
    // list is never shown.
    if (store.GetProcessColorNames(facts.processColors) != 0) {
        facts.processColors.clear();
    }
    // Spaces are kept in AllSpaces order and only where the colour has them, so the printed list
    // and the JSON list both follow that order.
    for (const auto& name : AllSpaces()) {
        if (colour.Has(name.space)) {
            facts.spaces.push_back(&name);
            facts.derived.push_back(colour.Derived(name.space));
        }
    }
    return facts;
}

// "CMYK, 4 channels"; channels the layer reads itself are named:
// "CMYKcm, 6 channels: CMYKcm_C CMYKcm_M CMYKcm_Y CMYKcm_K CMYKcm_c CMYKcm_m".
std::string DeviceText(const InfoFacts& facts) {
    // With no positive channel count, only the device name is printed. Channel names are appended
    // only where the device description supplied them, so a plain device reads, for example, "RGB,
    // 3 channels".
    if (facts.channels <= 0) {
        return facts.device;
    }
    std::string text = facts.device + ", " + std::to_string(facts.channels) +
                       (facts.channels == 1 ? " channel" : " channels");
    for (std::size_t i = 0; i < facts.channelNames.size(); ++i) {
        text += (i == 0 ? ": " : " ") + RepairUtf8(facts.channelNames[i]);
    }
    return text;
}

std::string LayoutText(const InfoFacts& facts) {
    // Strips and columns must both be at least 1 for a layout to be shown. Pages are added only
    // when positive: 10, 24 and 2 give "10 strips of 24 patches, 2 pages".
    if (facts.strips < 1 || facts.columns < 1) {
        return "not given (NUMBER_OF_STRIPS and NUMBER_OF_COLS missing)";
    }
    std::string text =
        std::to_string(facts.strips) + " strips of " + std::to_string(facts.columns) + " patches";
    if (facts.pages > 0) {
        text += ", " + std::to_string(facts.pages) + (facts.pages == 1 ? " page" : " pages");
    }
    return text;
}

// Joins the field names with single spaces. A table with no fields gets a placeholder instead of
// an empty cell.
std::string FieldList(const std::vector<std::string>& fields) {
    std::string text;
    for (const auto& field : fields) {
        text += (text.empty() ? "" : " ") + field;
    }
    return text.empty() ? "(no data format)" : text;
}

// The rows of an aligned table whose columns have no headers: its first line,
// the empty header row, is left out.
void PrintRows(const TextTable& table, std::ostream& out) {
    std::ostringstream text;
    table.Print(text, TableFormat::Table);
    const std::string printed = text.str();
    // Everything after the first newline is printed. If the printed table had no newline, npos
    // plus one wraps to 0 and the whole text is printed.
    out << printed.substr(printed.find('\n') + 1);
}

// One line per table of a file of several: number, lines, identification, rows, fields.
void PrintTables(const Chart& chart, std::ostream& out) {
    const auto& tables = chart.Loaded().Tables();
    out << "tables\n";
    TextTable list;
    // Five headerless columns, one for each cell of the rows below. The table number and the row
    // count are the columns marked numeric.
    for (const bool numeric : {true, false, false, true, false}) {
        list.AddColumn("", numeric);
    }
    for (const auto& table : tables) {
        // Because the columns have no headers, each cell carries its own label text ("lines",
        // "rows"). The identification and the fields pass through RepairUtf8.
        list.AddRow(
            {"  " + std::to_string(table.number),
             "lines " + std::to_string(table.firstLine) + "-" + std::to_string(table.lastLine),
             RepairUtf8(table.identification),
             std::to_string(table.rowCount) + (table.rowCount == 1 ? " row" : " rows"),
             RepairUtf8(FieldList(table.fields))});
    }
    PrintRows(list, out);
}

std::string StatedText(const chartkit::StatedCondition& condition) {
    return condition.Stated() ? chartkit::Described(condition) : "not stated";
}

// What the header states, and what the chart's colour is under it.
void PrintConditions(const ChartColour& colour, std::ostream& out) {
    // Illuminant, observer and measurement condition always get a row, stated or not. Filter and
    // emitted light appear only when the header states them.
    const chartkit::MeasurementConditions& stated = colour.Stated();
    out << "conditions\n";
    TextTable table;
    table.AddColumn("", false);
    table.AddColumn("", false);
    table.AddRow({"  illuminant", StatedText(stated.illuminant)});
    table.AddRow({"  observer", StatedText(stated.observer)});
    table.AddRow({"  measurement", StatedText(stated.mode)});
    if (stated.filter.Stated()) {
        table.AddRow({"  filter", StatedText(stated.filter)});
    }
    if (stated.emission.Stated()) {
        table.AddRow({"  emitted light", StatedText(stated.emission)});
    }
    table.AddRow({"  colour", colour.Summary()});
    // Each note gets its own row with an empty label, so the notes line up under the colour
    // summary.
    for (const std::string& note : colour.Notes()) {
        table.AddRow({"", note});
    }
    PrintRows(table, out);
}

// Prints its sections in a fixed order: the main facts, the table list (only for a file of several
// tables), the conditions, the keywords, and last the header lines that are not keywords. Text
// taken from the file passes through RepairUtf8 before printing.
void PrintText(const Chart& chart, const ChartColour& colour, const InfoFacts& facts,
               std::ostream& out) {
    TextTable table;
    table.AddColumn("", false);
    table.AddColumn("", false);
    table.AddRow({"file", RepairUtf8(chart.Path())});
    const LoadedTable& loaded = chart.Loaded();
    // The table row appears only for a file of several tables, and names which one the details
    // below describe.
    if (loaded.Tables().size() > 1) {
        table.AddRow({"table", std::to_string(loaded.Table().number) + " of " +
                                   std::to_string(loaded.Tables().size()) + ", lines " +
                                   std::to_string(loaded.Table().firstLine) + "-" +
                                   std::to_string(loaded.Table().lastLine) +
                                   " (--table N shows another)"});
    }
    table.AddRow({"identification",
                  chart.Identification().empty() ? "none" : RepairUtf8(chart.Identification())});
    table.AddRow({"patches", std::to_string(facts.patchCount) + " (NUMBER_OF_SETS " +
                                 RepairUtf8(facts.numberOfSets) + ")"});
    table.AddRow({"layout", LayoutText(facts)});
    table.AddRow({"device", DeviceText(facts)});
    std::string spaces;
    // Comma-joined titles, with " (derived)" after each derived one. When there are no spaces, the
    // row says "none".
    for (std::size_t i = 0; i < facts.spaces.size(); ++i) {
        spaces += (i ? ", " : "") + std::string(facts.spaces[i]->title) +
                  (facts.derived[i] ? " (derived)" : "");
    }
    table.AddRow({"colour spaces", spaces.empty() ? "none" : spaces});
    std::string range = "none";
    // The last wavelength is start plus step times one less than the count. Start 380, step 10 and
    // count 36 give 380 + 10 × 35 = 730, printed as "380-730 nm in 10 nm steps, 36 values".
    if (facts.range.count > 0) {
        const int last = facts.range.startNm + facts.range.stepNm * (facts.range.count - 1);
        range = std::to_string(facts.range.startNm) + "-" + std::to_string(last) + " nm in " +
                std::to_string(facts.range.stepNm) + " nm steps, " +
                std::to_string(facts.range.count) + " values";
    }
    table.AddRow({"spectral range", range});
    // The row appears only when FileRgbScale returns a scale. Its top value is printed in shortest
    // form, followed by the scale's reason text.
    if (const std::optional<chartkit::RgbScale> scale = chartkit::FileRgbScale(chart, colour)) {
        table.AddRow({"RGB scale", "0-" + chartkit::FormatShortest(scale->top) +
                                       ", values as written (" + scale->reason + ")"});
    }
    std::string colors;
    for (const auto& name : facts.processColors) {
        colors += (colors.empty() ? "" : ", ") + RepairUtf8(name);
    }
    table.AddRow({"process colours", colors.empty() ? "none" : colors});
    PrintRows(table, out);
    if (chart.Loaded().Tables().size() > 1) {
        PrintTables(chart, out);
    }
    PrintConditions(colour, out);
    out << "keywords\n";
    TextTable keywords;
    keywords.AddColumn("", false);
    keywords.AddColumn("", false);
    // Keywords are listed in the order chart.Keywords gives them.
    for (const auto& [key, value] : chart.Keywords()) {
        keywords.AddRow({"  " + RepairUtf8(key), RepairUtf8(value)});
    }
    PrintRows(keywords, out);
    // This section is printed only when there are such lines, and each line passes through
    // VisibleText.
    const std::vector<std::string> other = chartkit::HeaderTextLines(chart.Loaded());
    if (!other.empty()) {
        out << "header lines that are no keywords\n";
        for (const std::string& line : other) {
            out << "  " << VisibleText(RepairUtf8(line), "\t") << "\n";
        }
    }
}

// An unstated condition is written as null. A stated one becomes an object holding its value and
// the header source it came from. Unlike the text form, filter and emission always get a key.
void JsonStated(JsonWriter& json, const char* key, const chartkit::StatedCondition& condition) {
    json.Key(key);
    if (!condition.Stated()) {
        json.Null();
        return;
    }
    json.BeginObject();
    json.Key("value");
    json.String(condition.value);
    json.Key("source");
    json.String(condition.source);
    json.EndObject();
}

void JsonConditions(JsonWriter& json, const ChartColour& colour) {
    const chartkit::MeasurementConditions& stated = colour.Stated();
    json.Key("conditions");
    json.BeginObject();
    JsonStated(json, "illuminant", stated.illuminant);
    JsonStated(json, "observer", stated.observer);
    JsonStated(json, "measurement_condition", stated.mode);
    JsonStated(json, "filter", stated.filter);
    JsonStated(json, "emission", stated.emission);
    json.Key("colour_condition");
    // colour_condition holds the condition's name only when Condition().condition tests true;
    // otherwise it is null.
    if (colour.Condition().condition) {
        json.String(colour.Condition().name);
    } else {
        json.Null();
    }
    json.Key("colour");
    json.String(colour.Summary());
    json.Key("notes");
    json.BeginArray();
    for (const std::string& note : colour.Notes()) {
        json.String(note);
    }
    json.EndArray();
    json.EndObject();
}

// Each table of the file: its number, lines, identification, rows and fields.
RecordValue TablesRecord(const Chart& chart) {
    RecordList tables;
    for (const auto& table : chart.Loaded().Tables()) {
        tables.push_back(
            RecordValue::Keyed({{"number", RecordValue::Integer(table.number)},
                                {"first_line", RecordValue::Integer(table.firstLine)},
                                {"last_line", RecordValue::Integer(table.lastLine)},
                                {"identification", RecordValue::Text(table.identification)},
                                {"rows", RecordValue::Integer(table.rowCount)},
                                {"fields", RecordValue::Texts(table.fields)}}));
    }
    return RecordValue::List(std::move(tables));
}

// NUMBER_OF_SETS as a number where it is one, else as written.
RecordValue NumberOfSets(const std::string& text) {
    // Only all-digit text shorter than 10 characters becomes an integer, so stoll cannot overflow.
    // "24" and "0024" both give 24. An empty value, "1e3", a sign, a leading space, or ten or more
    // digits stay text.
    if (!text.empty() && text.find_first_not_of("0123456789") == std::string::npos &&
        text.size() < 10) {
        return RecordValue::Integer(std::stoll(text));
    }
    return RecordValue::Text(text);
}

// The patch count, layout, device and colour spaces.
Record ContentRecord(const InfoFacts& facts) {
    // Device channel names are added only when present. When there is no spectral data,
    // spectral_range stays the default-constructed value, the same value rgb_scale gets when there
    // is no scale.
    Record record{{"patch_count", RecordValue::Integer(facts.patchCount)},
                  {"number_of_sets", NumberOfSets(facts.numberOfSets)},
                  {"layout", RecordValue::Keyed({{"strips", RecordValue::Integer(facts.strips)},
                                                 {"columns", RecordValue::Integer(facts.columns)},
                                                 {"pages", RecordValue::Integer(facts.pages)}})},
                  {"device_color_space", RecordValue::Text(facts.device)},
                  {"device_channels", RecordValue::Integer(facts.channels)}};
    if (!facts.channelNames.empty()) {
        record.emplace_back("device_channel_names", RecordValue::Texts(facts.channelNames));
    }
    RecordList spaces;
    for (std::size_t i = 0; i < facts.spaces.size(); ++i) {
        spaces.push_back(RecordValue::Keyed({{"name", RecordValue::Text(facts.spaces[i]->key)},
                                             {"derived", RecordValue::Bool(facts.derived[i])}}));
    }
    record.emplace_back("color_spaces", RecordValue::List(std::move(spaces)));
    RecordValue range;
    if (facts.range.count > 0) {
        range = RecordValue::Keyed({{"start_nm", RecordValue::Integer(facts.range.startNm)},
                                    {"step_nm", RecordValue::Integer(facts.range.stepNm)},
                                    {"count", RecordValue::Integer(facts.range.count)}});
    }
    record.emplace_back("spectral_range", std::move(range));
    record.emplace_back("process_colors", RecordValue::Texts(facts.processColors));
    return record;
}

void PrintJson(const Chart& chart, const ChartColour& colour, const InfoFacts& facts,
               std::ostream& out) {
    // Writes one object with file, identification, table and tables first, then the content
    // record, the conditions, rgb_scale, header_text and keywords. Strings go in as loaded,
    // without the RepairUtf8 step the text form uses.
    JsonWriter json(out);
    json.BeginObject();
    JsonFields(json, {{"file", RecordValue::Text(chart.Path())},
                      {"identification", RecordValue::Text(chart.Identification())},
                      {"table", RecordValue::Integer(chart.Loaded().Table().number)},
                      {"tables", TablesRecord(chart)}});
    JsonFields(json, ContentRecord(facts));
    JsonConditions(json, colour);
    const std::optional<chartkit::RgbScale> scale = chartkit::FileRgbScale(chart, colour);
    JsonFields(json,
               {{"rgb_scale", scale ? RecordValue::Number(scale->top) : RecordValue()},
                {"header_text", RecordValue::Texts(chartkit::HeaderTextLines(chart.Loaded()))}});
    Record keywords;
    for (const auto& [key, value] : chart.Keywords()) {
        keywords.emplace_back(key, RecordValue::Text(value));
    }
    JsonRecord(json, "keywords", keywords);
    json.EndObject();
    json.Finish();
}

} // namespace

int RunInfo(const Words& args, std::ostream& out, std::ostream& /*err*/) {
    // The colour choice options are appended after format, table and max-input, so
    // ColourChoiceOption can read them from the same parse.
    std::vector<OptionDefinition> options{
        {"format", '\0', true}, {"table", '\0', true}, MaxInputDefinition()};
    for (const OptionDefinition& option : ColourChoiceOptions()) {
        options.push_back(option);
    }
    const ParsedArguments parsed = ParseArguments(args, options);
    RequirePositionals(parsed, 1, 1, "the chart file");
    // The format and the colour choice are read before LoadChart, so problems with these options
    // surface before the chart file is read.
    const OutputFormat format = ParseFormat(parsed, {"text", "json"});
    const chartkit::ColourChoice choice = ColourChoiceOption(parsed);
    const Chart chart = LoadChart(parsed, parsed.positionals[0]);
    // The colour must exist before Gather runs, because Gather takes its spaces and derived flags
    // from it.
    const ChartColour colour = ChartColour::Of(chart, choice);
    const InfoFacts facts = Gather(chart, colour);
    if (format.json) {
        PrintJson(chart, colour, facts, out);
    } else {
        PrintText(chart, colour, facts, out);
    }
    return kExitSuccess;
}

} // namespace swatchlog
