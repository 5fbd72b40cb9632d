// A chart's patches as the columns of a table, for Chart.to_pandas(): each
// field of the file under its own name, the values of the chart's arrays
// where one stands for the field (ids, names, device values, spectra as
// factors), the cells otherwise; with colour, the chart's XYZ, L*a*b* and
// densities under its condition in the format's own field names.
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "chart_identity.h"
#include "module_parts.h"
#include "source_cells.h"
#include "text_conversion.h"

#include "chartkit/model/chart_model.h"
#include "chartkit/model/patch_values.h"
#include "chartkit/writing/table_file.h"
#include "chartkit/writing/write_back.h"

namespace redavudeva_python {
namespace {

using namespace pybind11::literals;
using chartkit::Space;

constexpr const char* kFrameDoc =
    "_frame(colour) -> (names, columns, derived)\n\n"
    "The columns Chart.to_pandas() makes its DataFrame of, in file order: the\n"
    "names, one array each, and the names of the columns whose values are not\n"
    "the file's own (derived, or under another condition).";

// What a field of the file stands for: an array's column, a text list, or
// nothing of the chart (its cells are taken).
struct Role {
    enum Kind { Cells, Ids, Names, Locations, Space } kind = Cells;
    const char* key = nullptr; ///< the array: "cmyk" ... "ncolor", "spectra"
    py::ssize_t column = 0;
};

py::array ArrayColumn(const py::object& array, py::ssize_t column) {
    return array[py::make_tuple(py::slice(py::none(), py::none(), py::none()), column)];
}

bool AnyFinite(const py::object& values) {
    return py::module_::import("numpy").attr("isfinite")(values).attr("any")().cast<bool>();
}

// Whether the chart's values of the space are the file's own: none derived.
bool FileValues(const ChartObject& chart, const char* key) {
    return !chart.derived[key].attr("any")().cast<bool>();
}

// The roles of the chart's fields: by the name as spelled where a chart
// names its own fields (n-colour channels, Argyll's CMYKcm_c beside
// CMYKcm_C; spectral fields), by the upper-case name otherwise.
struct Roles {
    std::map<std::string, Role> exact;
    std::map<std::string, Role> upper;

    Roles(const ChartObject& chart, const std::vector<std::string>& upperFields) {
        upper[chartkit::FirstSampleIdField(upperFields)] = {Role::Ids};
        upper["SAMPLE_NAME"] = {Role::Names};
        upper["SAMPLE_LOC"] = {Role::Locations};
        for (const FixedSpace& fixed : kFixedSpaces) {
            Space space{};
            chartkit::SpaceFromKey(fixed.key, space);
            const std::vector<std::string> fields = chartkit::FixedSpaceFields(space);
            for (std::size_t c = 0; c < fields.size(); ++c) {
                upper[fields[c]] = {Role::Space, fixed.key, static_cast<py::ssize_t>(c)};
            }
        }
        py::ssize_t c = 0;
        for (const auto name : chart.ncolorNames) {
            Own(EncodeText(name, chart.encoding, "a channel name"), {Role::Space, "ncolor", c++});
        }
        for (std::size_t k = 0; k < chart.spectralFields.size(); ++k) {
            Own(chart.spectralFields[k], {Role::Space, "spectra", static_cast<py::ssize_t>(k)});
        }
        upper.erase("");
    }

    void Own(const std::string& name, const Role& role) {
        exact[name] = role;
        upper.emplace(chartkit::UpperAscii(name), role);
    }

    Role Of(const chartkit::TableField& field) const {
        const auto own = exact.find(field.name);
        if (own != exact.end()) {
            return own->second;
        }
        const auto found = upper.find(field.key);
        return found == upper.end() ? Role{} : found->second;
    }
};

class Frame {
public:
    Frame(const ChartObject& chart, bool colour) : chart_(chart), colour_(colour) {}

    py::tuple Columns() {
        if (chart_.source) {
            ReadColumns();
        } else {
            BuiltColumns();
        }
        if (colour_) {
            AddColour();
        }
        return py::make_tuple(names_, columns_, derived_);
    }

private:
    void Add(const std::string& name, const py::object& column) {
        names_.append(DecodeText(name, chart_.encoding));
        columns_.append(column);
        spelled_.insert(name);
        taken_.insert(chartkit::UpperAscii(name));
    }

    py::object Array(const char* key) const {
        if (std::string(key) == "ncolor") {
            return chart_.ncolor;
        }
        return std::string(key) == "spectra" ? py::object(chart_.spectra) : chart_.fixed[key];
    }

