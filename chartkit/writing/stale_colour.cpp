/*
 * Refreshes the XYZ, L*a*b* and density cells left stale when a write-back changes some rows'
 * spectra. A space is stale when the table has any of its columns and some changed row was not set
 * for that space by the caller. Stale XYZ and L*a*b* are derived again by reloading a copy of the
 * table with its colour columns removed, so the reader works the colour out from the spectra. If
 * any changed patch gets no colour that way, those columns are removed instead, and stale
 * densities are always removed. The table's spectra must already hold the new values before
 * RefreshStaleColour runs, and DescribeStaleColour turns its result into text.
 */
#include "chartkit/writing/stale_colour.h"

#include <algorithm>
#include <optional>

#include "chartkit/conditions/chart_colour.h"
#include "chartkit/model/patch_values.h"
#include "chartkit/pairing/patch_pairing.h"
#include "chartkit/tables/chart_tables.h"
#include "chartkit/writing/write_back.h"

namespace chartkit {
namespace {

// The spaces DeriveColour strips, so that the reloaded chart has no colour columns to read and has
// to derive its colour from the spectra.
constexpr Space kColourSpaces[] = {Space::Xyz, Space::Lab, Space::Density};

// The columns of the space's fields the table has, with their fields.
struct SpaceColumns {
    std::vector<int> columns;
    std::vector<std::string> fields;
    std::vector<std::size_t> components; ///< which of FixedSpaceFields each is
};

// Looks up each fixed field through FieldIndex and keeps the table's own spelling. `components`
// records which fixed field each found column is, so that a table holding LAB_L and LAB_B only
// gets components {0, 2} and PutDerived still takes the right values.
SpaceColumns ColumnsOf(const TableFile& table, Space space) {
    SpaceColumns found;
    const std::vector<std::string> fields = FixedSpaceFields(space);
    for (std::size_t k = 0; k < fields.size(); ++k) {
        const int column = table.FieldIndex(fields[k]);
        if (column >= 0) {
            found.columns.push_back(column);
            found.fields.push_back(table.fields[static_cast<std::size_t>(column)]);
            found.components.push_back(k);
        }
    }
    return found;
}

void DropColumns(TableFile& table, std::vector<int> columns) {
    // Erasing from the highest index down keeps the indices still to be erased valid. Rows too
    // short to hold a column are left as they are.
    std::sort(columns.rbegin(), columns.rend());
    for (const int column : columns) {
        const auto at = static_cast<std::ptrdiff_t>(column);
        table.fields.erase(table.fields.begin() + at);
        for (auto& row : table.rows) {
            if (static_cast<std::size_t>(column) < row.size()) {
                row.erase(row.begin() + at);
            }
        }
    }
}

// The colour the reader gives the table's patches without its colour
// columns: derived from the spectra under the condition the header states.
struct DerivedColour {
    std::optional<Chart> chart;
    ChartColour colour;
};

// The copy goes through TableFileText and Chart::Load, so the colour is whatever reading that file
// would derive under its header's condition. The loaded chart is kept in `derived` next to its
// colour.
void DeriveColour(const TableFile& table, DerivedColour& derived) {
    TableFile bare = table;
    std::vector<int> columns;
    for (const Space space : kColourSpaces) {
        const SpaceColumns found = ColumnsOf(bare, space);
        columns.insert(columns.end(), found.columns.begin(), found.columns.end());
    }
    DropColumns(bare, columns);
    derived.chart.emplace(
        Chart::Load(ChartFile::FromText("<the chart written>", TableFileText(bare)), 1));
    derived.colour = ChartColour::Of(*derived.chart);
}

bool Stale(const SpaceColumns& found, Space space, const std::vector<std::size_t>& changed,
           const CallerChanged& callerChanged) {
    // This is false when the space has no column or `changed` is empty. A space the caller set in
    // every changed row is not stale.
    return !found.columns.empty() &&
           std::any_of(changed.begin(), changed.end(),
                       [&](std::size_t row) { return !callerChanged(space, row); });
}

// Writes the derived XYZ or L*a*b* into the changed rows the caller left alone.
void PutDerived(TableFile& table, const SpaceColumns& found, Space space, const ChartColour& colour,
                const std::vector<std::size_t>& changed, const CallerChanged& callerChanged) {
    // Rows index `table.rows` and the derived chart alike, so the derived chart must keep the
    // table's row order. The rows the caller set keep the caller's values.
    for (const std::size_t row : changed) {
        if (callerChanged(space, row)) {
            continue;
        }
        const std::vector<double> values = colour.Numbers(row, space, 3);
        for (std::size_t k = 0; k < found.columns.size(); ++k) {
            // Only the components the table has columns for are written, and each is written in
            // NumberCell's shortest form.
            table.rows[row][static_cast<std::size_t>(found.columns[k])] =
                NumberCell(values[found.components[k]]);
        }
    }
}

// Joins the names with commas, with "and" before the last one. {"XYZ_X","XYZ_Y","XYZ_Z"} gives
// "XYZ_X, XYZ_Y and XYZ_Z", a single name stands alone, and an empty list gives "".
std::string FieldList(const std::vector<std::string>& fields) {
    std::string text;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        text += (i == 0 ? "" : i + 1 == fields.size() ? " and " : ", ") + fields[i];
    }
    return text;
}

} // namespace

