// The merged file as one table, built before anything is written: the
// library's merge writer gives the columns it has lists for (its device
// values and measurements, each cell as it writes them, or the columns it
// appends to the target's rows), and the layer adds what the library has no
// list for: the target's identification, header, ids, names and other text
// columns, the keywords of the measurement, spectra in Argyll's naming where
// the measurement has it. TableFileText writes the table in one pass.
#pragma once

#include <string>
#include <vector>

#include "chartkit/model/chart_model.h"
#include "chartkit/writing/merged_file.h"
#include "chartkit/writing/table_file.h"

namespace chartkit {

struct MergedFile {
    TableFile table;
    /// With appendMissing: the fields appended to the target's.
    std::vector<std::string> appended;
    /// What the merged file changes against its inputs, one sentence each.
    MergeChanges changes;
    /// What of the measurement the merged file does not carry, one sentence each.
    std::vector<std::string> dropped;
};

/// The merged file of `target`, whose chart object holds the measurements of
/// `measured` in the target's patch order (the library's merge writers take
/// them from there), with every column of the target and only the measured
/// spaces it lacks appended (`appendMissing`, working the larger of
/// ORIGINAL_NUMBER_OF_SETS and NUMBER_OF_SETS with `exact`), or with the data
/// block rebuilt from the target's device values. 0, or the library's result
/// code (22, 24) when its merge writer refuses.
int ComposeMergedFile(const Chart& target, const Chart& measured, bool appendMissing, bool exact,
                      MergedFile& merged);

} // namespace chartkit
