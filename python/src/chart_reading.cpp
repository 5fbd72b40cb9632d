// One table of a chart file, read through chartkit's tables (as the tool reads it) and
// turned into arrays straight from the chart object's patches.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "chart_object.h"
#include "text_conversion.h"

#include "chartkit/conditions/chart_colour.h"
#include "chartkit/model/chart_model.h"
#include "chartkit/model/device_space.h"
#include "chartkit/model/patch_values.h"
#include "chartkit/model/spectral_fields.h"
#include "chartkit/tables/chart_tables.h"

namespace redavudeva_python {
namespace {

using namespace pybind11::literals;
using chartkit::Space;
using PatchMap = std::map<int, CColorPatch>;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

bool FileHasField(const chartkit::LoadedTable& table, const char* field) {
    return field != nullptr && chartkit::FieldColumn(table.Text(), field) >= 0;
}

// An array of `rows` x `columns` whose values are still to be set.
FloatArray RowsOf(std::size_t rows, std::size_t columns) {
    return FloatArray({static_cast<py::ssize_t>(rows), static_cast<py::ssize_t>(columns)});
}

py::array_t<bool> FalseMask(std::size_t count) {
    py::array_t<bool> mask(static_cast<py::ssize_t>(count));
    std::fill_n(mask.mutable_data(), count, false);
    return mask;
}

// One colour space of fixed width being filled row by row: a patch that
// carries it gets its values, the others NaN. `derived` is the same for every
// patch of a table: the library works a space out for every patch when the
// data format lacks it.
template <std::size_t N> class SpaceRows {
public:
    SpaceRows(std::size_t count, Space space, bool carried, bool derived)
        : values_(RowsOf(count, N)), marks_(FalseMask(count)), space_(space), carried_(carried),
          derived_(derived), row_(values_.mutable_data()), mark_(marks_.mutable_data()) {}

    /// Fills the next row from `patch`; `get` answers the space's N values.
    template <typename Get> void Next(const CColorPatch& patch, Get get) {
        if (carried_ && chartkit::Chart::PatchHas(patch, space_)) {
            const std::array<double, N> numbers = get(patch);
            std::copy(numbers.begin(), numbers.end(), row_);
            *mark_ = derived_;
        } else {
            std::fill_n(row_, N, kNaN);
        }
        row_ += N;
        ++mark_;
    }

    void Store(ChartObject& out, const char* key) {
        out.fixed[key] = values_;
        out.derived[key] = marks_;
    }

private:
    FloatArray values_;
    py::array_t<bool> marks_;
    Space space_;
    bool carried_;
    bool derived_;
    double* row_;
    bool* mark_;
};

// Spectral field names of the first patch with a spectrum, in name order (all
// patches of a table have the same names).
std::vector<std::string> SpectralFields(const PatchMap& patches) {
    std::vector<std::string> names;
    for (const auto& [number, patch] : patches) {
        if (patch.IsSpectralPresent()) {
            for (const auto& entry : patch.GetSpectralData()) {
                names.push_back(entry.first);
            }
            break;
        }
    }
    return names;
}

// Spectral columns in wavelength order: the wavelengths, and for each column
// the position of its field in name order.
struct SpectralColumns {
    std::size_t fieldCount = 0;
    std::vector<std::size_t> order;
};

SpectralColumns SortSpectralColumns(const PatchMap& patches, ChartObject& out) {
    const std::vector<std::string> fields = SpectralFields(patches);
    std::vector<double> nm(fields.size());
    std::transform(fields.begin(), fields.end(), nm.begin(), [](const std::string& field) {
        return chartkit::FieldWavelength(field).value_or(kNaN);
    });
    SpectralColumns columns;
    columns.fieldCount = fields.size();
    columns.order.resize(fields.size());
    std::iota(columns.order.begin(), columns.order.end(), 0);
    std::stable_sort(columns.order.begin(), columns.order.end(),
                     [&nm](std::size_t a, std::size_t b) {
                         return nm[a] < nm[b] || (!std::isnan(nm[a]) && std::isnan(nm[b]));
                     });
    out.wavelengths = FloatArray(static_cast<py::ssize_t>(fields.size()));
    for (std::size_t c = 0; c < columns.order.size(); ++c) {
        out.wavelengths.mutable_at(c) = nm[columns.order[c]];
    }
    return columns;
}

// A patch's spectrum in wavelength order, NaN when it has none. A patch keeps
// its spectrum's values on a grid in field-name order as well as in its map;
// the grid is read when it holds them all, the map otherwise.
void PutSpectrum(const CColorPatch& patch, const SpectralColumns& columns, double* row) {
    const std::size_t count = columns.fieldCount;
    if (!patch.IsSpectralPresent()) {
        std::fill_n(row, count, kNaN);
        return;
    }
    const SpectralDataStruct grid = patch.GetSpectralDataStruct();
    if (static_cast<std::size_t>(grid.count) == count) {
        for (std::size_t c = 0; c < count; ++c) {
            row[c] = grid.values[columns.order[c]];
        }
        return;
    }
    const std::vector<double> values = chartkit::SpaceNumbers(patch, Space::Spectral, count);
    for (std::size_t c = 0; c < count; ++c) {
        row[c] = values[columns.order[c]];
    }
}

// n-colour channel names by position, as the first patch with channels names them.
std::vector<std::string> NColorNames(const PatchMap& patches) {
    std::vector<std::string> names;
    for (const auto& [number, patch] : patches) {
        if (patch.IsNColorPresent()) {
            for (const auto& entry : patch.GetNColorMap()) {
                names.push_back(entry.second.name);
            }
            break;
        }
    }
    return names;
}

void PutChannels(const CColorPatch& patch, std::size_t count, double* row) {
    if (count == 0) {
        return;
    }
    if (!patch.IsNColorPresent()) {
        std::fill_n(row, count, kNaN);
        return;
    }
    const std::vector<double> values = chartkit::SpaceNumbers(patch, Space::NColor, count);
    std::copy(values.begin(), values.end(), row);
}

// The file's SAMPLE_ID text of every patch, or the sample numbers as text when
// the file has none (or not one per patch).
py::array SampleIdsOf(const chartkit::Chart& chart) {
    if (!chart.HasSampleIds()) {
        return NumbersAsIds(chart.Patches().size());
    }
    return TextArray(chart.SampleIds());
}

// XYZ or L*a*b* of every patch under the colour's condition, NaN where a patch has none.
void StoreColour(const chartkit::ChartColour& colour, Space space, const char* key,
                 ChartObject& out) {
    const std::size_t count = out.Size();
    FloatArray values = RowsOf(count, 3);
    py::array_t<bool> marks = FalseMask(count);
    const bool derived = colour.Derived(space);
    double* row = values.mutable_data();
    bool* mark = marks.mutable_data();
    for (std::size_t i = 0; i < count; ++i, row += 3) {
        const bool has = colour.PatchHas(i, space);
        const chartkit::Xyz xyz = colour.XyzOf(i);
        const chartkit::Lab lab = colour.LabOf(i);
        const std::array<double, 3> v = space == Space::Xyz
                                            ? std::array<double, 3>{xyz.x, xyz.y, xyz.z}
                                            : std::array<double, 3>{lab.l, lab.a, lab.b};
        std::copy(v.begin(), v.end(), row);
        mark[i] = has && derived;
    }
    out.fixed[key] = values;
    out.derived[key] = marks;
}

py::object StatedValue(const chartkit::StatedCondition& condition) {
    return condition.Stated() ? py::object(TextFromBytes(condition.value)) : py::object(py::none());
}

py::dict ConditionsOf(const chartkit::ChartColour& colour) {
    const chartkit::MeasurementConditions& stated = colour.Stated();
    py::dict conditions;
    conditions["illuminant"] = StatedValue(stated.illuminant);
    conditions["observer"] = StatedValue(stated.observer);
    conditions["measurement_condition"] = StatedValue(stated.mode);
    conditions["filter"] = StatedValue(stated.filter);
    conditions["emission"] = StatedValue(stated.emission);
    py::dict sources;
    for (const auto& [key, part] : {std::pair<const char*, const chartkit::StatedCondition*>{
                                        "illuminant", &stated.illuminant},
                                    {"observer", &stated.observer},
                                    {"measurement_condition", &stated.mode},
                                    {"filter", &stated.filter},
                                    {"emission", &stated.emission}}) {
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

// The file's values where the library holds others (RGB with decimals, NaN
// for cells that hold no number), with a UserWarning naming each such cell and
// each note on how the spectra were read.
void PutFileValues(const chartkit::Chart& chart, const chartkit::ChartColour& colour,
                   ChartObject& out) {
    const chartkit::FileValues& file = colour.FromFile();
    for (const auto& [key, value] : file.Corrections()) {
        const auto [index, space, component] = key;
        const char* name = space == static_cast<int>(Space::Cmyk)      ? "cmyk"
                           : space == static_cast<int>(Space::Rgb)     ? "rgb"
                           : space == static_cast<int>(Space::Density) ? "density"
                                                                       : nullptr;
        FloatArray* array = nullptr;
        FloatArray fixed;
        if (name != nullptr && out.fixed.contains(name)) {
            fixed = out.Fixed(name);
            array = &fixed;
        } else if (space == static_cast<int>(Space::NColor)) {
            array = &out.ncolor;
        }
        if (array != nullptr && array->ndim() == 2 &&
            static_cast<py::ssize_t>(index) < array->shape(0) &&
            static_cast<py::ssize_t>(component) < array->shape(1)) {
            array->mutable_at(static_cast<py::ssize_t>(index),
                              static_cast<py::ssize_t>(component)) = value;
        }
    }
    const std::string where = chart.Name() + ": ";
    for (const chartkit::TextCell& cell : file.TextCells()) {
        const std::string message = where + chartkit::DescribeTextCell(cell) + "; it reads as NaN";
        if (PyErr_WarnEx(PyExc_UserWarning, message.c_str(), 1) != 0) {
            throw py::error_already_set();
        }
    }
    for (const std::string& warning : chart.Loaded().Warnings()) {
        const std::string message = where + warning;
        if (PyErr_WarnEx(PyExc_UserWarning, message.c_str(), 1) != 0) {
            throw py::error_already_set();
        }
    }
    for (const std::string& note : chart.Loaded().Notes()) {
        out.conditions["notes"].cast<py::list>().append(TextFromBytes(note));
        if (note.find("percent") != std::string::npos) {
            const std::string message = where + note;
            if (PyErr_WarnEx(PyExc_UserWarning, message.c_str(), 1) != 0) {
                throw py::error_already_set();
            }
        }
    }
}

ChartObject ChartFromTable(const chartkit::Chart& chart, const chartkit::ChartColour& colour) {
    const chartkit::LoadedTable& table = chart.Loaded();
    CSwatchlogBase& store = table.Chart();
    const PatchMap& patches = table.Reader().PatchesInPlace();
    const std::size_t count = patches.size();
    ChartObject out;
    out.path = TextFromBytes(table.Path());
    out.tables = table.Tables();
    out.table = table.Table().number;
    out.sampleNumbers = SampleNumbers(count);
    out.sampleIds = SampleIdsOf(chart);
    for (const auto& [key, value] : chartkit::TableKeywords(table)) {
        out.keywords[TextFromBytes(key)] = TextFromBytes(value);
    }

    // What chartkit's Chart::Has and Chart::Derived tell, patch by patch: CMYK
    // a patch works out from its spectrum (as densities) is no device CMYK.
    const bool fileHasCmyk = FileHasField(table, "CMYK_C");
    const auto derived = [&table](Space space) {
        return !FileHasField(table, chartkit::SupplyingField(space));
    };
    SpaceRows<4> cmyk(count, Space::Cmyk, fileHasCmyk, false);
    SpaceRows<3> rgb(count, Space::Rgb, colour.Has(Space::Rgb), derived(Space::Rgb));
    SpaceRows<4> density(count, Space::Density, true, derived(Space::Density));
    const std::vector<std::string> channelNames = NColorNames(patches);
    const std::size_t channels = channelNames.size();
    out.ncolor = RowsOf(count, channels);
    const SpectralColumns spectral = SortSpectralColumns(patches, out);
    out.spectra = RowsOf(count, spectral.fieldCount);

    // One walk over the patches fills every array: each patch is visited once,
    // while it is in the cache.
    double* channelRow = out.ncolor.mutable_data();
    double* spectrumRow = out.spectra.mutable_data();
    bool anyHtml = false;
    for (const auto& [number, patch] : patches) {
        out.names.append(TextFromBytes(chartkit::DisplayName(patch)));
        anyHtml = anyHtml || patch.IsHTMLCOLORPresent();
        cmyk.Next(patch, [](const CColorPatch& p) {
            const tagCMYK v = p.GetCMYK();
            return std::array<double, 4>{v.c, v.m, v.y, v.k};
        });
        rgb.Next(patch, [](const CColorPatch& p) {
            const tagRGB v = p.GetRGB();
            return std::array<double, 3>{static_cast<double>(v.r), static_cast<double>(v.g),
                                         static_cast<double>(v.b)};
        });
        density.Next(patch, [](const CColorPatch& p) {
            const tagDENSITY v = p.GetDensity();
            return std::array<double, 4>{v.red, v.green, v.blue, v.visual};
        });
        PutChannels(patch, channels, channelRow);
        channelRow += channels;
        PutSpectrum(patch, spectral, spectrumRow);
        spectrumRow += spectral.fieldCount;
    }
    cmyk.Store(out, "cmyk");
    rgb.Store(out, "rgb");
    StoreColour(colour, Space::Xyz, "xyz", out);
    StoreColour(colour, Space::Lab, "lab", out);
    out.conditions = ConditionsOf(colour);
    density.Store(out, "density");
    PutFileValues(chart, colour, out);
    for (const auto& name : channelNames) {
        out.ncolorNames.append(TextFromBytes(name));
    }
    out.derived["ncolor"] = FalseMask(count);
    out.derived["spectra"] = FalseMask(count);
    out.device = chartkit::DescribeDevice(store, fileHasCmyk, anyHtml).name;
    return out;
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

py::array NumbersAsIds(std::size_t count) {
    std::vector<std::string> numbers;
    numbers.reserve(count);
    for (std::size_t i = 1; i <= count; ++i) {
        numbers.push_back(std::to_string(i));
    }
    return TextArray(numbers);
}

py::array TextArray(const std::vector<std::string>& texts) {
    std::size_t width = 1;
    bool ascii = true;
    for (const auto& text : texts) {
        width = std::max(width, text.size());
        ascii = ascii && std::all_of(text.begin(), text.end(),
                                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    }
    if (!ascii) {
        py::list list;
        for (const auto& text : texts) {
            list.append(TextFromBytes(text));
        }
        return py::module_::import("numpy").attr("array")(list, "dtype"_a = "str");
    }
    // ASCII text goes straight into NumPy's fixed-width str array: one 32-bit
    // code point per character, padded with zeros.
    py::array array(py::dtype("U" + std::to_string(width)),
                    std::vector<py::ssize_t>{static_cast<py::ssize_t>(texts.size())});
    auto* points = static_cast<std::uint32_t*>(array.mutable_data());
    std::fill_n(points, texts.size() * width, 0u);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        std::transform(texts[i].begin(), texts[i].end(), points + i * width,
                       [](char c) { return static_cast<std::uint32_t>(c); });
    }
    return array;
}

namespace {

template <typename Load> ChartObject ReadLoaded(Load load, const chartkit::ColourChoice& choice) {
    std::optional<chartkit::Chart> loaded;
    std::optional<chartkit::ChartColour> colour;
    {
        py::gil_scoped_release unlocked;
        loaded.emplace(load());
        colour.emplace(chartkit::ChartColour::Of(*loaded, choice));
    }
    ChartObject chart = ChartFromTable(*loaded, *colour);
    chart.source = std::make_shared<const std::string>(loaded->Loaded().Lines().Text());
    chart.spectralScale = loaded->Loaded().SpectralDivisor();
    KeepAsRead(chart);
    // Letting go of the chart object's patches takes a while; other threads may run meanwhile.
    py::gil_scoped_release unlocked;
    colour.reset();
    loaded.reset();
    return chart;
}

} // namespace

ChartObject ReadChart(const std::string& utf8Path, int table,
                      const chartkit::ColourChoice& choice) {
    return ReadLoaded([&] { return chartkit::Chart::Load(utf8Path, table); }, choice);
}

ChartObject ReadChartText(const std::string& text, const std::string& name, int table,
                          const chartkit::ColourChoice& choice) {
    const auto file = chartkit::ChartFile::FromText(name, text);
    ChartObject chart = ReadLoaded([&] { return chartkit::Chart::Load(file, table); }, choice);
    chart.path = py::none();
    return chart;
}

} // namespace redavudeva_python
