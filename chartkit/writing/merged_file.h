// What the merged file needs beyond the library's merge columns for the tools
// of the target's family: the identification they read, the keywords of a
// profiling tool's measurement file, and the target's device values as the
// target file writes them.
//
// A profiling tool's target (CTI1, CTI2) together with its measurement is that
// tool's measurement file (CTI3), which its profiler reads only with that
// identification, a DEVICE_CLASS and a COLOR_REP that names both the device
// and the measurement space ("RGB_XYZ", "CMYK_LAB"). The library's merge
// writer writes RGB values as whole numbers and CMYK in six digits; the
// target's own text of them is what its tools wrote.
#pragma once

#include <string>
#include <vector>

#include "chartkit/model/chart_model.h"
#include "chartkit/writing/table_file.h"

namespace chartkit {

/// The changes the merge made against its inputs, one sentence each, for the user.
using MergeChanges = std::vector<std::string>;

/// The merged file's identification: the target's own word, CTI3 in place of
/// a profiling target's CTI1 or CTI2 (a change), CGATS.17 where the target has
/// none.
std::string MergedIdentification(const Chart& target, MergeChanges& changes);

/// For a CTI1 or CTI2 target, sets the DEVICE_CLASS (the measurement's, else
/// OUTPUT for a printed CTI2 target and DISPLAY for a CTI1) and the COLOR_REP
/// (the measurement's when it names a measurement space, else the target's
/// with "_XYZ" when the merged file holds XYZ the measurement holds or its
/// spectra give, "_LAB" otherwise) in `merged`'s header, each where the
/// header has the keyword, else at `insertAt`; each value other than the
/// target's is a change.
void SetMeasurementKeywords(TableFile& merged, std::size_t insertAt, const Chart& target,
                            const Chart& measured, MergeChanges& changes);

/// Writes the target's own text into the device value cells (RGB_, CMYK_) of
/// `merged`, whose rows are the target's in order, where it differs from the
/// merge writer's numbers; the rows changed are counted in one change.
void UseTargetDeviceText(TableFile& merged, const Chart& target, MergeChanges& changes);

} // namespace chartkit
