#include "chartkit/model/spectral_columns.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "chartkit/model/spectral_fields.h"
#include "chartkit/tables/chart_lines.h"
#include "chartkit/tables/library_text.h"
#include "chartkit/tables/table_cells.h"

namespace chartkit {
namespace {

// The file's spelling of the field the library holds under `name`: the last
// data-format field handed to it so (the reader maps a repeated name to its
// last column), or `name` itself where none is.
std::string FileField(const std::vector<std::string>& library, const TableCells& cells,
                      const std::string& name) {
    const std::string upper = UpperAscii(name);
    for (std::size_t k = library.size(); k-- > 0;) {
        if (UpperAscii(library[k]) == upper && k < cells.Fields().size()) {
            return cells.Fields()[k].name;
        }
    }
    return name;
}

} // namespace

std::vector<SpectralColumn> SpectralColumns(const Chart& chart) {
    const std::vector<std::string> names = chart.SpectralFields();
    if (names.empty()) {
        return {};
    }
    const std::vector<std::string> library = LibraryFieldNames(chart.Loaded().Text());
    const TableCells cells = chart.Cells();
    std::vector<SpectralColumn> columns;
    columns.reserve(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::optional<double> nm = FieldWavelength(names[i]);
        columns.push_back({nm.value_or(std::numeric_limits<double>::quiet_NaN()), i,
                           FileField(library, cells, names[i])});
    }
    std::stable_sort(columns.begin(), columns.end(),
                     [](const SpectralColumn& a, const SpectralColumn& b) {
                         return a.nm < b.nm || (!std::isnan(a.nm) && std::isnan(b.nm));
                     });
    return columns;
}

} // namespace chartkit
