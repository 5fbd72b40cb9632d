// swatchlog patches: one row per patch with the chosen colour spaces.
#include <cmath>
#include <optional>

#include "chartkit/checks/value_checks.h"
#include "chartkit/conditions/chart_colour.h"
#include "chartkit/errors/chart_error.h"
#include "chartkit/model/chart_model.h"
#include "chartkit/model/patch_values.h"
#include "chartkit/text/utf8_text.h"
#include "cli/command_support.h"
#include "cli/exit_status.h"
#include "commands/commands.h"
#include "commands/patch_densities.h"
#include "formats/json_record.h"
#include "formats/json_writer.h"
#include "formats/text_table.h"

namespace swatchlog {

using chartkit::AllSpaces;
using chartkit::Chart;
using chartkit::ChartColour;
using chartkit::ChartError;
using chartkit::DisplayName;
using chartkit::HtmlText;
using chartkit::NameOf;
using chartkit::Record;
using chartkit::RecordList;
using chartkit::RecordValue;
using chartkit::RepairUtf8;
using chartkit::Space;
using chartkit::SpaceFields;
using chartkit::SpaceFromKey;

// Usage text for patches. Its space keys, formats and options must match what Select, ParseFormat,
// DensityColumns::Options and ColourChoiceOptions accept.
const char* const kPatchesHelp =
    "Usage: swatchlog patches CHART [--spaces LIST] [--fields NAMES]\n"
    "                        [--density A|M|T|E [--minus-paper [--paper ID]]]\n"
    "                        [--format table|tsv|csv|json]\n"
    "                        [--table N] [--illuminant NAME] [--observer 2|10]\n\n"
    "Prints one row per patch: the sample number (its row in the file), the\n"
    "file's SAMPLE_ID when it has one and the name first, then the values\n"
    "of the chosen colour spaces. LIST is a comma-separated choice of\n"
    "  cmyk, rgb, ncolor, html, cmykogv, xyz, lab, density, spectral\n"
    "(default: every space the chart carries except spectral, none when --fields\n"
    "is given). Values read from the file are shown as it writes them, with all\n"
    "their decimals and on its own scale (RGB 0-255, 0-100 or 0-1 as the file has\n"
    "it); a cell that holds no number (n/a, 12x) is empty, with a warning naming\n"
    "its line and column on standard error. Values derived rather than read from\n"
    "the file are marked '*' in the table header and \"derived\": true in JSON;\n"
    "TSV and CSV column names are the field names alone, whatever the source.\n"
    "  --fields NAMES     any columns of the file by name (comma-separated, any\n"
    "                     case), after the spaces: each cell as the file holds\n"
    "                     it; JSON puts them under \"fields\" (numbers as numbers)\n\n"
    "XYZ and L*a*b* are under the illuminant and observer the chart's header\n"
    "states (D50 and 2 degrees when it states none; 'swatchlog info' shows them).\n"
    "Under D50/2 degrees the XYZ derived from spectra are the library's; under\n"
    "another illuminant or observer they are computed every 5 nm (ASTM E308\n"
    "interpolation of coarser data) from the CIE tables. L*a*b* are taken against\n"
    "the same condition's white. A chart whose condition cannot be computed (an\n"
    "illuminant without data, emitted light) gets no derived XYZ or L*a*b*, with\n"
    "a note on standard error. The density space is the library's:\n"
    "ISO 5-3 Status A (red, green, blue) and visual through the CIE photopic\n"
    "luminous efficiency V(lambda) alone.\n"
    "  --density S        densities from the spectra through the ISO 5-3 Status S\n"
    "                     filters (A, M, T or E: T is read in North America, E in\n"
    "                     Europe) for red, green and blue, and the ISO visual\n"
    "                     density (V(lambda) times illuminant A), as D_RED,\n"
    "                     D_GREEN, D_BLUE, D_VIS in place of the density space\n"
    "                     (two decimals in the table, four in tsv, csv, json)\n"
    "  --minus-paper      each density less the paper's: the patches whose device\n"
    "                     values are all 0 (their mean), or the one --paper names\n"
    "  --paper ID         the paper patch by its SAMPLE_ID (its sample number when\n"
    "                     the file has no ids)\n"
    "  --table N          the table of a file that holds several (default: the\n"
    "                     first with data rows)\n"
    "  --illuminant NAME  XYZ and L*a*b* from the spectra under this illuminant:\n"
    "                     A, B, C, D50, D55, D65, D93, E, F1 ... F12; the file's\n"
    "                     own XYZ and L*a*b* are shown only when the header states\n"
    "                     the same condition\n"
    "  --observer 2|10    the same for the CIE 1931 2 degree or CIE 1964 10 degree\n"
    "                     observer\n"
    "  --max-input SIZE  the largest chart file read (default 1G; 'swatchlog --help')\n";

namespace {

// One colour space chosen for output. It holds the column names that SpaceFields gives for the
// chart and whether ChartColour reports the space as derived. Both the table and the JSON printers
// read it, so the field count here sets how many cells each patch contributes.
struct Selection {
    Space space;
    std::vector<std::string> fields;
    bool derived;
};

// Three cases decide the list. With --spaces, each key is checked and kept in the order given.
// With neither --spaces nor --fields, every space the colour carries except Spectral is taken, in
// AllSpaces order. With --fields alone, no space is taken. For example, "--spaces lab,cmyk" prints
// L*a*b* before CMYK, while the default follows AllSpaces.
std::vector<Selection> Select(const Chart& chart, const ChartColour& colour,
                              const ParsedArguments& parsed) {
    std::vector<Space> spaces;
    if (parsed.Has("spaces")) {
        for (const auto& key : SplitList(parsed.Value("spaces"))) {
            Space space;
            if (!SpaceFromKey(key, space)) {
                throw UsageError("unknown colour space \"" + RepairUtf8(key) + "\" in --spaces");
            }
            // Availability is asked of ChartColour rather than of the file's columns, so a space
            // it reports as derived is accepted too. The refusal appends the reasons ChartColour
            // gives for the missing space.
            if (!colour.Has(space)) {
                throw ChartError(chart.Name() + ": the chart carries no " + NameOf(space).title +
                                 colour.Reasons(space));
            }
            spaces.push_back(space);
        }
        // A --spaces value that splits into no keys is a usage error, not a silent fall-back to
        // the default spaces.
        if (spaces.empty()) {
            throw UsageError("--spaces names no colour space");
        }
    } else if (!parsed.Has("fields")) {
        for (const auto& name : AllSpaces()) {
            if (name.space != Space::Spectral && colour.Has(name.space)) {
                spaces.push_back(name.space);
            }
        }
    }
    std::vector<Selection> selection;
    // Runs after validation, so with --density a Density key is still checked against the chart
    // before it is dropped from the columns.
    for (const Space space : spaces) {
        // --density puts the Status densities in the place of the library's.
        if (space != Space::Density || !parsed.Has("density")) {
            selection.push_back({space, SpaceFields(chart, space), colour.Derived(space)});
        }
    }
    return selection;
}

// A column of the file asked for by name.
struct FieldChoice {
    std::string name;  ///< as the file writes it
    std::size_t index; ///< among the data format's fields
    bool numeric;      ///< a field the library reads as numbers
};

// Resolves each --fields name through FieldIndex and records whether the library reads that field
// as numbers. With no --fields the list is empty and no error is raised. Names are kept in the
// order given, and a name listed twice yields two columns.
std::vector<FieldChoice> ChooseFields(const Chart& chart, const chartkit::TableCells& cells,
                                      const ParsedArguments& parsed) {
    std::vector<FieldChoice> fields;
    if (!parsed.Has("fields")) {
        return fields;
    }
    for (const auto& name : SplitList(parsed.Value("fields"))) {
        const std::optional<std::size_t> index = cells.FieldIndex(name);
        // An unknown field name stops the command with a chart error naming the chart, before
        // anything is printed.
        if (!index) {
            throw ChartError(chart.Name() + ": the data format has no field \"" + RepairUtf8(name) +
                             "\"");
        }
        double low = 0.0, high = 0.0;
        // Only the yes/no answer is used; the low and high bounds filled in here are discarded.
        const bool numeric = chartkit::NumericFieldRange(cells.Fields()[*index].key, low, high);
        // The column is titled with the file's own spelling from the data format, not the spelling
        // typed on the command line.
        fields.push_back({cells.Fields()[*index].name, *index, numeric});
    }
    if (fields.empty()) {
        throw UsageError("--fields names no field");
    }
    return fields;
}

// The cell as the file holds it; empty where a numeric field holds text.
std::string FieldText(const chartkit::TableCell& cell, const FieldChoice& field) {
    // A text field keeps its text even when it parses as a number. A numeric field's cell is shown
    // as written, not reformatted.
    return field.numeric && !cell.number ? std::string() : RepairUtf8(cell.text);
}

// Builds the header, then one row per patch in the same column order: SAMPLE, SAMPLE_ID when the
// chart has ids, NAME, each selected space's fields, the density columns, then the chosen fields.
// A change to the header order must be made in the row loop too. The second argument of AddColumn
// is set for the columns that hold numbers; HTML and names are passed false.
void PrintTable(const Chart& chart, const ChartColour& colour,
                const std::vector<Selection>& selection, const std::vector<FieldChoice>& fields,
                const std::optional<DensityColumns>& densities, TableFormat format,
                std::ostream& out) {
    // The cells are taken once here and reused for every row of the fields columns.
    const chartkit::TableCells cells = chart.Cells();
    TextTable table;
    table.AddColumn("SAMPLE", true);
    if (chart.HasSampleIds()) {
        table.AddColumn("SAMPLE_ID", false);
    }
    table.AddColumn("NAME", false);
    std::vector<std::string> derivedTitles;
    for (const auto& selected : selection) {
        // TSV and CSV keep the bare field names, which scripts rely on.
        const std::string mark = selected.derived && format == TableFormat::Table ? "*" : "";
        for (const auto& field : selected.fields) {
            table.AddColumn(RepairUtf8(field) + mark, selected.space != Space::Html);
        }
        // Titles are collected whatever the format, but only the plain table prints the footer
        // that uses them.
        if (selected.derived) {
            derivedTitles.push_back(NameOf(selected.space).title);
        }
    }
    if (densities) {
        densities->AddHeaders(table);
    }
    for (const FieldChoice& field : fields) {
        table.AddColumn(RepairUtf8(field.name), field.numeric);
    }
    // Sample numbers start at 1 while the chart's lists are indexed from 0. The third patch, for
    // example, is sample 3 and is looked up at index 2, both for its SAMPLE_ID and for its values.
    int sample = 1;
    for (const auto& patch : chart.Patches()) {
        std::vector<std::string> row{std::to_string(sample)};
        if (chart.HasSampleIds()) {
            row.push_back(RepairUtf8(chart.SampleId(static_cast<std::size_t>(sample - 1))));
        }
        row.push_back(RepairUtf8(DisplayName(patch)));
        const auto index = static_cast<std::size_t>(sample - 1);
        ++sample;
        for (const auto& selected : selection) {
            // Asks for as many cells as the space has header columns, so each row lines up with
            // the columns added above.
            for (auto& cell : colour.Cells(index, selected.space, selected.fields.size())) {
                row.push_back(std::move(cell));
            }
        }
        if (densities) {
            for (auto& cell : densities->Cells(index, format)) {
                row.push_back(std::move(cell));
            }
        }
        for (const FieldChoice& field : fields) {
            row.push_back(FieldText(cells.Cell(index, field.index), field));
        }
        table.AddRow(std::move(row));
    }
    out << CutNote(table.Print(out, format));
    if (format == TableFormat::Table && !derivedTitles.empty()) {
        // Joins the titles with ", " and no separator before the first. Two derived spaces titled
        // A and B give "* derived, not read from the file: A, B".
        std::string list;
        for (const auto& title : derivedTitles) {
            list += (list.empty() ? "" : ", ") + title;
        }
        out << "* derived, not read from the file: " << list << "\n";
    }
    // The density footnote, like the derived marker, appears only in the plain table, so TSV and
    // CSV stay pure data.
    if (format == TableFormat::Table && densities) {
        out << densities->Footnote() << "\n";
    }
}

// The colour spaces listed: name, fields and whether derived.
RecordValue SpacesRecord(const std::vector<Selection>& selection) {
    // JSON names each space by its key, the same word used in --spaces, while the table footer
    // uses the title.
    RecordList spaces;
    for (const auto& selected : selection) {
        spaces.push_back(
            RecordValue::Keyed({{"name", RecordValue::Text(NameOf(selected.space).key)},
                                {"fields", RecordValue::Texts(selected.fields)},
                                {"derived", RecordValue::Bool(selected.derived)}}));
    }
    return RecordValue::List(std::move(spaces));
}

// A patch's values of a space: no value where it has none; a cell that holds
// no number is no value beside the others.
RecordValue SpaceValues(const Chart& chart, const ChartColour& colour, std::size_t index,
                        const Selection& selected) {
    // A default-constructed value stands for "no value", so a patch without this space still gets
    // its key in the JSON.
    if (!colour.PatchHas(index, selected.space)) {
        return {};
    }
    // HTML is given as the patch's text rather than as a list of numbers.
    if (selected.space == Space::Html) {
        return RecordValue::Text(HtmlText(chart.Patches()[index]));
    }
    return RecordValue::Numbers(colour.Numbers(index, selected.space, selected.fields.size()),
                                false);
}

// The chosen fields of a patch as the file writes them: numbers, or text in
// a text field; no value for a number field that holds none.
Record FieldValues(const chartkit::TableCells& cells, std::size_t index,
                   const std::vector<FieldChoice>& fields) {
    Record record;
    for (const FieldChoice& field : fields) {
        const chartkit::TableCell cell = cells.Cell(index, field.index);
        RecordValue value;
        // A number is kept when the field is numeric, or when it is finite in a text field. A text
        // field whose cell parses to an infinite or NaN value therefore stays text. A numeric
        // field whose cell holds no number falls through both branches and keeps the default empty
        // value.
        if (cell.number && (field.numeric || std::isfinite(*cell.number))) {
            value = RecordValue::Number(*cell.number);
        } else if (!field.numeric) {
            value = RecordValue::Text(cell.text);
        }
        record.emplace_back(field.name, std::move(value));
    }
    return record;
}

// Writes the top-level keys file, patch_count and spaces, then the density header, then the
// patches array. Each patch carries sample (1-based), sample_id (empty when the chart has no ids),
// name, one key per selected space, its densities and, when asked for, a "fields" object. The
// writer emits keys as they are called, so this order is the order in the output.
void PrintJson(const Chart& chart, const ChartColour& colour,
               const std::vector<Selection>& selection, const std::vector<FieldChoice>& fields,
               const std::optional<DensityColumns>& densities, std::ostream& out) {
    const chartkit::TableCells cells = chart.Cells();
    JsonWriter json(out);
    json.BeginObject();
    JsonFields(json, {{"file", RecordValue::Text(chart.Path())},
                      {"patch_count", RecordValue::Count(chart.Patches().size())},
                      {"spaces", SpacesRecord(selection)}});
    if (densities) {
        densities->JsonHeader(json);
    }
    json.Key("patches");
    json.BeginArray();
    for (std::size_t index = 0; index < chart.Patches().size(); ++index) {
        json.BeginObject();
        // Here the loop index is 0-based and the sample number is index + 1, matching the sample
        // numbers of the table output.
        Record patch{{"sample", RecordValue::Count(index + 1)},
                     {"sample_id", chart.HasSampleIds() ? RecordValue::Text(chart.SampleId(index))
                                                        : RecordValue()},
                     {"name", RecordValue::Text(DisplayName(chart.Patches()[index]))}};
        for (const auto& selected : selection) {
            patch.emplace_back(NameOf(selected.space).key,
                               SpaceValues(chart, colour, index, selected));
        }
        JsonFields(json, patch);
        if (densities) {
            densities->JsonPatch(json, index);
        }
        if (!fields.empty()) {
            JsonRecord(json, "fields", FieldValues(cells, index, fields));
        }
        json.EndObject();
    }
    json.EndArray();
    json.EndObject();
    // Called after the outer object is closed; no further JSON may be written to this writer
    // afterwards.
    json.Finish();
}

} // namespace

// The option list is the fixed options plus those contributed by the colour choice and the density
// columns. Every check, from arguments and format to spaces, fields and densities, runs before
// anything is written to out. A usage or chart error therefore leaves standard output empty, with
// only notes on standard error.
int RunPatches(const Words& args, std::ostream& out, std::ostream& err) {
    std::vector<OptionDefinition> options{{"spaces", '\0', true},
                                          {"fields", '\0', true},
                                          {"format", '\0', true},
                                          {"table", '\0', true},
                                          MaxInputDefinition()};
    for (const OptionDefinition& option : ColourChoiceOptions()) {
        options.push_back(option);
    }
    for (const OptionDefinition& option : DensityColumns::Options()) {
        options.push_back(option);
    }
    const ParsedArguments parsed = ParseArguments(args, options);
    RequirePositionals(parsed, 1, 1, "the chart file");
    const OutputFormat format = ParseFormat(parsed, {"table", "tsv", "csv", "json"});
    const chartkit::ColourChoice choice = ColourChoiceOption(parsed);
    const Chart chart = LoadChart(parsed, parsed.positionals[0]);
    const ChartColour colour = ChartColour::Of(chart, choice);
    const std::vector<Selection> selection = Select(chart, colour, parsed);
    // Fields are resolved before any printing, so an unknown --fields name is reported even when
    // the spaces were valid.
    const std::vector<FieldChoice> fields = ChooseFields(chart, chart.Cells(), parsed);
    const std::optional<DensityColumns> densities = DensityColumns::Of(parsed, chart);
    // Colour notes and warnings about cells that hold no number go to standard error before the
    // data, prefixed with the command name.
    PrintColourNotes(chart, colour, "patches", err);
    PrintTextCells(chart, colour, "patches", err);
    if (format.json) {
        PrintJson(chart, colour, selection, fields, densities, out);
    } else {
        PrintTable(chart, colour, selection, fields, densities, format.table, out);
    }
    return kExitSuccess;
}

} // namespace swatchlog
