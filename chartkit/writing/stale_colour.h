// Colour columns a write-back leaves wrong when it changes spectra. A file's
// XYZ and L*a*b* are the colour of its spectra as they were (measured with
// them, or worked out from them), and its densities were measured under a
// status it does not state: once a patch's spectrum changes, its cells of
// those columns no longer hold its colour. XYZ and L*a*b* are derived again
// from the changed spectra under the condition the header states, as reading
// the file derives them where it has no such columns; where that condition
// gives no colour they are left out, and so are densities, which cannot be
// taken again under an unknown status. Values the caller changed itself stay.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "chartkit/model/chart_model.h"
#include "chartkit/writing/table_file.h"

namespace chartkit {

struct StaleColour {
    std::vector<std::size_t> patches;   ///< the rows (0-based) whose spectra changed
    std::vector<std::string> rederived; ///< fields whose cells of those rows were derived again
    std::string condition;              ///< what they were derived under ("D50/2°")
    std::vector<std::string> dropped;   ///< XYZ and L*a*b* fields left out
    std::string why;                    ///< why they were left out, not derived
    std::vector<std::string> droppedDensities; ///< density fields left out

    bool Empty() const { return rederived.empty() && dropped.empty() && droppedDensities.empty(); }
};

/// Whether the caller changed the values of the space (Xyz, Lab, Density) of
/// row `row` itself: those are written as given.
using CallerChanged = std::function<bool(Space space, std::size_t row)>;

/// Mends the XYZ, L*a*b* and density columns of `table`, whose spectra of the
/// rows `changed` (0-based, ascending) are already the new ones, and says what
/// it did. Nothing when the table has none of those columns, or the caller
/// changed them in every changed row.
StaleColour RefreshStaleColour(TableFile& table, const std::vector<std::size_t>& changed,
                               const CallerChanged& callerChanged);

/// What RefreshStaleColour did, in a sentence or two; empty when nothing.
std::string DescribeStaleColour(const StaleColour& stale);

} // namespace chartkit
