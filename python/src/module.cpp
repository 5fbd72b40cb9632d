// The redavudeva Python module: charts as NumPy arrays, the writers, and the
// tool's colour differences.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "call_arguments.h"
#include "chart_check.h"
#include "chart_errors.h"
#include "chart_identity.h"
#include "chart_object.h"
#include "colorimetry_arrays.h"
#include "colour_difference.h"
#include "press_control.h"
#include "text_conversion.h"

#include "chartkit/files/file_paths.h"
#include "chartkit/files/input_file.h"
#include "chartkit/tables/chart_tables.h"
#include "chartkit/text/utf8_text.h"
#include "chartkit/writing/chart_writers.h"
#include "redavudeva/version.h"

namespace py = pybind11;
using namespace pybind11::literals;
using chartkit::TableExtent;
using redavudeva_python::ChartObject;
using redavudeva_python::PairByArgument;
using redavudeva_python::TableArgument;

namespace {

constexpr const char* kModuleDoc =
    "Colour measurement charts in the IT8.7 / CGATS.17 text format as NumPy arrays.\n\n"
    "read() gives a Chart whose colour spaces are float arrays with one row per\n"
    "patch (NaN where a patch lacks a value); Chart.from_arrays() and\n"
    "Chart.write() make new chart files; merge() and write_target() run the\n"
    "writers that start from an existing file; delta_e() computes CIEDE2000 and\n"
    "CIE76 colour differences; spectra_to_xyz(), xyz_to_lab(), lab_to_xyz() and\n"
    "white_point() compute colour under any illuminant the package has data for\n"
    "and either CIE observer. Failures raise ChartError.\n";

constexpr const char* kReadDoc =
    "Read the chart file at `path` (str, bytes or os.PathLike), or from a file\n"
    "object opened in text or binary mode (read_text() takes chart text).\n\n"
    "A file may hold several tables one after another, each with its own\n"
    "header, data format and data block (a profiling tool's measurement file,\n"
    "calibration curves ...). `table` picks one by its number, 1 for the first,\n"
    "as 'swatchlog --table N' does; by default the first table with data rows\n"
    "is read. Chart.tables lists them all.\n\n"
    "The library derives what a data row lacks where it can (XYZ and densities\n"
    "from the spectrum, L*a*b* from XYZ, XYZ from L*a*b*, RGB from XYZ or CMYK);\n"
    "Chart.derived tells those values apart.\n\n"
    "XYZ and L*a*b* are under the illuminant and observer the header states\n"
    "(Chart.conditions; D50 and 2 degrees when it states none), or under\n"
    "`illuminant` and `observer` when given (\"D65\", \"A\", \"F11\" ...; 2 or\n"
    "10): then they are derived from the spectra, and the file's own XYZ and\n"
    "L*a*b* are kept only when the header states that same condition. Under\n"
    "D50/2 degrees the XYZ derived from spectra are the library's; under any\n"
    "other condition they are computed every 5 nm from the CIE tables (ASTM E308\n"
    "interpolation of coarser data). L*a*b* are taken against the condition's\n"
    "white (white_point()). Where no colour can be derived (an illuminant\n"
    "without data, emitted light) xyz and lab are NaN and\n"
    "Chart.conditions[\"notes\"] says why. Raises ChartError when the file\n"
    "or the table cannot be read (with the library's result code, the table and\n"
    "the line), IndexError when the file has no table of that number,\n"
    "ValueError for a table number below 1 or an illuminant or observer the\n"
    "package has no data for, and ValueError or IndexError when\n"
    "a layout keyword or spectral field name holds no usable number.\n\n"
    "A file (or what a file object gives) of more than `max_input` bytes (1 GiB\n"
    "unless given) is refused with ChartError before it is read.\n";

constexpr const char* kChartDoc =
    "One chart: its patches in sample-number order and its header keywords.\n\n"
    "Colour spaces are float64 arrays of shape (patches, channels) with NaN\n"
    "where a patch lacks the value: cmyk (percent), rgb (0-255), xyz (Y = 100\n"
    "for the perfect white), lab, density (red, green, blue through the ISO 5-3\n"
    "Status A filters, visual through the CIE photopic luminous efficiency\n"
    "V(lambda) alone), ncolor\n"
    "(percent, one column per entry of ncolor_names) and spectra (reflectance\n"
    "factors, one column per entry of wavelengths). The arrays may be changed in\n"
    "place before write().\n";

constexpr const char* kFromArraysDoc =
    "Build a chart from arrays; every argument is optional, and all given\n"
    "arrays and names must have one row per patch.\n\n"
    "sample_ids: ids of any length (str, or whole numbers; default 1 ... n),\n"
    "written as SAMPLE_ID; names: sample names (SAMPLE_NAME); locations: where\n"
    "each patch stands on the sheet (SAMPLE_LOC, \"A1\" ...);\n"
    "cmyk (n, 4), rgb (n, 3), xyz (n, 3), lab (n, 3):\n"
    "array-likes of numbers; ncolor (n, k) with ncolor_names (k names,\n"
    "default \"kCLR_1\" ..., padded to \"12CLR_01\" from ten on; or Argyll's\n"
    "device columns such as \"CMYKOG_C\" ... \"CMYKOG_G\"); spectra (n, w) with wavelengths "
    "(w whole\n"
    "nanometres); keywords: a mapping of keyword names to values (text is put\n"
    "in double quotes, numbers stay as they are). The arrays are copied.\n"
    "Nothing is derived: read the written file back for that. Raises ValueError\n"
    "when the shapes disagree or a keyword cannot be written, TypeError for\n"
    "values of the wrong kind.\n";

constexpr const char* kWriteDoc =
    "Write the chart as a chart file at `path`.\n\n"
    "A chart read from a file is written as that table with what was changed\n"
    "put back: its identification, header lines (keywords changed, added or\n"
    "taken out in chart.keywords follow the dict; comments and other lines\n"
    "stay), sample ids, names, every column the arrays do not stand for\n"
    "(SAMPLE_LOC, STDEV_* ...) and every value left as read keep the file's\n"
    "own text. A changed value is written with the shortest decimals that give\n"
    "it back exactly (0.0123 stays 0.0123), or with `precision` decimals: an int\n"
    "for every space or a dict such as {\"lab\": 2, \"spectra\": 5} (keys cmyk,\n"
    "rgb, xyz, lab, density, ncolor, spectra), which then applies to every\n"
    "value of that space. Changed sample_ids, names (SAMPLE_NAME) and\n"
    "locations (SAMPLE_LOC) are written; a space\n"
    "the reader worked out (chart.derived) is added as columns only when its\n"
    "values were changed. A chart built with Chart.from_arrays is written as a\n"
    "new CGATS.17 table: SAMPLE_ID (sample_ids, 1 ... N), SAMPLE_NAME and\n"
    "SAMPLE_LOC when any patch has a name or location, and each space that holds\n"
    "any value. The written file is\n"
    "read back before it takes its place; it appears whole or not at all, and\n"
    "an existing file keeps its identity (permissions, links), as with the\n"
    "swatchlog tool's outputs.\n\n"
    "Nothing is dropped without a word: ValueError, and nothing written, when\n"
    "a value to be written is NaN or infinite, an id, name or location holds\n"
    "blanks, tabs or quotes, changed sample ids name a patch twice (\"7\" and\n"
    "\"007\" are one), n-colour channel names are not ones the reader takes as\n"
    "channels in that order (names holding CLR or PC, such as \"6CLR_1\", or\n"
    "Argyll's device columns), the\n"
    "channels or wavelengths of a read chart were renamed, or a keyword cannot\n"
    "be written; a UserWarning when the chart is one table of a file of several\n"
    "(the others are not written); ChartError when the file cannot be written.\n";

constexpr const char* kMergeDoc =
    "Put the measurements of the chart file `measured` (L*a*b*, XYZ, spectra and\n"
    "the densities computed from the spectra) into the target file `target` and\n"
    "write the result to `output`, as 'swatchlog merge' does: the merged file\n"
    "keeps the target's sample ids, names and other text columns, and takes the\n"
    "measurement's condition and instrument keywords (MEASUREMENT_CONDITION,\n"
    "ILLUMINANT, OBSERVER ...); its L*a*b* are those read() shows.\n\n"
    "Each target patch takes the measurement of its partner in `measured`, paired\n"
    "as 'swatchlog merge' pairs them: by every identity both files carry (ids,\n"
    "names, locations, device values) checked against each other, a\n"
    "contradiction refused with a ChartError naming it; by position only when\n"
    "neither file carries any. `by` (\"auto\", \"id\", \"name\", \"row\" or its\n"
    "older name \"position\") chooses one rule. Every\n"
    "target patch needs a partner; measured patches without one are an error\n"
    "unless allow_unpaired. Where both files carry device values (CMYK, RGB or\n"
    "n-colour channels) every pair must agree within device_tolerance (percent\n"
    "or RGB levels), so that measurements of another chart are not merged.\n\n"
    "By default the data block is rebuilt from the target's device values and\n"
    "the measurements; with append_missing the target's rows are kept and the\n"
    "colour spaces it lacks are appended, and exact then works the larger of\n"
    "ORIGINAL_NUMBER_OF_SETS and NUMBER_OF_SETS rather than the smaller.\n"
    "target_table and measured_table pick a table of a file of several (1 for\n"
    "the first; default: the first with data rows); `output` holds the\n"
    "target's table alone. The notes the tool prints (the pairing rule used,\n"
    "patches left out, device values not compared) are issued as UserWarning.\n\n"
    "The output appears whole or not at all. Raises ValueError when `output` is\n"
    "one of the inputs or an option is out of range, ChartError when a file\n"
    "cannot be read or written, the pairing or the device values refuse the\n"
    "merge, or the measurements do not fit the target (code 24); its message is\n"
    "the tool's, with the arguments that remedy it (allow_unpaired=True,\n"
    "by='name', device_tolerance ...) where the tool names its options.\n";

constexpr const char* kTargetDoc =
    "Write the chart file `chart` reduced to its clean patches (one colorant\n"
    "alone) and its first white patch to `output`, with the layout keywords set\n"
    "to the new patch count, as 'swatchlog target' does. The library's writer\n"
    "stops at the first white patch, so clean patches after it would be lost:\n"
    "then nothing is written unless force, which writes the file and issues\n"
    "the loss as a UserWarning. `table` picks a table of a file of several (1\n"
    "for the first; default: the first with data rows). Raises ValueError when\n"
    "`output` is `chart` itself, ChartError when a file cannot be read or\n"
    "written, clean patches would be lost, or the chart has no clean and no\n"
    "white patch (code 1).\n";

constexpr const char* kDeltaEDoc =
    "Colour differences between L*a*b* colours, with the swatchlog tool's code.\n\n"
    "lab1 and lab2 are array-likes whose last axis holds L*, a*, b*; they are\n"
    "broadcast against each other. method is \"CIE2000\" (CIEDE2000 with\n"
    "kL = kC = kH = 1) or \"CIE1976\" (Euclidean distance). Returns an array of\n"
    "the broadcast shape without the last axis (NaN where an input is NaN), or\n"
    "a float for two single colours.\n";

constexpr const char* kWhitePointDoc =
    "The white point of a condition: the XYZ of the perfect reflector (Y = 100)\n"
    "under `illuminant` (A, B, C, D50, D55, D65, D93, E, F1 ... F12; CIE tables\n"
    "from Debian's colord-data) and `observer` (2: CIE 1931, 10: CIE 1964),\n"
    "from the same 5 nm weights as spectra_to_xyz(). Raises ValueError for an\n"
    "illuminant or observer the package has no data for.\n";

constexpr const char* kSpectraToXyzDoc =
    "CIE XYZ (Y = 100 for the perfect reflector) of reflectance spectra.\n\n"
    "`spectra` is an array-like whose last axis holds reflectance factors (1.0 =\n"
    "perfect white) at `wavelengths` (nm, any order, any step). Colour is summed\n"
    "every 5 nm over 380-780 nm with the weights of `illuminant` and `observer`\n"
    "(see white_point()); coarser data are interpolated as ASTM E308 does\n"
    "(third-order Lagrange), finer data averaged, and values beyond the measured\n"
    "range held at the nearest end. Returns the spectra's shape with a last axis\n"
    "of X, Y, Z; NaN for a spectrum with a value that is not finite. Raises\n"
    "ValueError when the wavelengths give no colour (fewer than two within\n"
    "380-780 nm, one given twice) or for an unknown illuminant or observer.\n";

constexpr const char* kXyzToLabDoc =
    "CIE 1976 L*a*b* of XYZ colours (last axis X, Y, Z) against `white` (one XYZ\n"
    "with positive components, such as white_point(\"D65\", 10)), with the CIE's\n"
    "constants 216/24389 and 24389/27. NaN in, NaN out.\n";

constexpr const char* kLabToXyzDoc =
    "XYZ of CIE 1976 L*a*b* colours (last axis L*, a*, b*) against `white`; the\n"
    "inverse of xyz_to_lab().\n";

void RequireSeparateOutput(const std::string& output, std::initializer_list<std::string> inputs) {
    for (const auto& input : inputs) {
        if (chartkit::SameFile(input, output)) {
            throw py::value_error("the output file " + chartkit::RepairUtf8(output) +
                                  " is an input file; refusing to overwrite it");
        }
    }
}

py::object Fixed(const ChartObject& chart, const char* key) {
    return chart.fixed[key];
}

// Runs a writer without the interpreter lock and issues the remarks it made
// as UserWarnings once it has finished.
template <typename Run> void WithRemarks(Run run) {
    std::vector<std::string> remarks;
    {
        py::gil_scoped_release unlocked;
        run([&remarks](const std::string& text) { remarks.push_back(text); });
    }
    const py::object warn = py::module_::import("warnings").attr("warn");
    for (const auto& text : remarks) {
        warn(redavudeva_python::TextFromBytes(text), py::handle(PyExc_UserWarning), 2);
    }
}

py::tuple Tables(const ChartObject& chart) {
    py::list tables;
    for (const auto& table : chart.tables) {
        tables.append(py::cast(table));
    }
    return py::tuple(tables);
}

} // namespace

