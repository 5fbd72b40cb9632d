#include "chartkit/model/file_values.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "chartkit/model/patch_values.h"
#include "chartkit/tables/library_text.h"
#include "chartkit/text/cell_number.h"
#include "chartkit/text/utf8_text.h"

namespace chartkit {

namespace {

// The patch's values of a space of at most four components, without the
// copies SpaceNumbers makes: this runs on every patch of every read.
std::size_t HeldComponents(const CColorPatch& patch, Space space, std::array<double, 4>& v) {
    switch (space) {
    case Space::Cmyk: {
        const tagCMYK c = patch.GetCMYK();
        v = {c.c, c.m, c.y, c.k};
        return 4;
    }
    case Space::Rgb: {
        const tagRGB c = patch.GetRGB();
        v = {static_cast<double>(c.r), static_cast<double>(c.g), static_cast<double>(c.b), 0};
        return 3;
    }
    case Space::Cmykogv: {
        const tagCMYKOGV c = patch.GetCMYKOGV();
        v = {c.o, c.g, c.v, 0};
        return 3;
    }
    case Space::Xyz: {
        const tagXYZ c = patch.GetXYZ();
        v = {c.x, c.y, c.z, 0};
        return 3;
    }
    case Space::Lab: {
        const tagLAB c = patch.GetLAB();
        v = {c.l, c.a, c.b, 0};
        return 3;
    }
    case Space::Density: {
        const tagDENSITY c = patch.GetDensity();
        v = {c.red, c.green, c.blue, c.visual};
        return 4;
    }
    default:
        return 0;
    }
}

// A cell's text without one pair of enclosing double quotes, uncopied.
std::string_view UnquotedView(std::string_view text) {
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
        return text.substr(1, text.size() - 2);
    }
    return text;
}

// A file-supplied space of the chart: its fields, the cell column of each
// and each column's place among the columns read.
struct SpaceColumns {
    Space space;
    std::vector<std::string> fields;
    std::vector<std::optional<std::size_t>> columns;
    std::vector<std::size_t> slots; ///< each column's place in the columns read
};

// The spaces whose values are the file's, with their columns.
std::vector<SpaceColumns> FileSpaces(const Chart& chart, const TableCells& cells) {
    std::vector<SpaceColumns> spaces;
    for (const Space space : {Space::Cmyk, Space::Rgb, Space::Cmykogv, Space::NColor, Space::Xyz,
                              Space::Lab, Space::Density}) {
        if (!chart.Has(space) || chart.Derived(space)) {
            continue;
        }
        SpaceColumns read{space, SpaceFields(chart, space), {}, {}};
        for (const std::string& field : read.fields) {
            read.columns.push_back(cells.FieldIndex(field));
        }
        spaces.push_back(std::move(read));
    }
    return spaces;
}

// The columns of all the spaces, in order and once each, so that every row's
// line is walked once for them all; each space learns its columns' places.
std::vector<std::size_t> ColumnsRead(std::vector<SpaceColumns>& spaces) {
    std::vector<std::size_t> wanted;
    for (const SpaceColumns& read : spaces) {
        for (const auto& column : read.columns) {
            if (column) {
                wanted.push_back(*column);
            }
        }
    }
    std::sort(wanted.begin(), wanted.end());
    wanted.erase(std::unique(wanted.begin(), wanted.end()), wanted.end());
    for (SpaceColumns& read : spaces) {
        for (const auto& column : read.columns) {
            read.slots.push_back(
                column
                    ? static_cast<std::size_t>(
                          std::lower_bound(wanted.begin(), wanted.end(), *column) - wanted.begin())
                    : 0);
        }
    }
    return wanted;
}

// What the file's cell says where the library holds `value`: nothing where
// they agree, else the cell's number, or NaN with `text` set for a cell that
// is no number. Every cell is looked at, not only those the library could
// have cut short: "10.5x" reads as 10.5 there. A value with decimals from a
// cell written as a number is the cell's own (the library converts the whole
// of it), so it needs no converting.
std::optional<double> CellCorrection(std::string_view cell, double value, bool& text) {
    const bool whole = !std::isfinite(value) || value == std::floor(value);
    if (!whole && IsNumberText(cell)) {
        return std::nullopt;
    }
    const std::optional<double> number = CellNumber(cell);
    text = !number;
    if (!number) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    if (*number == value || (std::isnan(*number) && std::isnan(value))) {
        return std::nullopt;
    }
    return number;
}

} // namespace

