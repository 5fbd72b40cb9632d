// The Python Chart: a chart's patches as NumPy arrays, one row per patch in
// sample-number order, NaN where a patch lacks a value.
#pragma once

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "chartkit/conditions/colour_condition.h"
#include "chartkit/tables/chart_tables.h"
#include "float_array.h"
#include "chartkit/writing/table_file.h"

namespace redavudeva_python {

namespace py = pybind11;

/// One colour space with a fixed number of channels.
struct FixedSpace {
    const char* key; ///< attribute and keyword-argument name
    std::size_t channels;
};
/// The spaces of fixed width, in attribute order.
constexpr std::array<FixedSpace, 5> kFixedSpaces{
    {{"cmyk", 4}, {"rgb", 3}, {"xyz", 3}, {"lab", 3}, {"density", 4}}};

struct ChartObject {
    py::object path = py::none(); ///< the file read, None for a chart built from arrays
    std::vector<chartkit::TableExtent>
        tables;    ///< every table of the file read; none for a built chart
    int table = 0; ///< the number of the table read, 0 for a built chart
    py::array_t<std::int64_t> sampleNumbers;
    py::array sampleIds; ///< object array of str
    py::list names;      ///< SAMPLE_NAME
    py::list locations;  ///< SAMPLE_LOC
    py::dict keywords;
    std::string device = "none";
    py::dict fixed; ///< "cmyk", "rgb", "xyz", "lab", "density" -> (patches, channels)
    FloatArray ncolor;
    py::list ncolorNames;
    FloatArray wavelengths;
    FloatArray spectra;
    py::dict derived;    ///< space name -> bool array (patches,)
    py::dict conditions; ///< what the header states and what the colour is under
    /// The text of the table read, which write() starts from; null for a built chart.
    std::shared_ptr<const std::string> source;
    /// Copies of the arrays, lists and keywords as read, by attribute name, so
    /// that write() tells what the caller changed; empty for a built chart.
    py::dict asRead;
    /// What the file's spectral cells are divided by to give factors (100 for percent).
    double spectralScale = 1.0;
    /// The encoding of the chart's text (TextConversion): "utf-8", "latin-1" ...
    std::string encoding = "utf-8";
    /// The value of full intensity of the file's RGB (1, 100 or 255); None
    /// when the file supplies no RGB, and for a built chart.
    py::object rgbScale = py::none();
    /// The white point (X, Y, Z) of the condition xyz and lab are under, as
    /// the layer gives it; None where colour has no condition, and for a
    /// built chart.
    py::object white = py::none();
    /// The file's spectral fields as it spells them (SPEC_380 ...), in the
    /// order of `wavelengths`; empty for a built chart, whose spectra are
    /// written as SPECTRAL_NM_ fields.
    std::vector<std::string> spectralFields;

    std::size_t Size() const { return static_cast<std::size_t>(sampleNumbers.size()); }
    FloatArray Fixed(const char* key) const { return fixed[key].cast<FloatArray>(); }
};

/// An array of `rows` x `columns` NaN.
FloatArray NanArray(std::size_t rows, std::size_t columns);

/// How a chart is read: its table (1-based; 0: the first with data rows, as
/// the tool does), the condition of its XYZ and L*a*b* (the header's, or
/// `choice`), and the encoding of its text (empty: UTF-8, else Latin-1 with a
/// warning).
struct ReadRequest {
    int table = 0;
    chartkit::ColourChoice choice;
    std::string encoding;
};

/// Reads the chart file at `utf8Path`; a file larger than `sizeLimit` bytes
/// is refused before it is read. chartkit's TableReadError when it cannot be
/// read, UnicodeDecodeError when its text is not of the encoding asked for.
ChartObject ReadChart(const std::string& utf8Path, const ReadRequest& request,
                      std::uint64_t sizeLimit);

/// The same for chart text held in memory (`name` names it in messages).
ChartObject ReadChartText(const std::string& text, const std::string& name,
                          const ReadRequest& request);

/// Keeps copies of what write() compares against: the arrays, ids, names,
/// channel names and keywords as they are now.
void KeepAsRead(ChartObject& chart);
/// The table read, cut into header lines, fields and cells (parsed from the
/// source text each time); an empty table for a built chart.
chartkit::TableFile SourceTable(const ChartObject& chart);

/// Sample numbers 1 ... `count` (int64) and the same as text, the sample ids
/// of a chart whose file gives none.
py::array_t<std::int64_t> SampleNumbers(std::size_t count);
py::array NumbersAsIds(std::size_t count);
/// The texts (bytes in `encoding`) as a NumPy object array of str, each
/// holding its own text: never a fixed width set by the longest.
py::array TextArray(const std::vector<std::string>& texts, const std::string& encoding);

/// The chart as the text write() writes: the table read with what was
/// changed put back, or a new table for a built chart. ValueError when it
/// holds what a chart file cannot carry; with `remarks`, the sentences
/// write() issues as warnings (stale colour columns) are added there.
std::string ChartText(const ChartObject& chart, const py::object& precision = py::none(),
                      std::vector<std::string>* remarks = nullptr);

/// A chart from arrays and lists (None for what is not given); ValueError or
/// TypeError when they do not fit together.
ChartObject ChartFromArrays(py::object sampleIds, py::object names, py::object locations,
                            py::object cmyk, py::object rgb, py::object xyz, py::object lab,
                            py::object ncolor, py::object ncolorNames, py::object spectra,
                            py::object wavelengths, py::object keywords);

/// ValueError unless every array and list has one row per patch and the
/// widths agree with the channel names and wavelengths.
void CheckShapes(const ChartObject& chart);

/// Writes the chart as a new chart file through the library's new-file writer;
/// ValueError when it holds something that file cannot carry, chartkit's
/// ChartError when the file cannot be written.
/// `precision`: None, decimals for every space (int) or per space (dict of
/// "cmyk", "rgb", "xyz", "lab", "density", "ncolor", "spectra" to int).
void WriteChart(const ChartObject& chart, const std::string& utf8Path,
                const py::object& precision = py::none());

/// Pickling, chart.fields and chart.column() on `chart`'s class.
void RegisterChartState(py::class_<ChartObject>& chart);

} // namespace redavudeva_python
