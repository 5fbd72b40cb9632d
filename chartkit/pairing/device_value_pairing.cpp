#include "chartkit/pairing/device_value_pairing.h"

#include <cmath>
#include <limits>

#include "chartkit/difference/device_pairing.h"
#include "chartkit/errors/chart_error.h"
#include "chartkit/model/patch_values.h"

namespace chartkit {
namespace {

bool Supplied(const Chart& chart, Space space) {
    return chart.Has(space) && !chart.Derived(space);
}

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
    const std::vector<double> missing(device.channels, std::numeric_limits<double>::quiet_NaN());
    std::vector<std::vector<double>> values;
    values.reserve(chart.Patches().size());
    for (const CColorPatch& patch : chart.Patches()) {
        std::vector<double> v = Chart::PatchHas(patch, device.space)
                                    ? SpaceNumbers(patch, device.space, device.channels)
                                    : missing;
        v.resize(device.channels, std::numeric_limits<double>::quiet_NaN());
        values.push_back(std::move(v));
    }
    return values;
}

} // namespace

DeviceChannels FileDevice(const Chart& chart) {
    if (Supplied(chart, Space::Cmyk)) {
        return {Space::Cmyk, 4};
    }
    if (Supplied(chart, Space::Rgb)) {
        return {Space::Rgb, 3};
    }
    if (chart.Has(Space::NColor) && !chart.NColorNames().empty()) {
        return {Space::NColor, chart.NColorNames().size()};
    }
    return {};
}

DeviceChannels CommonDevice(const Chart& first, const Chart& second) {
    if (Supplied(first, Space::Cmyk) && Supplied(second, Space::Cmyk)) {
        return {Space::Cmyk, 4};
    }
    if (Supplied(first, Space::Rgb) && Supplied(second, Space::Rgb)) {
        return {Space::Rgb, 3};
    }
    if (first.Has(Space::NColor) && second.Has(Space::NColor) && !first.NColorNames().empty() &&
        first.NColorNames().size() == second.NColorNames().size()) {
        return {Space::NColor, first.NColorNames().size()};
    }
    return {};
}

DeviceValues DeviceValuesOf(const Chart& chart, const DeviceChannels& device) {
    DeviceValues values;
    if (device.channels == 0) {
        return values;
    }
    values.kind = KindOf(device.space);
    values.patches = Values(chart, device);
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
    if (!(tolerance >= 0.0) || !std::isfinite(tolerance)) {
        throw ChartError("the tolerance of a pairing by device values must be a number from 0");
    }
    const DevicePairing found =
        PairByDeviceValues(Values(reference, device), Values(measured, device), tolerance);
    Pairing pairing;
    pairing.by = PairBy::Device;
    for (const DeviceMatch& match : found.matches) {
        pairing.pairs.push_back({match.references.front(), match.measured});
        pairing.repeatsFirst.push_back(match.references);
    }
    pairing.unpairedSecond = found.unpairedMeasured;
    return pairing;
}

} // namespace chartkit
