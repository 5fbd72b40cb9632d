// One table of a chart file, read through chartkit's tables (as the tool reads
// it) and turned into arrays: every value, its presence and whether it was
// derived are the chart layer's (ChartColour); what is done here is putting
// them into NumPy arrays and Python objects.
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "chart_identity.h"
#include "chart_object.h"
#include "text_conversion.h"

#include "chartkit/conditions/chart_colour.h"
#include "chartkit/model/chart_model.h"
#include "chartkit/model/device_space.h"
#include "chartkit/model/file_values.h"
#include "chartkit/model/patch_values.h"
#include "chartkit/model/rgb_scale.h"
#include "chartkit/model/spectral_columns.h"
#include "chartkit/tables/chart_tables.h"

namespace redavudeva_python {
namespace {

using chartkit::Space;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// An array of `rows` x `columns` whose values are still to be set.
FloatArray RowsOf(std::size_t rows, std::size_t columns) {
    return FloatArray({static_cast<py::ssize_t>(rows), static_cast<py::ssize_t>(columns)});
}

// A patch's values of the space into `row`; false where it carries none.
// Whether it carries it is the layer's word (ChartColour::PatchHas); the
// fixed spaces' values are the library's patch's, the file's own put in
// afterwards (PutFileValues); XYZ and L*a*b* are the layer's colour under its
// condition, a component without a number NaN beside the others.
bool PutPatchValues(const chartkit::ChartColour& colour, const CColorPatch& patch,
                    std::size_t index, Space space, std::size_t width, double* row) {
    const auto put = [row](std::initializer_list<double> values) {
        std::copy(values.begin(), values.end(), row);
        return std::any_of(values.begin(), values.end(),
                           [](double value) { return !std::isnan(value); });
    };
    if (space == Space::Xyz || space == Space::Lab) {
        const chartkit::Xyz xyz = colour.XyzOf(index);
        const chartkit::Lab lab = colour.LabOf(index);
        return space == Space::Xyz ? put({xyz.x, xyz.y, xyz.z}) : put({lab.l, lab.a, lab.b});
    }
    if (space == Space::NColor) {
        const std::vector<double> numbers = colour.Numbers(index, space, width);
        std::copy(numbers.begin(), numbers.end(), row);
        return numbers.size() == width;
    }
    if (!colour.PatchHas(index, space)) {
        return false;
    }
    if (space == Space::Cmyk) {
        const tagCMYK v = patch.GetCMYK();
        put({v.c, v.m, v.y, v.k});
    } else if (space == Space::Rgb) {
        const tagRGB v = patch.GetRGB();
        put({static_cast<double>(v.r), static_cast<double>(v.g), static_cast<double>(v.b)});
    } else {
        const tagDENSITY v = patch.GetDensity();
        put({v.red, v.green, v.blue, v.visual});
    }
    return true;
}

// The file's values where the library holds others (RGB with decimals, NaN
// for a cell that holds no number), as the layer gives them (FileValues).
void PutFileValues(const chartkit::ChartColour& colour, Space space, std::size_t width,
                   double* values) {
    for (const auto& [key, value] : colour.FromFile().Corrections()) {
        const auto [index, where, component] = key;
        if (where == static_cast<int>(space) && component < width) {
            values[index * width + component] = value;
        }
    }
}

// One colour space of every patch as the layer gives it, NaN where a patch
// lacks it, and the mask of the values the layer worked out.
void StoreSpace(const chartkit::Chart& chart, const chartkit::ChartColour& colour, Space space,
                std::size_t width, FloatArray& values, py::array_t<bool>& marks) {
    const std::size_t count = chart.Patches().size();
    values = RowsOf(count, width);
    marks = py::array_t<bool>(static_cast<py::ssize_t>(count));
    const bool carried = colour.Has(space) && width > 0;
    const bool derived = colour.Derived(space);
    double* row = values.mutable_data();
    bool* mark = marks.mutable_data();
    for (std::size_t i = 0; i < count; ++i, row += width) {
        const bool has =
            carried && PutPatchValues(colour, chart.Patches()[i], i, space, width, row);
        if (!has) {
            std::fill_n(row, width, kNaN);
        }
        mark[i] = has && derived;
    }
    if (carried && space != Space::Xyz && space != Space::Lab && space != Space::NColor) {
        PutFileValues(colour, space, width, values.mutable_data());
    }
}

// A patch's spectrum in wavelength order, NaN when it has none. A patch keeps
// its spectrum's values on a grid in the library's name order as well as in
// its map; the grid is read when it holds them all, the map otherwise.
void PutSpectrum(const CColorPatch& patch, const std::vector<chartkit::SpectralColumn>& columns,
                 double* row) {
    const std::size_t count = columns.size();
    if (!patch.IsSpectralPresent()) {
        std::fill_n(row, count, kNaN);
        return;
    }
    const SpectralDataStruct grid = patch.GetSpectralDataStruct();
    if (static_cast<std::size_t>(grid.count) == count) {
        for (std::size_t c = 0; c < count; ++c) {
            row[c] = grid.values[columns[c].position];
        }
        return;
    }
    const std::vector<double> values = chartkit::SpaceNumbers(patch, Space::Spectral, count);
    for (std::size_t c = 0; c < count; ++c) {
        row[c] = values[columns[c].position];
    }
}

void PutSpectra(const chartkit::Chart& chart, ChartObject& out) {
    const std::vector<chartkit::SpectralColumn> columns = chartkit::SpectralColumns(chart);
    out.wavelengths = FloatArray(static_cast<py::ssize_t>(columns.size()));
    for (std::size_t c = 0; c < columns.size(); ++c) {
        out.wavelengths.mutable_at(static_cast<py::ssize_t>(c)) = columns[c].nm;
        out.spectralFields.push_back(columns[c].field);
    }
    const std::size_t count = out.Size();
    out.spectra = RowsOf(count, columns.size());
    double* row = out.spectra.mutable_data();
    for (const CColorPatch& patch : chart.Patches()) {
        PutSpectrum(patch, columns, row);
        row += columns.size();
    }
    py::array_t<bool> marks(static_cast<py::ssize_t>(count));
    std::fill_n(marks.mutable_data(), count, false);
    out.derived["spectra"] = marks;
}

py::object StatedValue(const chartkit::StatedCondition& condition) {
    return condition.Stated() ? py::object(TextFromBytes(condition.value)) : py::object(py::none());
}

py::dict ConditionsOf(const chartkit::ChartColour& colour) {
    const chartkit::MeasurementConditions& stated = colour.Stated();
    const std::pair<const char*, const chartkit::StatedCondition*> parts[] = {
        {"illuminant", &stated.illuminant},
        {"observer", &stated.observer},
        {"measurement_condition", &stated.mode},
        {"filter", &stated.filter},
        {"emission", &stated.emission}};
    py::dict conditions;
    py::dict sources;
    for (const auto& [key, part] : parts) {
        conditions[key] = StatedValue(*part);
        if (part->Stated()) {
            sources[key] = TextFromBytes(part->source);
        }
    }
    conditions["sources"] = sources;
    const chartkit::ColourCondition& used = colour.Condition();
    conditions["colour_condition"] =
        used.condition ? py::object(TextFromBytes(used.name)) : py::object(py::none());
    conditions["colour"] = TextFromBytes(colour.Summary());
    py::list notes;
    for (const std::string& note : colour.Notes()) {
        notes.append(TextFromBytes(note));
    }
    conditions["notes"] = notes;
    return conditions;
}

void Warn(const std::string& message) {
    const std::string text = TextFromBytes(message);
    if (PyErr_WarnEx(PyExc_UserWarning, text.c_str(), 1) != 0) {
        throw py::error_already_set();
    }
}

// A UserWarning for each cell that holds no number, each note on how the
// table was read that changes its values, and each reason colour is left out
// where the chart holds what colour could come from but has none under its
// condition.
void WarnOfReading(const chartkit::Chart& chart, const chartkit::ChartColour& colour,
                   ChartObject& out) {
    const std::string where = chart.Name() + ": ";
    for (const chartkit::TextCell& cell : colour.FromFile().TextCells()) {
        Warn(where + chartkit::DescribeTextCell(cell) + "; it reads as NaN");
    }
    for (const std::string& warning : chart.Loaded().Warnings()) {
        Warn(where + warning);
    }
    for (const std::string& note : chart.Loaded().Notes()) {
        out.conditions["notes"].cast<py::list>().append(TextFromBytes(note));
        if (note.find("percent") != std::string::npos) {
            Warn(where + note);
        }
    }
    const bool colourSource =
        chart.Has(Space::Spectral) || chart.Has(Space::Xyz) || chart.Has(Space::Lab);
    if (colourSource && (!colour.Has(Space::Xyz) || !colour.Has(Space::Lab))) {
        for (const std::string& note : colour.Notes()) {
            Warn(where + note);
        }
    }
}

// The table's keywords (the layer's TableKeywords) in the order the header
// lines stand.
void PutKeywords(const chartkit::Chart& chart, ChartObject& out) {
    const chartkit::KeywordList keywords = chart.Keywords();
    std::vector<bool> placed(keywords.size(), false);
    const auto put = [&](std::size_t k) {
        if (!placed[k]) {
            placed[k] = true;
            out.keywords[DecodeText(keywords[k].first, out.encoding)] =
                DecodeText(keywords[k].second, out.encoding);
        }
    };
    for (const chartkit::HeaderLine& line : chart.Loaded().Text().header) {
        for (std::size_t k = 0; k < keywords.size(); ++k) {
            if (keywords[k].first == line.key) {
                put(k);
            }
        }
    }
    for (std::size_t k = 0; k < keywords.size(); ++k) {
        put(k);
    }
}

ChartObject ChartFromTable(const chartkit::Chart& chart, const chartkit::ChartColour& colour,
                           const std::string& encoding) {
    const chartkit::LoadedTable& table = chart.Loaded();
    const std::size_t count = chart.Patches().size();
    ChartObject out;
    out.encoding = encoding;
    out.path = PathText(table.Path());
    out.tables = table.Tables();
    out.table = table.Table().number;
    out.sampleNumbers = SampleNumbers(count);
    out.sampleIds =
        chart.HasSampleIds() ? TextArray(chart.SampleIds(), encoding) : NumbersAsIds(count);
    PutKeywords(chart, out);
    for (const FixedSpace& fixed : kFixedSpaces) {
        Space space{};
        chartkit::SpaceFromKey(fixed.key, space);
        FloatArray values;
        py::array_t<bool> marks;
        StoreSpace(chart, colour, space, fixed.channels, values, marks);
        out.fixed[fixed.key] = values;
        out.derived[fixed.key] = marks;
    }
    py::array_t<bool> channelMarks;
    const std::vector<std::string> channelNames = chart.NColorNames();
    StoreSpace(chart, colour, Space::NColor, channelNames.size(), out.ncolor, channelMarks);
    for (const auto& name : channelNames) {
        out.ncolorNames.append(DecodeText(name, encoding));
    }
    out.derived["ncolor"] = channelMarks;
    PutSpectra(chart, out);
    out.conditions = ConditionsOf(colour);
    WarnOfReading(chart, colour, out);
    PutLabels(chart, out);
    PutDevice(chart, out);
    if (const auto& white = colour.White()) {
        out.white = py::make_tuple(white->x, white->y, white->z);
    }
    if (const auto scale = chartkit::FileRgbScale(chart, colour)) {
        out.rgbScale = py::int_(static_cast<long>(scale->top));
    }
    return out;
}

// ValueError naming the chart unless every byte of its text is text of `encoding`.
void RequireEncoding(const std::string& text, const std::string& encoding,
                     const std::string& name) {
    try {
        DecodeText(text, encoding);
    } catch (py::error_already_set& failure) {
        if (!failure.matches(PyExc_UnicodeDecodeError)) {
            throw;
        }
        throw py::value_error(std::string(TextFromBytes(name)) + ": the text is not " + encoding +
                              " (" + std::string(py::str(failure.value())) + ")");
    }
}

template <typename Load>
ChartObject ReadLoaded(Load load, const ReadRequest& request, const std::string& name) {
    std::optional<chartkit::Chart> loaded;
    std::optional<chartkit::ChartColour> colour;
    {
        py::gil_scoped_release unlocked;
        loaded.emplace(load());
        colour.emplace(chartkit::ChartColour::Of(*loaded, request.choice));
    }
    const std::string& text = loaded->Loaded().Lines().Text();
    std::string encoding = request.encoding;
    if (encoding.empty()) {
        encoding = DetectEncoding(text, name, loaded->Loaded().FileLine(0));
    } else {
        RequireEncoding(text, encoding, name);
    }
    ChartObject chart = ChartFromTable(*loaded, *colour, encoding);
    chart.source = std::make_shared<const std::string>(text);
    chart.spectralScale = loaded->Loaded().SpectralDivisor();
    KeepAsRead(chart);
    // Letting go of the chart object's patches takes a while; other threads may run meanwhile.
    py::gil_scoped_release unlocked;
    colour.reset();
    loaded.reset();
    return chart;
}

} // namespace

FloatArray NanArray(std::size_t rows, std::size_t columns) {
    FloatArray array = RowsOf(rows, columns);
    std::fill_n(array.mutable_data(), rows * columns, kNaN);
    return array;
}

py::array_t<std::int64_t> SampleNumbers(std::size_t count) {
    py::array_t<std::int64_t> numbers(static_cast<py::ssize_t>(count));
    std::iota(numbers.mutable_data(), numbers.mutable_data() + count, std::int64_t{1});
    return numbers;
}

ChartObject ReadChart(const std::string& utf8Path, const ReadRequest& request,
                      std::uint64_t sizeLimit) {
    return ReadLoaded(
        [&] {
            return chartkit::Chart::Load(chartkit::ChartFile::Read(utf8Path, sizeLimit),
                                         request.table);
        },
        request, utf8Path);
}

ChartObject ReadChartText(const std::string& text, const std::string& name,
                          const ReadRequest& request) {
    const auto file = chartkit::ChartFile::FromText(name, text);
    ChartObject chart =
        ReadLoaded([&] { return chartkit::Chart::Load(file, request.table); }, request, name);
    chart.path = py::none();
    return chart;
}

} // namespace redavudeva_python