FileValues FileValues::Of(const Chart& chart) {
    FileValues values;
    const TableCells cells = chart.Cells();
    const PatchView& patches = chart.Patches();
    const std::size_t rows = std::min(patches.size(), cells.RowCount());
    std::vector<SpaceColumns> spaces = FileSpaces(chart, cells);
    const std::vector<std::size_t> wanted = ColumnsRead(spaces);
    std::vector<LineToken> row;
    for (std::size_t i = 0; i < rows; ++i) {
        bool split = false;
        for (const SpaceColumns& read : spaces) {
            if (!Chart::PatchHas(patches[i], read.space)) {
                continue;
            }
            std::array<double, 4> fixed{};
            const std::size_t fixedCount = HeldComponents(patches[i], read.space, fixed);
            const std::vector<double> held =
                fixedCount > 0 ? std::vector<double>()
                               : SpaceNumbers(patches[i], read.space, read.fields.size());
            const auto heldCount = fixedCount > 0 ? fixedCount : held.size();
            for (std::size_t k = 0; k < read.columns.size() && k < heldCount; ++k) {
                if (!read.columns[k]) {
                    continue;
                }
                if (!split) {
                    cells.RowValues(i, wanted, row);
                    split = true;
                }
                const LineToken& cell = row[read.slots[k]];
                bool text = false;
                const std::optional<double> correction =
                    cell.text.empty() ? std::nullopt
                                      : CellCorrection(UnquotedView(cell.text),
                                                       fixedCount > 0 ? fixed[k] : held[k], text);
                if (!correction) {
                    continue;
                }
                values.corrections_[std::make_tuple(i, static_cast<int>(read.space), k)] =
                    *correction;
                if (text) {
                    const std::size_t column = *read.columns[k];
                    values.textCells_.push_back(
                        {i, cells.Fields()[column].name, cells.Cell(i, column)});
                }
            }
        }
    }
    for (const TextCell& cell : chart.SpectralTextCells()) {
        values.textCells_.push_back(cell);
    }
    std::sort(values.textCells_.begin(), values.textCells_.end(),
              [](const TextCell& a, const TextCell& b) {
                  return std::make_pair(a.cell.line, a.cell.column) <
                         std::make_pair(b.cell.line, b.cell.column);
              });
    return values;
}

std::optional<double> FileValues::Correction(std::size_t index, Space space,
                                             std::size_t component) const {
    if (corrections_.empty()) {
        return std::nullopt;
    }
    const auto found =
        corrections_.find(std::make_tuple(index, static_cast<int>(space), component));
    return found == corrections_.end() ? std::nullopt : std::optional<double>(found->second);
}

std::vector<TextCell> SpectralTextCells(const Chart& chart) {
    std::vector<std::pair<std::size_t, std::size_t>> read = chart.Loaded().SpectralTextCells();
    std::sort(read.begin(), read.end());
    std::vector<TextCell> found;
    const TableCells cells = chart.Cells();
    std::vector<LineToken> values;
    std::size_t valuesRow = static_cast<std::size_t>(-1);
    for (const auto& [row, column] : read) {
        if (row != valuesRow) {
            cells.RowValues(row, values);
            valuesRow = row;
        }
        if (column < cells.Fields().size()) {
            found.push_back({row, cells.Fields()[column].name, cells.Cell(row, values, column)});
        }
    }
    return found;
}

bool IsSpectralTextCell(const TextCell& cell) {
    const std::optional<std::string> argyll = LibrarySpectralName(cell.field);
    return IsLibrarySpectralField(argyll ? *argyll : UpperAscii(cell.field));
}

int WrittenDecimals(const std::string& text) {
    const std::size_t point = text.find_first_of(".,");
    if (point == std::string::npos) {
        return 0;
    }
    int digits = 0;
    for (std::size_t i = point + 1; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        ++digits;
    }
    return digits;
}

std::string DescribeTextCell(const TextCell& text) {
    return "line " + std::to_string(text.cell.line) + ", column " +
           std::to_string(text.cell.column) + ": " + RepairUtf8(text.field) + " of sample " +
           std::to_string(text.patch + 1) + " holds the text \"" + RepairUtf8(text.cell.text) +
           "\", not a number";
}

} // namespace chartkit
