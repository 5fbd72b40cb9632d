/*
 * Assembles one chart's ToneInput (device values, ink names, a named paper, and densities or XYZ
 * by method) and passes it to ComputeToneValues, carrying over why densities were missing.
 */
#include "chartkit/press/chart_tone_values.h"

#include "chartkit/errors/chart_error.h"
#include "chartkit/pairing/device_value_pairing.h"
#include "chartkit/press/chart_densities.h"

namespace chartkit {

std::vector<std::string> InkNames(const Chart& chart, DeviceKind kind) {
    if (kind == DeviceKind::Cmyk) {
        return {"C", "M", "Y", "K"};
    }
    // Any kind other than CMYK and n-colour gets no names.
    return kind == DeviceKind::NColor ? chart.NColorNames() : std::vector<std::string>{};
}

std::vector<Densities> ToneDensities(const Chart& chart, DensityStatus status, std::string& why) {
    try {
        return DensitiesOf(chart, status);
    } catch (const ChartError& error) {
        // A chart without spectra yields an empty result and a reason, so tone values still come
        // back instead of an exception.
        why = std::string(error.what()) +
              "; Murray-Davies tone values are taken from densities (SCTV from colour)";
        return {};
    }
}

ToneValues ChartToneValues(const Chart& chart, const ChartColour& colour,
                           const ToneOptions& options) {
    ToneInput input;
    input.device = DeviceValuesOf(chart);
    input.channelNames = InkNames(chart, input.device.kind);
    input.tolerance = options.tolerance;
    // Only a named paper is looked up here, and an unknown name throws ChartError out of this
    // function; otherwise input.paper stays empty.
    if (!options.paper.empty()) {
        input.paper = PaperPatches(chart, options.paper, options.tolerance);
    }
    std::string why;
    if (options.method == ToneMethod::MurrayDavies &&
        (input.device.kind == DeviceKind::Cmyk || input.device.kind == DeviceKind::NColor)) {
        input.densities = ToneDensities(chart, options.status, why);
    }
    if (options.method == ToneMethod::Sctv && colour.White()) {
        input.white = *colour.White();
        for (std::size_t i = 0; i < chart.Patches().size(); ++i) {
            input.xyz.push_back(colour.XyzOf(i));
        }
    }
    ToneValues values = ComputeToneValues(input, options.method);
    // Overrides values.why only when densities failed; otherwise ComputeToneValues's own reason
    // stands.
    if (!why.empty()) {
        values.why = why;
    }
    return values;
}

} // namespace chartkit
