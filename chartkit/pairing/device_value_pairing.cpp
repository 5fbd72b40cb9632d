/*
 * Reads the device values a chart's file gives for its patches and pairs two charts by them.
 * FileDevice and CommonDevice pick one device space in a fixed order: CMYK, then RGB, then
 * n-colour channels, taking the library's n-colour names before Argyll's device columns.
 * DeviceValuesOf turns a chosen space into one vector per patch, with NaN wherever a value is
 * missing. PairByDevice finds the shared space, checks the tolerance, hands both value tables to
 * PairByDeviceValues and turns its matches into a Pairing.
 */
#include "chartkit/pairing/device_value_pairing.h"

#include <cmath>
#include <limits>

#include "chartkit/difference/device_pairing.h"
#include "chartkit/errors/chart_error.h"
#include "chartkit/model/device_channels.h"
#include "chartkit/model/patch_values.h"

namespace chartkit {
namespace {

// NaN marks a channel a patch lacks, so a missing value is never mistaken for a real 0.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A space the library worked out from another, such as RGB from CMYK, does not count as supplied
// by the file.
bool Supplied(const Chart& chart, Space space) {
    return chart.Has(space) && !chart.Derived(space);
}

// Every space other than CMYK and RGB is read as n-colour.
DeviceKind KindOf(Space space) {
    switch (space) {
    case Space::Cmyk:
        return DeviceKind::Cmyk;
    case Space::Rgb:
        return DeviceKind::Rgb;
    default:
        return DeviceKind::NColor;
    }
}

std::vector<std::vector<double>> Values(const Chart& chart, const DeviceChannels& device) {
    // Argyll's columns are read from the whole cell table. The resize then pads with NaN vectors
    // up to the patch count, or cuts extra rows. For example, 38 rows for 40 patches leaves the
    // last 2 patches all NaN.
    if (device.argyll) {
        const TableCells cells = chart.Cells();
        std::vector<std::vector<double>> values =
            ArgyllDeviceValues(cells, FindArgyllDevice(cells));
        values.resize(chart.Patches().size(), std::vector<double>(device.channels, kNaN));
        return values;
    }
    const std::vector<double> missing(device.channels, kNaN);
    std::vector<std::vector<double>> values;
    values.reserve(chart.Patches().size());
    for (const CColorPatch& patch : chart.Patches()) {
        std::vector<double> v = Chart::PatchHas(patch, device.space)
                                    ? SpaceNumbers(patch, device.space, device.channels)
                                    : missing;
        // A patch's numbers are padded with NaN, or cut, to exactly `device.channels`, so every
        // row has the same width.
        v.resize(device.channels, kNaN);
        values.push_back(std::move(v));
    }
    return values;
}

// The chart's n-colour channels: the library's, else Argyll's device columns.
DeviceChannels ChannelsOf(const Chart& chart) {
    DeviceChannels device;
    device.space = Space::NColor;
    // The channel count is the number of names, so it is 0 when neither the library nor the cells
    // give any names.
    if (chart.Has(Space::NColor) && !chart.NColorNames().empty()) {
        device.names = chart.NColorNames();
    } else {
        const ArgyllDevice argyll = FindArgyllDevice(chart.Cells());
        device.argyll = argyll.Found();
        device.names = argyll.names;
    }
    device.channels = device.names.size();
    return device;
}

} // namespace

DeviceChannels FileDevice(const Chart& chart) {
    if (Supplied(chart, Space::Cmyk)) {
        return {Space::Cmyk, 4, false, {}};
    }
    if (Supplied(chart, Space::Rgb)) {
        return {Space::Rgb, 3, false, {}};
    }
    const DeviceChannels channels = ChannelsOf(chart);
    // A chart without channels gets a default DeviceChannels, so no NColor space or Argyll flag is
    // left over from ChannelsOf.
    return channels.channels > 0 ? channels : DeviceChannels();
}

DeviceChannels CommonDevice(const Chart& first, const Chart& second) {
    // CMYK is tested before RGB, so charts that supply both are compared by CMYK.
    if (Supplied(first, Space::Cmyk) && Supplied(second, Space::Cmyk)) {
        return {Space::Cmyk, 4, false, {}};
    }
    if (Supplied(first, Space::Rgb) && Supplied(second, Space::Rgb)) {
        return {Space::Rgb, 3, false, {}};
    }
    const DeviceChannels a = ChannelsOf(first);
    const DeviceChannels b = ChannelsOf(second);
    // Names are compared only when both sides are Argyll columns. A library set and an Argyll set
    // of the same count pass. The first chart's channels are returned.
    if (a.channels == 0 || a.channels != b.channels ||
        (a.argyll && b.argyll && a.names != b.names)) {
        return {};
    }
    return a;
}

DeviceValues DeviceValuesOf(const Chart& chart, const DeviceChannels& device) {
    DeviceValues values;
    // With no channels the kind is left at its default.
    if (device.channels == 0) {
        return values;
    }
    values.kind = KindOf(device.space);
    // Each chart reads its own channels: the library's or Argyll's columns.
    values.patches =
        device.space == Space::NColor ? Values(chart, ChannelsOf(chart)) : Values(chart, device);
    values.full = values.kind == DeviceKind::Rgb ? GuessRgbFull(values.patches) : 100.0;
    return values;
}

DeviceValues DeviceValuesOf(const Chart& chart) {
    return DeviceValuesOf(chart, FileDevice(chart));
}

Pairing PairByDevice(const Chart& reference, const Chart& measured, double tolerance) {
    const DeviceChannels device = CommonDevice(reference, measured);
    if (device.channels == 0) {
        throw ChartError("cannot pair by device values: " + reference.Name() + " and " +
                         measured.Name() + " carry none of the same kind in their files");
    }
    // The negated test also rejects NaN, and isfinite rejects infinity.
    if (!(tolerance >= 0.0) || !std::isfinite(tolerance)) {
        throw ChartError("the tolerance of a pairing by device values must be a number from 0");
    }
    const DevicePairing found =
        PairByDeviceValues(DeviceValuesOf(reference, device).patches,
                           DeviceValuesOf(measured, device).patches, tolerance);
    Pairing pairing;
    pairing.by = PairBy::Device;
    for (const DeviceMatch& match : found.matches) {
        // Each pair takes the first of the matched reference patches, and all of them are kept as
        // repeats.
        pairing.pairs.push_back({match.references.front(), match.measured});
        pairing.repeatsFirst.push_back(match.references);
    }
    // Reference patches that no measured patch matched are not recorded anywhere.
    pairing.unpairedSecond = found.unpairedMeasured;
    return pairing;
}

} // namespace chartkit
