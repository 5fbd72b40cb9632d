#include "chartkit/pairing/device_agreement.h"

#include <algorithm>
#include <cmath>

#include "chartkit/model/patch_values.h"
#include "chartkit/pairing/device_value_pairing.h"
#include "chartkit/text/number_format.h"

namespace chartkit {
namespace {

std::string Values(const std::vector<double>& values, Space space) {
    std::string text;
    for (const double value : values) {
        text += (text.empty() ? "" : " ") + FormatShortest(RoundToDecimals(value, 4));
    }
    return std::string(NameOf(space).title) + " " + text;
}

std::string Sample(const Chart& chart, std::size_t index) {
    std::string text = "sample " + std::to_string(index + 1);
    if (chart.HasSampleIds()) {
        text += " (SAMPLE_ID " + chart.SampleId(index) + ")";
    }
    return text + " of " + chart.Name();
}

} // namespace

DeviceAgreement CheckDeviceValues(const Chart& first, const Chart& second, const Pairing& pairing,
                                  double tolerance) {
    DeviceAgreement result;
    const DeviceChannels device = CommonDevice(first, second);
    if (device.channels == 0) {
        return result;
    }
    const Space space = device.space;
    const std::size_t channels = device.channels;
    result.space = NameOf(space).title;
    for (const PatchPair& pair : pairing.pairs) {
        const CColorPatch& a = first.Patches()[pair.first];
        const CColorPatch& b = second.Patches()[pair.second];
        if (!Chart::PatchHas(a, space) || !Chart::PatchHas(b, space)) {
            continue;
        }
        const std::vector<double> va = SpaceNumbers(a, space, channels);
        const std::vector<double> vb = SpaceNumbers(b, space, channels);
        ++result.checked;
        for (std::size_t c = 0; c < channels && c < va.size() && c < vb.size(); ++c) {
            // A NaN compares false, so it counts as a disagreement too.
            if (!(std::fabs(va[c] - vb[c]) <= tolerance)) {
                result.disagreements.push_back(
                    Sample(first, pair.first) + " has " + Values(va, space) + ", " +
                    Sample(second, pair.second) + " has " + Values(vb, space));
                break;
            }
        }
    }
    return result;
}

std::string DisagreementText(const DeviceAgreement& agreement, const Pairing& pairing,
                             double tolerance) {
    if (agreement.disagreements.empty()) {
        return "";
    }
    std::string text = std::to_string(agreement.disagreements.size()) + " of " +
                       std::to_string(agreement.checked) + " pairs by " + PairByText(pairing.by) +
                       " differ in their " + agreement.space + " values by more than " +
                       FormatShortest(tolerance) + ": ";
    const std::size_t shown = std::min<std::size_t>(agreement.disagreements.size(), 3);
    for (std::size_t i = 0; i < shown; ++i) {
        text += (i ? "; " : "") + agreement.disagreements[i];
    }
    if (agreement.disagreements.size() > shown) {
        text += "; ...";
    }
    return text;
}

} // namespace chartkit
