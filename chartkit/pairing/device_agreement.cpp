/*
 * Compares the device values of paired patches in two charts and puts the disagreements into
 * words. CheckDeviceValues records one line per differing pair, naming both samples and their
 * values. DisagreementText then sums these lines up and quotes the first three.
 */
#include "chartkit/pairing/device_agreement.h"

#include <algorithm>
#include <cmath>

#include "chartkit/pairing/device_value_pairing.h"
#include "chartkit/text/number_format.h"

namespace chartkit {
namespace {

// Each value is rounded to 4 decimals and printed in its shortest form after the space's title, so
// 12.345678 becomes 12.3457.
std::string Values(const std::vector<double>& values, Space space) {
    std::string text;
    for (const double value : values) {
        text += (text.empty() ? "" : " ") + FormatShortest(RoundToDecimals(value, 4));
    }
    return std::string(NameOf(space).title) + " " + text;
}

// Whether the patch has device values at all (a patch without them has NaN throughout).
bool AnyValue(const std::vector<double>& values) {
    return std::any_of(values.begin(), values.end(),
                       [](double value) { return !std::isnan(value); });
}

std::string Sample(const Chart& chart, std::size_t index) {
    // Sample numbers are 1-based, so index 2 gives "sample 3 (SAMPLE_ID A3) of" followed by the
    // chart's name.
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
    // Charts that share no device space give checked 0 and no disagreements.
    if (device.channels == 0) {
        return result;
    }
    const Space space = device.space;
    result.space = NameOf(space).title;
    const DeviceValues a = DeviceValuesOf(first, device);
    const DeviceValues b = DeviceValuesOf(second, device);
    for (const PatchPair& pair : pairing.pairs) {
        const std::vector<double>& va = a.patches[pair.first];
        const std::vector<double>& vb = b.patches[pair.second];
        // A pair where either patch has no device value is neither counted nor reported.
        if (!AnyValue(va) || !AnyValue(vb)) {
            continue;
        }
        ++result.checked;
        // Only the channels both patches have are compared. The first channel that is off records
        // the pair once and ends its check.
        for (std::size_t c = 0; c < va.size() && c < vb.size(); ++c) {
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
    // Returns empty when nothing disagrees, including when no pair was checked.
    if (agreement.disagreements.empty()) {
        return "";
    }
    std::string text = std::to_string(agreement.disagreements.size()) + " of " +
                       std::to_string(agreement.checked) + " pairs by " + PairByText(pairing.by) +
                       " differ in their " + agreement.space + " values by more than " +
                       FormatShortest(tolerance) + ": ";
    // At most three lines are quoted: with 5 of 40 pairs differing, the text gives the first three
    // lines followed by "; ...".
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
