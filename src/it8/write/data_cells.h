// The columns the library's writers write beyond their own: what the chart
// layer takes from the merge writers (each cell's text) when it writes the
// merged file itself, and what it hands the new-file writer (ids, spectral
// names and scale). Internal entries of the library, not exported.
#pragma once

#include <string>
#include <vector>

namespace it8 {

/// Fields and the cells of each row, in field order.
struct DataCells {
    std::vector<std::string> fields;
    std::vector<std::vector<std::string>> rows;
};

/// How a merge or new-file writer names and scales its spectral columns.
struct SpectralColumns {
    /// The field of each spectral value, in the order of the spectral list's
    /// names; empty: the writer's own names (after the list's).
    std::vector<std::string> fields;
    /// Spectral values are written times this (100: percent).
    double scale = 1.0;
};

/// What the new-file writer writes beyond its lists.
struct NewFileColumns {
    /// The SAMPLE_ID of each row in place of its row number (empty: 1 ... N).
    std::vector<std::string> sampleIds;
    SpectralColumns spectral;
};

} // namespace it8
