// The device values of a chart's patches as its file gives them (CMYK, RGB or
// n-colour channels), and two charts paired by them: a media wedge against
// characterisation data, whatever their ids and row order.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "chartkit/difference/patch_groups.h"
#include "chartkit/model/chart_model.h"
#include "chartkit/pairing/patch_pairing.h"

namespace chartkit {

/// A device space and its channel count.
struct DeviceChannels {
    Space space = Space::Cmyk;
    std::size_t channels = 0; ///< 0 when there is none
    /// n-colour: the channels are Argyll's device columns (CMYKOG_C ...,
    /// GRAY_K; FindArgyllDevice), read from the file's cells, rather than the
    /// library's n-colour channels.
    bool argyll = false;
    std::vector<std::string> names; ///< n-colour: the channels' field names
};

/// The device space the chart's file supplies: CMYK, else RGB, else the
/// library's n-colour channels, else Argyll's device columns as n-colour
/// channels (values the library works out, such as RGB from CMYK, do not
/// count). Channels 0 when the file has none.
DeviceChannels FileDevice(const Chart& chart);
/// The first device space both files supply, in the same order: n-colour
/// channels of the same count, and of the same names where both are Argyll's
/// device columns (CMYKOG is not CMYKRB). Channels 0 when they share none.
DeviceChannels CommonDevice(const Chart& first, const Chart& second);

/// The chart's values of `device` (whose channels must be the chart's own, as
/// FileDevice or CommonDevice give them), one vector of `device.channels`
/// values per patch (NaN throughout for a patch without them), with the kind
/// and the full
/// strength of a channel (100; for RGB, 255 when a value exceeds 100, as
/// GuessRgbFull takes it).
DeviceValues DeviceValuesOf(const Chart& chart, const DeviceChannels& device);
/// The same in the chart's own file device space; kind None when it has none.
DeviceValues DeviceValuesOf(const Chart& chart);

/// Pairs each patch of `measured` with the patch of `reference` whose device
/// values lie within `tolerance` on every channel, the nearest first
/// (PairByDeviceValues). The pairs stand in measured order, each with the
/// reference's repeats of those values (`repeatsFirst`); measured patches
/// without a partner are `unpairedSecond`. Reference patches no measured
/// patch matched are not listed: a wedge checks a part of its reference.
/// ChartError when the files share no device space or the tolerance is
/// negative.
Pairing PairByDevice(const Chart& reference, const Chart& measured, double tolerance);

} // namespace chartkit
