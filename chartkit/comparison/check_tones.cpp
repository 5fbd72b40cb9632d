/*
 * Gathers each chart's tone inputs over the paired patches and compares the two sides.
 * CompareChartTones picks one set of ink names and calls SideTones once per side. Both sides take
 * the comparison's device values, so the pairs supply them even to a chart that lacks its own.
 * Device values other than CMYK or n-colour skip the inputs and compare an empty input with
 * itself.
 */
#include "chartkit/comparison/check_tones.h"

#include "chartkit/pairing/device_value_pairing.h"

namespace chartkit {
namespace {

// One side's input over the pairs: its densities or XYZ, the pairs' device values.
ToneValues SideTones(const Chart& chart, const ChartColour& colour,
                     const ChartComparison& comparison, const std::vector<std::string>& names,
                     bool referenceSide, const ToneOptions& options) {
    ToneInput input;
    input.device = comparison.device;
    input.channelNames = names;
    input.tolerance = options.tolerance;
    std::string why;
    std::vector<Densities> densities;
    // Densities are read only for ToneMethod::MurrayDavies, and XYZ only for Sctv with a white, so
    // each input holds just what its method uses.
    if (options.method == ToneMethod::MurrayDavies) {
        densities = ToneDensities(chart, options.status, why);
    }
    if (colour.White()) {
        input.white = *colour.White();
    }
    for (const ComparedPair& pair : comparison.pairs) {
        // The side's own patch index picks its densities and XYZ, so entry k of either input
        // belongs to pair k.
        const std::size_t index = referenceSide ? pair.reference : pair.measured;
        if (!densities.empty()) {
            input.densities.push_back(densities[index]);
        }
        if (options.method == ToneMethod::Sctv && colour.White()) {
            input.xyz.push_back(colour.XyzOf(index));
        }
    }
    ToneValues values = ComputeToneValues(input, options.method);
    // A fault text from ToneDensities replaces any reason ComputeToneValues set.
    if (!why.empty()) {
        values.why = why;
    }
    return values;
}

} // namespace

ToneComparison CompareChartTones(const Chart& reference, const ChartColour& referenceColour,
                                 const Chart& measured, const ChartColour& measuredColour,
                                 const ChartComparison& comparison, const ToneOptions& options) {
    const DeviceKind kind = comparison.device.kind;
    if (kind != DeviceKind::Cmyk && kind != DeviceKind::NColor) {
        ToneInput none;
        none.device = comparison.device;
        const ToneValues values = ComputeToneValues(none, options.method);
        ToneValues same = values;
        same.why.clear(); // said once, of the reference
        ToneComparison result = CompareToneValues(values, same, options.tolerance);
        result.status = options.status;
        return result;
    }
    // The measured chart supplies the names only when the reference file has no device channels.
    const Chart& source = FileDevice(reference).channels > 0 ? reference : measured;
    const std::vector<std::string> names = InkNames(source, kind);
    ToneComparison result = CompareToneValues(
        SideTones(reference, referenceColour, comparison, names, true, options),
        SideTones(measured, measuredColour, comparison, names, false, options), options.tolerance);
    result.status = options.status;
    return result;
}

} // namespace chartkit