PYBIND11_MODULE(_redavudeva, module) {
    module.doc() = kModuleDoc;
    module.attr("__version__") = REDAVUDEVA_VERSION_STRING;
    // Every chart is a set of NumPy arrays: NumPy is loaded with the module,
    // not by the first read.
    py::module_::import("numpy");
    redavudeva_python::RegisterChartError(module);

    py::class_<TableExtent> table(module, "Table",
                                  "One table of a chart file: a header, a data format and a data "
                                  "block,\nended by its END_DATA. Chart.tables lists them.");
    table.def_readonly("number", &TableExtent::number,
                       "The table's number in its file, 1 for the first (read(table=...)).");
    table.def_readonly("first_line", &TableExtent::firstLine,
                       "The table's first line in the file (counted from 1).");
    table.def_readonly("last_line", &TableExtent::lastLine,
                       "The table's last line in the file, its END_DATA line or the file's "
                       "end.");
    table.def_property_readonly(
        "data_line",
        [](const TableExtent& t) {
            return t.dataLine > 0 ? py::object(py::int_(t.dataLine)) : py::object(py::none());
        },
        "The line of its BEGIN_DATA, or None when it has no data block.");
    table.def_readonly("rows", &TableExtent::rowCount,
                       "The number of data rows in its data block.");
    table.def_property_readonly(
        "fields",
        [](const TableExtent& t) {
            py::list fields;
            for (const auto& field : t.fields) {
                fields.append(redavudeva_python::TextFromBytes(field));
            }
            return py::tuple(fields);
        },
        "The data format's field names (tuple of str), upper case, in column order.");
    table.def_property_readonly(
        "identification",
        [](const TableExtent& t) { return redavudeva_python::TextFromBytes(t.identification); },
        "The word alone on the table's first line (\"CGATS.17\", \"CTI3\", \"IT8.7/2\" ...),\n"
        "or \"\" when that line holds anything else.");
    table.def(
        "__repr__",
        [](const TableExtent& t) {
            return "<redavudeva.Table " + std::to_string(t.number) + ": lines " +
                   std::to_string(t.firstLine) + "-" + std::to_string(t.lastLine) + ", " +
                   std::to_string(t.rowCount) + (t.rowCount == 1 ? " row" : " rows") + ", " +
                   std::to_string(t.fields.size()) + " fields>";
        },
        "Number, lines, rows and field count.");

    py::class_<ChartObject> chart(module, "Chart", kChartDoc);
    chart.def_property_readonly(
        "path", [](const ChartObject& c) { return c.path; },
        "The file the chart was read from (str), or None for a chart built from arrays.");
    chart.def_property_readonly(
        "tables", Tables,
        "Every table of the file read (tuple of Table), one for a file of one table;\n"
        "empty for a chart built from arrays.");
    chart.def_property_readonly(
        "table",
        [](const ChartObject& c) {
            return c.table > 0 ? py::object(py::int_(c.table)) : py::object(py::none());
        },
        "The number of the table this chart holds (1 for the first), None for a\n"
        "chart built from arrays.");
    chart.def_property_readonly(
        "sample_numbers", [](const ChartObject& c) { return c.sampleNumbers; },
        "Sample numbers 1 ... N of the patches, in data-row order (int64 array):\n"
        "the numbers the library and the tool count patches by.");
    redavudeva_python::RegisterIdentity(chart);
    chart.def_property_readonly(
        "keywords", [](const ChartObject& c) { return c.keywords; },
        "Header keywords (dict of str to str) as the file has them, text values in\n"
        "double quotes; without the identification line, comments, KEYWORD\n"
        "declarations and PROCESSCOLOR_ID.");
    chart.def_property_readonly(
        "device", [](const ChartObject& c) { return c.device; },
        "Name of the device colour space: \"CMYK\", \"RGB\", \"n-colour\",\n"
        "\"six-colour CMYKOG\", \"CMYK+RGB\", \"HTML colour\", \"L*a*b*\" or \"none\",\n"
        "as 'swatchlog info' reports it.");
    chart.def_property_readonly(
        "cmyk", [](const ChartObject& c) { return Fixed(c, "cmyk"); },
        "CMYK tone values in percent, (patches, 4); NaN unless the file has CMYK\n"
        "fields.");
    chart.def_property_readonly(
        "rgb", [](const ChartObject& c) { return Fixed(c, "rgb"); },
        "RGB values 0-255, (patches, 3).");
    chart.def_property_readonly(
        "xyz", [](const ChartObject& c) { return Fixed(c, "xyz"); },
        "CIE XYZ with Y = 100 for the perfect white, (patches, 3).");
    chart.def_property_readonly(
        "lab", [](const ChartObject& c) { return Fixed(c, "lab"); }, "CIE L*a*b*, (patches, 3).");
    chart.def_property_readonly(
        "density", [](const ChartObject& c) { return Fixed(c, "density"); },
        "Red, green, blue and visual densities, (patches, 4): red, green and blue\n"
        "through the ISO 5-3 Status A filters, visual through the CIE photopic\n"
        "luminous efficiency V(lambda) alone.");
    chart.def_property_readonly(
        "ncolor", [](const ChartObject& c) { return c.ncolor; },
        "n-colour channel values in percent, (patches, len(ncolor_names)).");
    chart.def_property_readonly(
        "ncolor_names", [](const ChartObject& c) { return c.ncolorNames; },
        "Field names of the n-colour channels (list of str), in channel order.");
    chart.def_property_readonly(
        "wavelengths", [](const ChartObject& c) { return c.wavelengths; },
        "Wavelengths of the spectral columns in nm (float64 array, ascending).");
    chart.def_property_readonly(
        "spectra", [](const ChartObject& c) { return c.spectra; },
        "Reflectance factors (1.0 = perfect white), (patches, len(wavelengths)).");
    chart.def_property_readonly(
        "conditions", [](const ChartObject& c) { return c.conditions; },
        "What the header states and what the colour is under (dict): \"illuminant\"\n"
        "(\"D65\"), \"observer\" (\"2°\" or \"10°\"), \"measurement_condition\" (\"M0\"\n"
        "to \"M3\"), \"filter\" and \"emission\" (emitted light, such as \"DISPLAY\"),\n"
        "each None when not stated, and \"sources\", the keyword and line of each\n"
        "stated one; \"colour_condition\" (\"D65/10°\", None when colour cannot\n"
        "be derived), \"colour\" (a sentence on what xyz and lab are) and\n"
        "\"notes\" (what was left out, and why). Empty for a chart built from arrays.");
    chart.def_property_readonly(
        "derived", [](const ChartObject& c) { return c.derived; },
        "Per colour space (\"cmyk\", \"rgb\", \"xyz\", \"lab\", \"density\",\n"
        "\"ncolor\", \"spectra\"), a bool array (patches,) that is True where the\n"
        "library worked the value out because the file did not have it.");
    chart.def("__len__", &ChartObject::Size, "The number of patches.");
    chart.def(
        "__repr__",
        [](const ChartObject& c) {
            std::string text =
                "<redavudeva.Chart " + std::to_string(c.Size()) + " patches, device " + c.device;
            if (!c.path.is_none()) {
                text += ", from " + std::string(py::repr(c.path));
            }
            if (c.tables.size() > 1) {
                text +=
                    ", table " + std::to_string(c.table) + " of " + std::to_string(c.tables.size());
            }
            return text + ">";
        },
        "A short description: patch count, device space, file and table.");
    chart.def_static("from_arrays", &redavudeva_python::ChartFromArrays, kFromArraysDoc,
                     py::kw_only(), "sample_ids"_a = py::none(), "names"_a = py::none(),
                     "locations"_a = py::none(), "cmyk"_a = py::none(), "rgb"_a = py::none(),
                     "xyz"_a = py::none(), "lab"_a = py::none(), "ncolor"_a = py::none(),
                     "ncolor_names"_a = py::none(), "spectra"_a = py::none(),
                     "wavelengths"_a = py::none(), "keywords"_a = py::none());
    chart.def(
        "write",
        [](const ChartObject& c, const py::object& path, const py::object& precision) {
            redavudeva_python::WriteChart(c, redavudeva_python::PathArgument(path), precision);
        },
        kWriteDoc, "path"_a, py::kw_only(), "precision"_a = py::none());
    redavudeva_python::RegisterChartState(chart, module);
    redavudeva_python::RegisterPressControl(chart, module);

    module.def(
        "read",
        [](const py::object& path, const py::object& table, const py::object& illuminant,
           const py::object& observer, std::uint64_t maxInput) {
            const int number = TableArgument(table, "table");
            const chartkit::ColourChoice choice =
                redavudeva_python::ChoiceArgument(illuminant, observer);
            if (maxInput == 0) {
                throw py::value_error("max_input is a size in bytes from 1");
            }
            if (py::hasattr(path, "read")) { // a file object, read to one byte past the limit
                const py::object text = path.attr("read")(maxInput + 1);
                if (static_cast<std::uint64_t>(py::len(text)) > maxInput) {
                    throw chartkit::TableReadError(
                        chartkit::TooLargeText(py::str(py::repr(path)), maxInput), 3,
                        py::str(py::repr(path)), 0, 0);
                }
                return py::module_::import("redavudeva._redavudeva")
                    .attr("read_text")(text, table, "illuminant"_a = illuminant,
                                       "observer"_a = observer)
                    .cast<ChartObject>();
            }
            return redavudeva_python::ReadChart(redavudeva_python::PathArgument(path), number,
                                                choice, maxInput);
        },
        kReadDoc, "path"_a, "table"_a = py::none(), py::kw_only(), "illuminant"_a = py::none(),
        "observer"_a = py::none(), "max_input"_a = chartkit::kDefaultInputLimit);
    module.def(
        "merge",
        [](const py::object& target, const py::object& measured, const py::object& output,
           bool appendMissing, bool exact, const std::string& by, bool allowUnpaired,
           double deviceTolerance, const py::object& targetTable, const py::object& measuredTable) {
            chartkit::MergeOptions options;
            if (exact && !appendMissing) {
                throw py::value_error("exact goes with append_missing");
            }
            if (!(deviceTolerance >= 0.0 && deviceTolerance <= 1e6)) {
                throw py::value_error("device_tolerance is a number from 0, not " +
                                      std::string(py::str(py::float_(deviceTolerance))));
            }
            options.appendMissing = appendMissing;
            options.exact = exact;
            options.by = PairByArgument(by, false);
            options.allowUnpaired = allowUnpaired;
            options.deviceTolerance = deviceTolerance;
            options.targetTable = TableArgument(targetTable, "target_table");
            options.measuredTable = TableArgument(measuredTable, "measured_table");
            const std::string targetPath = redavudeva_python::PathArgument(target);
            const std::string measuredPath = redavudeva_python::PathArgument(measured);
            const std::string outputPath = redavudeva_python::PathArgument(output);
            RequireSeparateOutput(outputPath, {targetPath, measuredPath});
            WithRemarks([&](const chartkit::Remark& note) {
                chartkit::MergeMeasurements(targetPath, measuredPath, outputPath, options, note);
            });
        },
        kMergeDoc, "target"_a, "measured"_a, "output"_a, py::kw_only(), "append_missing"_a = false,
        "exact"_a = false, "by"_a = "auto", "allow_unpaired"_a = false, "device_tolerance"_a = 1.0,
        "target_table"_a = py::none(), "measured_table"_a = py::none());
    module.def(
        "write_target",
        [](const py::object& chartPath, const py::object& output, const py::object& table,
           bool /*force*/) {
            const int number = TableArgument(table, "table");
            const std::string input = redavudeva_python::PathArgument(chartPath);
            const std::string outputPath = redavudeva_python::PathArgument(output);
            RequireSeparateOutput(outputPath, {input});
            WithRemarks([&](const chartkit::Remark& warning) {
                chartkit::WriteCleanTarget(input, outputPath, number, warning);
            });
        },
        kTargetDoc, "chart"_a, "output"_a, py::kw_only(), "table"_a = py::none(),
        "force"_a = false);
    module.def("delta_e", &redavudeva_python::DeltaE, kDeltaEDoc, "lab1"_a, "lab2"_a,
               "method"_a = "CIE2000");
    module.def("white_point", &redavudeva_python::WhitePointArray, kWhitePointDoc,
               "illuminant"_a = "D50", "observer"_a = 2);
    module.def("spectra_to_xyz", &redavudeva_python::SpectraToXyz, kSpectraToXyzDoc, "spectra"_a,
               "wavelengths"_a, "illuminant"_a = "D50", "observer"_a = 2);
    module.def("xyz_to_lab", &redavudeva_python::XyzToLabArray, kXyzToLabDoc, "xyz"_a, "white"_a);
    module.def("lab_to_xyz", &redavudeva_python::LabToXyzArray, kLabToXyzDoc, "lab"_a, "white"_a);
    redavudeva_python::RegisterCompare(module);
}
