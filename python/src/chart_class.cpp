// The Chart class: a chart's patches as NumPy arrays, what is known about it
// (its file, tables, keywords, device, conditions, encoding), and making and
// writing charts.
#include <string>

#include "chart_identity.h"
#include "module_parts.h"
#include "press_control.h"
#include "text_conversion.h"

namespace redavudeva_python {
namespace {

using namespace pybind11::literals;

// Class docstring. The getters below hand back the stored objects themselves, which is what lets
// the arrays be changed in place before write(), as the docstring says.
constexpr const char* kChartDoc =
    "One chart: its patches in sample-number order and its header keywords.\n\n"
    "Colour spaces are float64 arrays of shape (patches, channels) with NaN\n"
    "where a patch lacks the value: cmyk (percent), rgb (on the file's own\n"
    "scale, rgb_scale), xyz (Y = 100 for the perfect white), lab, density (red,\n"
    "green, blue through the ISO 5-3 Status A filters, visual through the CIE\n"
    "photopic luminous efficiency V(lambda) alone), ncolor (percent, one column\n"
    "per entry of ncolor_names) and spectra (reflectance factors, one column per\n"
    "entry of wavelengths). The arrays may be changed in place before write().\n"
    "to_pandas() gives the chart as a DataFrame, from_pandas() makes one of a\n"
    "DataFrame; every function that takes a chart file also takes a Chart.\n";

// The three RGB scales listed here are the ones rgb_scale can report.
constexpr const char* kRgbDoc =
    "RGB values as the file writes them, (patches, 3), on the file's own scale\n"
    "(rgb_scale): 0-255 in most files, 0-100 in Argyll's CTI files (.ti1, .ti2,\n"
    ".ti3), 0-1 in calibration files. NaN unless the file has RGB fields or the\n"
    "library worked RGB out (derived).";

// When this is None, RGB the library worked out is on 0-255, so callers have to fall back to that
// scale.
constexpr const char* kRgbScaleDoc =
    "The value of full intensity of the file's RGB as the chart layer tells it: 255;\n"
    "100 for an Argyll CTI file whose values all stay within 100; 1 when no value\n"
    "exceeds 1 (calibration files). None when the file supplies no RGB (RGB the\n"
    "library worked out is 0-255), and for a chart built from arrays.";

// The encoding fixes both how texts were decoded on reading and which bytes write() can produce
// again.
constexpr const char* kEncodingDoc =
    "The encoding of the chart's text (ids, names, keywords, fields, text cells):\n"
    "\"utf-8\"; \"latin-1\" for a file that is no UTF-8, read so with a\n"
    "UserWarning (each byte one character, so that every byte comes back); or the\n"
    "one read(encoding=...) named. write() writes the texts back in it, and\n"
    "refuses (ValueError) a text it has no bytes for.";

// from_arrays docstring. Every argument is keyword-only with a None default, as registered in
// RegisterChartClass, so from_arrays() with no arguments passes the binding.
constexpr const char* kFromArraysDoc =
    "Build a chart from arrays; every argument is optional, and all given\n"
    "arrays and names must have one row per patch.\n\n"
    "sample_ids: ids of any length (str, or whole numbers; default 1 ... n),\n"
    "written as SAMPLE_ID; names: sample names (SAMPLE_NAME); locations: where\n"
    "each patch stands on the sheet (SAMPLE_LOC, \"A1\" ...);\n"
    "cmyk (n, 4), rgb (n, 3; 0-255), xyz (n, 3), lab (n, 3):\n"
    "array-likes of numbers; ncolor (n, k) with ncolor_names (k names,\n"
    "default \"kCLR_1\" ..., padded to \"12CLR_01\" from ten on; or Argyll's\n"
    "device columns such as \"CMYKOG_C\" ... \"CMYKOG_G\"); spectra (n, w) with\n"
    "wavelengths (w whole nanometres); keywords: a mapping of keyword names to\n"
    "values, each a str (put in double quotes unless it is a number or quoted\n"
    "already), an int or a float. The arrays are copied; the chart's text is\n"
    "UTF-8. Nothing is derived: read the written file back for that. Raises\n"
    "ValueError when the shapes disagree or a keyword cannot be written,\n"
    "TypeError for values of the wrong kind (a keyword value that is None, a\n"
    "bool or anything but str, int and float included).\n";

// write() docstring. Its promises about precision and paths apply to what WriteChart receives,
// since the binding only converts the path and passes precision on unchanged.
constexpr const char* kWriteDoc =
    "Write the chart as a chart file at `path`.\n\n"
    "A chart read from a file is written as that table with what was changed\n"
    "put back: its identification, header lines (keywords changed, added or\n"
    "taken out in chart.keywords follow the dict; comments and other lines\n"
    "stay), sample ids, names, every column the arrays do not stand for\n"
    "(SAMPLE_LOC, STDEV_* ...) and every value left as read keep the file's\n"
    "own text, texts in the chart's encoding. A changed value is written with\n"
    "the shortest decimals that give it back exactly (0.0123 stays 0.0123), or\n"
    "with `precision` decimals: an int for every space or a dict such as\n"
    "{\"lab\": 2, \"spectra\": 5} (keys cmyk, rgb, xyz, lab, density, ncolor,\n"
    "spectra), which then applies to every value of that space. Changed\n"
    "sample_ids, names (SAMPLE_NAME) and locations (SAMPLE_LOC) are written; a\n"
    "space the reader worked out (chart.derived) is added as columns only when\n"
    "its values were changed. Keyword values must be str, int or float\n"
    "(TypeError otherwise). Where spectra were changed, the file's own XYZ and\n"
    "L*a*b* of those patches would no longer be their colour: they are derived\n"
    "again from the new spectra under the condition the header states (as\n"
    "reading derives them), or their columns are left out where that condition\n"
    "gives no colour; density columns are left out (their status is not\n"
    "stated); a UserWarning says which. Values changed by the caller stay as\n"
    "given. A chart built with Chart.from_arrays is written as a new CGATS.17\n"
    "table: SAMPLE_ID (sample_ids, 1 ... N), SAMPLE_NAME and SAMPLE_LOC when any\n"
    "patch has a name or location, and each space that holds any value. The\n"
    "written file is read back before it takes its place; it appears whole or\n"
    "not at all, and an existing file keeps its identity (permissions, links),\n"
    "as with the swatchlog tool's outputs.\n\n"
    "Nothing is dropped without a word: ValueError, and nothing written, when\n"
    "a value to be written is NaN or infinite, an id, name or location holds\n"
    "blanks, tabs or quotes, changed sample ids name a patch twice (\"7\" and\n"
    "\"007\" are one), n-colour channel names are not ones the reader takes as\n"
    "channels in that order (names holding CLR or PC, such as \"6CLR_1\", or\n"
    "Argyll's device columns), the channels or wavelengths of a read chart\n"
    "were renamed, a keyword cannot be written, or a text has no bytes in the\n"
    "chart's encoding; a UserWarning when the chart is one table of a file of\n"
    "several (the others are not written); ChartError when the file cannot be\n"
    "written.\n";

// Looks up one fixed-width colour space by key in chart.fixed. The getters for cmyk, rgb, xyz, lab
// and density go through it, whereas ncolor and spectra, whose column counts depend on
// ncolor_names and wavelengths, are read from their own members.
py::object Fixed(const ChartObject& chart, const char* key) {
    return chart.fixed[key];
}

// Builds a fresh tuple on every access, casting each table with py::cast, so Python gets an
// immutable sequence. A chart without tables gives ().
py::tuple Tables(const ChartObject& chart) {
    py::list tables;
    for (const auto& table : chart.tables) {
        tables.append(py::cast(table));
    }
    return py::tuple(tables);
}

// Builds the repr from the patch count, device, optional path and optional table position; for
// example: <redavudeva.Chart 24 patches, device CMYK, from 'a.txt', table 2 of 3>.
std::string Describe(const ChartObject& c) {
    std::string text =
        "<redavudeva.Chart " + std::to_string(c.Size()) + " patches, device " + c.device;
    // path is None for charts built from arrays, a DataFrame or text, so those reprs name no file.
    // py::repr adds Python's quoting.
    if (!c.path.is_none()) {
        text += ", from " + std::string(py::repr(c.path));
    }
    // The table position appears only when the file held more than one table, so single-table
    // files and built charts leave it out.
    if (c.tables.size() > 1) {
        text += ", table " + std::to_string(c.table) + " of " + std::to_string(c.tables.size());
    }
    return text + ">";
}

// Adds the colour-space properties. Read-only refers only to the attribute binding; the arrays
// they return can still be changed in place.
void RegisterSpaces(py::class_<ChartObject>& chart) {
    chart.def_property_readonly(
        "cmyk", [](const ChartObject& c) { return Fixed(c, "cmyk"); },
        "CMYK tone values in percent, (patches, 4); NaN unless the file has CMYK\n"
        "fields.");
    chart.def_property_readonly(
        "rgb", [](const ChartObject& c) { return Fixed(c, "rgb"); }, kRgbDoc);
    // rgb_scale is passed through as stored, so the None cases described in kRgbScaleDoc come from
    // ChartObject itself.
    chart.def_property_readonly(
        "rgb_scale", [](const ChartObject& c) { return c.rgbScale; }, kRgbScaleDoc);
    chart.def_property_readonly(
        "xyz", [](const ChartObject& c) { return Fixed(c, "xyz"); },
        "CIE XYZ with Y = 100 for the perfect white, (patches, 3), under\n"
        "conditions[\"colour_condition\"].");
    chart.def_property_readonly(
        "lab", [](const ChartObject& c) { return Fixed(c, "lab"); },
        "CIE L*a*b*, (patches, 3), under conditions[\"colour_condition\"].");
    chart.def_property_readonly(
        "density", [](const ChartObject& c) { return Fixed(c, "density"); },
        "Red, green, blue and visual densities, (patches, 4): red, green and blue\n"
        "through the ISO 5-3 Status A filters, visual through the CIE photopic\n"
        "luminous efficiency V(lambda) alone.");
    // ncolor, ncolor_names, wavelengths and spectra come straight from their members; their column
    // counts agree with one another, as the docstrings state.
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
        "Reflectance factors (1.0 = perfect white), (patches, len(wavelengths)),\n"
        "whatever scale the file writes them on.");
}

// Adds the properties that describe where the chart came from and what its header states, as
// opposed to its colour values.
void RegisterFacts(py::class_<ChartObject>& chart) {
    chart.def_property_readonly(
        "path", [](const ChartObject& c) { return c.path; },
        "The file the chart was read from (str), or None for a chart built from\n"
        "arrays, a DataFrame or text.");
    // Tables rebuilds the tuple on every call, so two accesses give equal but separate tuples.
    chart.def_property_readonly(
        "tables", Tables,
        "Every table of the file read (tuple of Table), one for a file of one table;\n"
        "empty for a chart built from arrays.");
    chart.def_property_readonly(
        "table",
        [](const ChartObject& c) {
            // A table number of 0 or less stands for a chart without a table and becomes None;
            // otherwise the 1-based number is answered as an int.
            return c.table > 0 ? py::object(py::int_(c.table)) : py::object(py::none());
        },
        "The number of the table this chart holds (1 for the first), None for a\n"
        "chart built from arrays.");
    // sample_numbers are the 1-based numbers that compare()'s reference_sample and measured_sample
    // refer to.
    chart.def_property_readonly(
        "sample_numbers", [](const ChartObject& c) { return c.sampleNumbers; },
        "Sample numbers 1 ... N of the patches, in data-row order (int64 array):\n"
        "the numbers the library and the tool count patches by.");
    chart.def_property_readonly(
        "keywords", [](const ChartObject& c) { return c.keywords; },
        "Header keywords (dict of str to str) as the file has them, in its order, text values in\n"
        "double quotes; without the identification line, comments, KEYWORD\n"
        "declarations and PROCESSCOLOR_ID. Changeable; write() takes str, int and\n"
        "float values.");
    chart.def_property_readonly(
        "device", [](const ChartObject& c) { return c.device; },
        "Name of the device colour space: \"CMYK\", \"RGB\", \"n-colour\",\n"
        "\"six-colour CMYKOG\", \"CMYK+RGB\", \"HTML colour\", \"L*a*b*\", Argyll's\n"
        "representation (\"CMYKOG\", \"grey\") or \"none\", as 'swatchlog info' reports it.");
    chart.def_property_readonly(
        "encoding", [](const ChartObject& c) { return c.encoding; }, kEncodingDoc);
    chart.def_property_readonly(
        "conditions", [](const ChartObject& c) { return c.conditions; },
        "What the header states and what the colour is under (dict): \"illuminant\"\n"
        "(\"D65\"), \"observer\" (\"2°\" or \"10°\"), \"measurement_condition\" (\"M0\"\n"
        "to \"M3\"), \"filter\" and \"emission\" (emitted light, such as \"DISPLAY\"),\n"
        "each None when not stated, and \"sources\", the keyword and line of each\n"
        "stated one; \"colour_condition\" (\"D65/10°\", None when colour cannot\n"
        "be derived), \"colour\" (a sentence on what xyz and lab are) and\n"
        "\"notes\" (what was left out, and why; read() also warns where colour\n"
        "cannot be derived). Empty for a chart built from arrays.");
    chart.def_property_readonly(
        "derived", [](const ChartObject& c) { return c.derived; },
        "Per colour space (\"cmyk\", \"rgb\", \"xyz\", \"lab\", \"density\",\n"
        "\"ncolor\", \"spectra\"), a bool array (patches,) that is True where the\n"
        "library worked the value out because the file did not have it.");
}

} // namespace

