// What the merge writer's file needs before it is handed on: the
// identification the tools of the target's family read, and the target's
// device values as the target file writes them.
//
// The library's merge writers put "CGATS.17" first unless the target's first
// line already names that format, and keep the target's own identification
// (a profiling tool's "CTI2", say) as a bare second line; they keep RGB values
// as whole numbers. A profiling tool's target (CTI1, CTI2) together with its
// measurement is that tool's measurement file (CTI3), which its profiler reads
// only with that identification, a DEVICE_CLASS and a COLOR_REP that names
// both the device and the measurement space ("RGB_XYZ", "CMYK_LAB").
#pragma once

#include <string>
#include <vector>

#include "chartkit/model/chart_model.h"

namespace chartkit {

/// The changes FinishMergedText made, one sentence each, for the user.
using MergeChanges = std::vector<std::string>;

/// The merged file's text finished: `written` is what the writer wrote for
/// `target` (whose rows it holds in order) with the measurements of
/// `measured`. A stray second identification line is removed; a CTI1 or CTI2
/// target gives a CTI3 file, with DEVICE_CLASS (the measurement's, else
/// OUTPUT for a printed CTI2 target and DISPLAY for a CTI1) and COLOR_REP (the
/// measurement's when it names a measurement space, else the target's with
/// "_XYZ" when the measurement holds XYZ or spectra, "_LAB" otherwise); the device value cells the
/// writer rounded take the target file's text again. Each change is added to
/// `changes`.
std::string FinishMergedText(const std::string& written, const Chart& target, const Chart& measured,
                             MergeChanges& changes);

} // namespace chartkit