StaleColour RefreshStaleColour(TableFile& table, const std::vector<std::size_t>& changed,
                               const CallerChanged& callerChanged) {
    StaleColour stale;
    // All column indices are taken before anything changes the layout. PutDerived only rewrites
    // cells, so the indices still hold when the final DropColumns runs.
    const SpaceColumns xyz = ColumnsOf(table, Space::Xyz);
    const SpaceColumns lab = ColumnsOf(table, Space::Lab);
    const SpaceColumns density = ColumnsOf(table, Space::Density);
    const bool staleXyz = Stale(xyz, Space::Xyz, changed, callerChanged);
    const bool staleLab = Stale(lab, Space::Lab, changed, callerChanged);
    const bool staleDensity = Stale(density, Space::Density, changed, callerChanged);
    if (!staleXyz && !staleLab && !staleDensity) {
        // When nothing is stale the result is returned empty, with even `patches` unset, so
        // Empty() is true.
        return stale;
    }
    stale.patches = changed;
    std::vector<int> dropped;
    if (staleXyz || staleLab) {
        DerivedColour derived;
        DeriveColour(table, derived);
        const ChartColour& colour = derived.colour;
        // Every changed row must have both XYZ and L*a*b*, including rows the caller set itself. A
        // single patch without them sends every stale XYZ and L*a*b* column into `dropped` for all
        // rows.
        const bool derivable =
            std::all_of(changed.begin(), changed.end(), [&colour](std::size_t row) {
                return colour.PatchHas(row, Space::Xyz) && colour.PatchHas(row, Space::Lab);
            });
        stale.condition = colour.Condition().name;
        const std::string reasons = colour.Reasons(Space::Xyz);
        // When the colour is derivable there is no reason to give. Otherwise the text comes from
        // Reasons(Xyz) from its third character on, and a fixed phrase is used when Reasons is
        // empty.
        stale.why = derivable ? "" : reasons.empty() ? "the spectra give none" : reasons.substr(2);
        const struct {
            const SpaceColumns& found;
            Space space;
            bool stale;
        } spaces[] = {{xyz, Space::Xyz, staleXyz}, {lab, Space::Lab, staleLab}};
        for (const auto& each : spaces) {
            if (!each.stale) {
                continue;
            }
            std::vector<std::string>& said = derivable ? stale.rederived : stale.dropped;
            said.insert(said.end(), each.found.fields.begin(), each.found.fields.end());
            if (derivable) {
                PutDerived(table, each.found, each.space, colour, changed, callerChanged);
            } else {
                dropped.insert(dropped.end(), each.found.columns.begin(), each.found.columns.end());
            }
        }
    }
    // Densities are removed whenever they are stale, whether or not the colour could be derived,
    // because no status is known to take them under again.
    if (staleDensity) {
        stale.droppedDensities = density.fields;
        dropped.insert(dropped.end(), density.columns.begin(), density.columns.end());
    }
    // Removed XYZ, L*a*b* and density columns are collected first and then erased in one
    // descending pass.
    DropColumns(table, dropped);
    return stale;
}

std::string DescribeStaleColour(const StaleColour& stale) {
    if (stale.Empty()) {
        return {};
    }
    // Each clause is added only when its list is non-empty. `patches` is turned into text by
    // SamplesText with kShortRanges.
    std::string text = "the spectra of " + SamplesText(stale.patches, kShortRanges) + " changed";
    if (!stale.rederived.empty()) {
        text += "; their " + FieldList(stale.rederived) + " are derived again from them under " +
                stale.condition + ", as reading the file derives them";
    }
    if (!stale.dropped.empty()) {
        text += "; the columns " + FieldList(stale.dropped) +
                " are left out, since no colour is derived from the spectra under " +
                stale.condition + " (" + stale.why + ")";
    }
    if (!stale.droppedDensities.empty()) {
        text += "; the columns " + FieldList(stale.droppedDensities) +
                " are left out, since the file's densities were measured under a status it "
                "does not state; reading the file derives densities from the spectra";
    }
    return text;
}

} // namespace chartkit
