// What the merged file carries beyond the library's merge columns: those
// number the rows 1 ... N as SAMPLE_ID and hold only the colour spaces, so the
// target's ids, names, locations and other text columns come from the target,
// and the conditions the measurement was taken under (illuminant, observer,
// measurement condition, filter, instrument) from the measurement's header.
#pragma once

#include <string>
#include <vector>

#include "chartkit/model/chart_model.h"
#include "chartkit/writing/table_file.h"

namespace chartkit {

/// The header keywords of a measurement that say how it was taken, in the
/// spellings the layer reads, and the instrument; the spectral layout
/// keywords go with spectra.
bool IsMeasurementKeyword(const std::string& key);

/// Carries into `merged` (the merged file's table, one row per patch of the
/// target in order, `target` the target's own table): the target's SAMPLE_ID
/// text (or its instrument spelling) in the SAMPLE_ID column, and each column
/// of the target the merge writer has none of that holds no colour space
/// (SAMPLE_NAME, SAMPLE_LOC, an instrument's own fields) after it. Then
/// carries the measurement keywords of `measured` into the header (a value
/// the target states otherwise is replaced; spectral layout keywords only
/// when spectra are written, and not at all when they are written in Argyll's
/// naming, whose layout the caller states). Each change is one sentence in
/// `changes`; every measured keyword that is not carried is named in one
/// sentence in `dropped`.
void CarryIntoMerged(TableFile& merged, const TableFile& target, const Chart& measured,
                     bool argyllSpectra, std::vector<std::string>& changes,
                     std::vector<std::string>& dropped);

/// The fields of `chart`'s table (as written, in file order) that `merged`
/// has no column of. A sample id field counts as carried when `merged` has
/// SAMPLE_ID; for the `measurement`, so do colour-space fields, which the
/// writer writes from the measured values under its own names.
std::vector<std::string> FieldsLeftOut(const TableFile& merged, const Chart& chart,
                                       bool measurement);

} // namespace chartkit
