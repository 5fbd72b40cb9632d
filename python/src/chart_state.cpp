// What a chart keeps beside its arrays: the table it was read from, with its
// fields and cells (chart.fields, chart.column()), and the copies write()
// compares against; pickling of the whole; reading chart text from memory.
#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "chart_identity.h"
#include "chart_object.h"
#include "source_cells.h"
#include "text_conversion.h"

#include "chartkit/colorimetry/condition.h"
#include "chartkit/colorimetry/summation_weights.h"
#include "chartkit/tables/chart_lines.h"
#include "chartkit/tables/table_cells.h"
#include "chartkit/tables/table_text.h"

namespace redavudeva_python {
namespace {

using namespace pybind11::literals;

// Version 2 adds the locations and holds sample ids as an object array;
// version 3 the encoding, the RGB scale, the file's spectral fields and the
// white of the colour's condition.
constexpr int kStateVersion = 3;

const char* const kFieldsDoc =
    "Every field of the table read (tuple of str), in file order and as the file\n"
    "spells them, also those no colour space stands for (SAMPLE_LOC, STDEV_*,\n"
    "an instrument's own fields); empty for a chart built from arrays.";

const char* const kColumnDoc =
    "column(name) -> numpy array\n\n"
    "The cells of field `name` in sample order, as the file has them: a float64\n"
    "array when every cell is a number, else an object array of the cells' text\n"
    "(str) without enclosing double quotes. A field spelled exactly so comes\n"
    "first (Argyll's CMYKcm_c is not CMYKcm_C); otherwise upper and lower case\n"
    "are one. KeyError\n"
    "when the table has no such field (Chart.fields lists them).";

// The cells of one field as an array: numbers when every cell is one.
py::array ColumnArray(const std::vector<chartkit::TableCell>& column, const std::string& encoding) {
    const bool numbers = std::all_of(column.begin(), column.end(),
                                     [](const chartkit::TableCell& cell) { return cell.number; });
    if (numbers) {
        FloatArray values(static_cast<py::ssize_t>(column.size()));
        for (std::size_t i = 0; i < column.size(); ++i) {
            values.mutable_at(static_cast<py::ssize_t>(i)) = *column[i].number;
        }
        return values;
    }
    std::vector<std::string> texts;
    texts.reserve(column.size());
    for (const auto& cell : column) {
        texts.push_back(cell.text);
    }
    return TextArray(texts, encoding);
}

py::array Column(const ChartObject& chart, const py::object& name) {
    const SourceCells source(chart);
    const auto field = source.Cells().FieldIndex(EncodeText(name, chart.encoding, "a field name"));
    if (!field) {
        throw py::key_error("the table has no field " + std::string(py::repr(name)));
    }
    return FieldColumns(chart, source.Cells(), {*field})[0].cast<py::array>();
}

py::tuple TableState(const chartkit::TableExtent& t) {
    py::list fields;
    for (const auto& field : t.fields) {
        fields.append(py::bytes(field));
    }
    return py::make_tuple(t.number, t.firstLine, t.lastLine, t.dataLine, t.rowCount,
                          py::bytes(t.identification), t.identificationLine, fields);
}

chartkit::TableExtent TableFromState(const py::tuple& s) {
    chartkit::TableExtent t;
    t.number = s[0].cast<int>();
    t.firstLine = s[1].cast<int>();
    t.lastLine = s[2].cast<int>();
    t.dataLine = s[3].cast<int>();
    t.rowCount = s[4].cast<int>();
    t.identification = s[5].cast<std::string>();
    t.identificationLine = s[6].cast<int>();
    for (const auto field : s[7].cast<py::list>()) {
        t.fields.push_back(field.cast<std::string>());
    }
    return t;
}

py::tuple State(const ChartObject& c) {
    py::list tables;
    for (const auto& table : c.tables) {
        tables.append(TableState(table));
    }
    py::list spectralFields;
    for (const std::string& field : c.spectralFields) {
        spectralFields.append(py::bytes(field));
    }
    return py::make_tuple(
        kStateVersion, c.path, tables, c.table, c.sampleNumbers, c.sampleIds, c.names, c.keywords,
        c.device, c.fixed, c.ncolor, c.ncolorNames, c.wavelengths, c.spectra, c.derived,
        c.conditions, c.source ? py::object(py::bytes(*c.source)) : py::object(py::none()),
        c.asRead, c.spectralScale, c.locations, c.encoding, c.rgbScale, spectralFields, c.white);
}

// What a state of an earlier version lacks: locations (version 1); the
// encoding (UTF-8, its texts holding their other bytes as lone surrogates,
// which write() gives back as those bytes), the RGB scale (unknown), the file's
// spectral fields (written under the reader's names) and the white of the
// colour's condition, which the condition's name ("D65/10°") gives.
void CompleteOldState(int version, ChartObject& c) {
    if (version < 2) {
        for (std::size_t i = 0; i < c.Size(); ++i) {
            c.locations.append(py::str(""));
        }
        c.asRead["locations"] = c.locations.attr("copy")();
        if (c.asRead.contains("sample_ids")) {
            c.asRead["sample_ids"] = ObjectArray(py::list(c.asRead["sample_ids"]));
        }
    }
    if (version < 3 && c.conditions.contains("colour_condition") &&
        !c.conditions["colour_condition"].is_none()) {
        const std::string name = c.conditions["colour_condition"].cast<std::string>();
        const auto condition = chartkit::MakeCondition(name.substr(0, name.find('/')),
                                                       name.substr(name.find('/') + 1));
        if (condition) {
            const chartkit::Xyz white = *chartkit::WhitePoint(*condition);
            c.white = py::make_tuple(white.x, white.y, white.z);
        }
    }
}

// An array of a pickled state as an array of its own in aligned memory: a
// pickle may hand arrays back on buffers of any alignment (protocol 5 sends
// them out of band, as Dask does), and the module reads them through typed
// pointers. (FloatArray members need not: their type copies such an array.)
py::object Aligned(const py::handle& array) {
    return py::module_::import("numpy").attr("require")(array, py::none(), "CA");
}

// The same for every array among a dict's values; other values stay as they are.
py::dict AlignedArrays(const py::dict& values) {
    py::dict aligned;
    for (const auto& [key, value] : values) {
        aligned[key] = py::isinstance<py::array>(value) ? Aligned(value)
                                                        : py::reinterpret_borrow<py::object>(value);
    }
    return aligned;
}

ChartObject FromState(const py::tuple& s) {
    const int version = s.size() > 0 ? s[0].cast<int>() : 0;
    const std::size_t sizes[] = {0, 19, 20, 24};
    if (version < 1 || version > kStateVersion || s.size() != sizes[version]) {
        throw py::value_error("not the state of a Chart of this version of redavudeva");
    }
    ChartObject c;
    c.path = s[1];
    for (const auto table : s[2].cast<py::list>()) {
        c.tables.push_back(TableFromState(table.cast<py::tuple>()));
    }
    c.table = s[3].cast<int>();
    c.sampleNumbers = Aligned(s[4]).cast<py::array_t<std::int64_t>>();
    c.sampleIds = ObjectArray(py::list(s[5]));
    c.names = s[6].cast<py::list>();
    c.keywords = s[7].cast<py::dict>();
    c.device = s[8].cast<std::string>();
    c.fixed = AlignedArrays(s[9].cast<py::dict>());
    c.ncolor = s[10].cast<FloatArray>(); // FloatArray copies an unaligned array
    c.ncolorNames = s[11].cast<py::list>();
    c.wavelengths = s[12].cast<FloatArray>();
    c.spectra = s[13].cast<FloatArray>();
    c.derived = AlignedArrays(s[14].cast<py::dict>());
    c.conditions = s[15].cast<py::dict>();
    if (!s[16].is_none()) {
        c.source = std::make_shared<const std::string>(s[16].cast<std::string>());
    }
    c.asRead = AlignedArrays(s[17].cast<py::dict>());
    c.spectralScale = s[18].cast<double>();
    if (version >= 2) {
        c.locations = s[19].cast<py::list>();
    }
    if (version >= 3) {
        c.encoding = s[20].cast<std::string>();
        c.rgbScale = s[21];
        for (const auto field : s[22].cast<py::list>()) {
            c.spectralFields.push_back(field.cast<std::string>());
        }
        c.white = s[23];
    }
    CompleteOldState(version, c);
    CheckShapes(c);
    return c;
}

} // namespace

py::list FieldColumns(const ChartObject& chart, const chartkit::TableCells& cells,
                      const std::vector<std::size_t>& fields) {
    std::vector<std::vector<chartkit::TableCell>> columns(fields.size());
    for (auto& column : columns) {
        column.reserve(cells.RowCount());
    }
    std::vector<chartkit::LineToken> values;
    for (std::size_t row = 0; row < cells.RowCount(); ++row) {
        cells.RowValues(row, values);
        for (std::size_t k = 0; k < fields.size(); ++k) {
            columns[k].push_back(cells.Cell(row, values, fields[k]));
        }
    }
    py::list arrays;
    for (const auto& column : columns) {
        arrays.append(ColumnArray(column, chart.encoding));
    }
    return arrays;
}

void KeepAsRead(ChartObject& chart) {
    // Arrays are copied; lists and dicts only one level down, since the texts
    // they hold cannot change.
    const auto array = [](const py::array& values) { return values.attr("copy")(); };
    py::dict copies;
    for (const FixedSpace& space : kFixedSpaces) {
        copies[space.key] = array(chart.fixed[space.key].cast<py::array>());
    }
    copies["ncolor"] = array(chart.ncolor);
    copies["ncolor_names"] = chart.ncolorNames.attr("copy")();
    copies["wavelengths"] = array(chart.wavelengths);
    copies["spectra"] = array(chart.spectra);
    copies["sample_ids"] = array(chart.sampleIds);
    copies["names"] = chart.names.attr("copy")();
    copies["locations"] = chart.locations.attr("copy")();
    copies["keywords"] = chart.keywords.attr("copy")();
    chart.asRead = copies;
}

chartkit::TableFile SourceTable(const ChartObject& chart) {
    if (!chart.source) {
        chartkit::TableFile table;
        return table;
    }
    return chartkit::TableFileFromText(*chart.source);
}

void RegisterChartState(py::class_<ChartObject>& chart) {
    chart.def(py::pickle(&State, &FromState));
    chart.def_property_readonly(
        "fields",
        [](const ChartObject& c) {
            py::list fields;
            const SourceCells source(c);
            for (const auto& field : source.Cells().Fields()) {
                fields.append(DecodeText(field.name, c.encoding));
            }
            return py::tuple(fields);
        },
        kFieldsDoc);
    chart.def("column", &Column, kColumnDoc, "name"_a);
}

} // namespace redavudeva_python