// Creates the Chart class and attaches its parts in a fixed order: facts, identity, colour spaces,
// len and repr, from_arrays, write, then chart state and press control. It returns the class
// object to the caller.
py::class_<ChartObject> RegisterChartClass(py::module_& module) {
    py::class_<ChartObject> chart(module, "Chart", kChartDoc);
    RegisterFacts(chart);
    RegisterIdentity(chart);
    RegisterSpaces(chart);
    // len() is the same patch count Size gives Describe, so it always agrees with the repr.
    chart.def("__len__", &ChartObject::Size, "The number of patches.");
    chart.def("__repr__", &Describe,
              "A short description: patch count, device space, file and table.");
    // A static method, so it is called on the class as Chart.from_arrays(...). Everything after
    // the keyword-only marker must be passed by name.
    chart.def_static("from_arrays", &ChartFromArrays, kFromArraysDoc, py::kw_only(),
                     "sample_ids"_a = py::none(), "names"_a = py::none(),
                     "locations"_a = py::none(), "cmyk"_a = py::none(), "rgb"_a = py::none(),
                     "xyz"_a = py::none(), "lab"_a = py::none(), "ncolor"_a = py::none(),
                     "ncolor_names"_a = py::none(), "spectra"_a = py::none(),
                     "wavelengths"_a = py::none(), "keywords"_a = py::none());
    // The path goes through PathArgument before WriteChart sees it. precision is passed on as the
    // raw Python object (None, an int or a dict) for WriteChart to interpret.
    chart.def(
        "write",
        [](const ChartObject& c, const py::object& path, const py::object& precision) {
            WriteChart(c, PathArgument(path), precision);
        },
        kWriteDoc, "path"_a, py::kw_only(), "precision"_a = py::none());
    RegisterChartState(chart);
    // Press control is the only part here that also gets the module, besides the class.
    RegisterPressControl(chart, module);
    return chart;
}

} // namespace redavudeva_python