    // The file's fields in its order, each once.
    void ReadColumns() {
        const SourceCells source(chart_);
        const auto& fields = source.Cells().Fields();
        std::vector<std::string> upper;
        for (const auto& field : fields) {
            upper.push_back(field.key);
        }
        const Roles roles(chart_, upper);
        std::vector<std::size_t> cellFields;
        std::vector<std::size_t> cellSlots;
        for (std::size_t k = 0; k < fields.size(); ++k) {
            if (spelled_.count(fields[k].name) > 0) {
                continue; // a field the data format repeats
            }
            const Role role = roles.Of(fields[k]);
            if (role.kind == Role::Cells || (role.kind == Role::Space && !UseArray(role.key))) {
                Add(fields[k].name, py::none());
                cellFields.push_back(source.Cells().FieldIndex(fields[k].name).value_or(k));
                cellSlots.push_back(names_.size() - 1);
            } else {
                Add(fields[k].name, RoleColumn(role));
                if (role.kind == Role::Space && !FileValues(chart_, role.key)) {
                    derived_.append(names_[names_.size() - 1]);
                }
            }
        }
        const py::list cells = FieldColumns(chart_, source.Cells(), cellFields);
        for (std::size_t i = 0; i < cellSlots.size(); ++i) {
            columns_[cellSlots[i]] = cells[i];
        }
    }

    // XYZ, L*a*b* and densities come from the arrays with colour, or where
    // they are the file's own; otherwise the file's cells stand.
    bool UseArray(const char* key) const {
        const std::string space = key;
        const bool colourSpace = space == "xyz" || space == "lab" || space == "density";
        return !colourSpace || colour_ || FileValues(chart_, key);
    }

    py::object RoleColumn(const Role& role) const {
        switch (role.kind) {
        case Role::Ids:
            return chart_.sampleIds;
        case Role::Names:
            return ObjectArray(chart_.names);
        case Role::Locations:
            return ObjectArray(chart_.locations);
        default:
            return ArrayColumn(Array(role.key), role.column);
        }
    }

    // A built chart: the fields write() gives it.
    void BuiltColumns() {
        Add(chartkit::SampleIdFields().front(), chart_.sampleIds);
        const auto anyText = [](const py::list& texts) {
            for (const auto text : texts) {
                if (py::len(text) > 0) {
                    return true;
                }
            }
            return false;
        };
        if (anyText(chart_.names)) {
            Add("SAMPLE_NAME", ObjectArray(chart_.names));
        }
        if (anyText(chart_.locations)) {
            Add("SAMPLE_LOC", ObjectArray(chart_.locations));
        }
        for (const Space space : {Space::Cmyk, Space::Rgb}) {
            AddSpace(space, false);
        }
        py::ssize_t c = 0;
        for (const auto name : chart_.ncolorNames) {
            Add(EncodeText(name, chart_.encoding, "a channel name"),
                ArrayColumn(chart_.ncolor, c++));
        }
        const std::vector<double> nm(chart_.wavelengths.data(),
                                     chart_.wavelengths.data() + chart_.wavelengths.size());
        std::vector<std::string> spectral;
        try {
            spectral = chartkit::SpectralFieldsFor(chartkit::TableFile(), nm);
        } catch (const chartkit::WriteBackRefusal& refusal) {
            throw py::value_error(refusal.what());
        }
        for (std::size_t k = 0; k < spectral.size(); ++k) {
            Add(spectral[k], ArrayColumn(chart_.spectra, static_cast<py::ssize_t>(k)));
        }
        for (const Space space : {Space::Xyz, Space::Lab, Space::Density}) {
            AddSpace(space, false);
        }
    }

    // The space's fields the frame lacks, where the chart holds any value of
    // them; `derived` lists them among the columns that are not the file's.
    void AddSpace(Space space, bool derived) {
        const char* key = chartkit::NameOf(space).key;
        const std::vector<std::string> fields = chartkit::FixedSpaceFields(space);
        for (std::size_t c = 0; c < fields.size(); ++c) {
            const py::array column = ArrayColumn(chart_.fixed[key], static_cast<py::ssize_t>(c));
            if (taken_.count(fields[c]) == 0 && AnyFinite(column)) {
                Add(fields[c], column);
                if (derived) {
                    derived_.append(names_[names_.size() - 1]);
                }
            }
        }
    }

    void AddColour() {
        for (const Space space : {Space::Xyz, Space::Lab, Space::Density}) {
            AddSpace(space, chart_.source != nullptr);
        }
    }

    const ChartObject& chart_;
    bool colour_;
    py::list names_;
    py::list columns_;
    py::list derived_;
    std::set<std::string> spelled_; ///< the names taken, as spelled
    std::set<std::string> taken_;   ///< the names taken, in upper case
};

} // namespace

void RegisterFrames(py::class_<ChartObject>& chart) {
    chart.def(
        "_frame", [](const ChartObject& c, bool colour) { return Frame(c, colour).Columns(); },
        kFrameDoc, "colour"_a);
}

} // namespace redavudeva_python
