/*
 * Computes tone values per ink of a printed chart. ComputeToneValues first checks the chart kind,
 * that the densities or XYZ have one entry per patch, and that there is paper. SortPatches then
 * classes each patch as one ink's solid or tint, grouping near-equal tints. TakeSteps averages
 * each group, the solid and the paper, and applies Murray-Davies or SCTV. The parsing and naming
 * functions map the method to and from text.
 */
#include "chartkit/press/tone_values.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "chartkit/difference/ascii_names.h"

namespace chartkit {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The tints of one ink, grouped by nominal value, and its solid.
struct InkPatches {
    std::vector<std::pair<double, std::vector<std::size_t>>> tints; ///< nominal percent, patches
    std::vector<std::size_t> solid;
};

// A patch counts only with exactly one finite value per channel; any other length or a NaN drops
// it from tints and solids.
bool Usable(const std::vector<double>& values, std::size_t channels) {
    return values.size() == channels &&
           std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

std::vector<InkPatches> SortPatches(const ToneInput& input, std::size_t channels) {
    std::vector<InkPatches> inks(channels);
    const double full = input.device.full;
    const double tolerance = input.tolerance;
    for (std::size_t p = 0; p < input.device.patches.size(); ++p) {
        const std::vector<double>& v = input.device.patches[p];
        if (!Usable(v, channels)) {
            continue;
        }
        std::size_t inked = 0;
        std::size_t ink = 0;
        for (std::size_t c = 0; c < channels; ++c) {
            // Values at or under the tolerance count as zero, so a patch with every channel there
            // has no ink and is skipped, as is one with two inks.
            if (v[c] > tolerance) {
                ++inked;
                ink = c;
            }
        }
        if (inked != 1) {
            continue;
        }
        // With full 100 and tolerance 0.5, a value of 99.5 or more is solid.
        if (v[ink] >= full - tolerance) {
            inks[ink].solid.push_back(p);
            continue;
        }
        const double nominal = v[ink] / full * 100.0;
        auto& tints = inks[ink].tints;
        const auto same = std::find_if(tints.begin(), tints.end(), [&](const auto& tint) {
            // The tolerance is in device units and nominals are in percent, so it is rescaled:
            // full 255 with tolerance 0.5 allows about 0.2 percent.
            return std::fabs(tint.first - nominal) <= tolerance / full * 100.0;
        });
        if (same == tints.end()) {
            tints.push_back({nominal, {p}});
        } else {
            // Repeats of a tint written a little apart (50, 50.2): their mean.
            const auto n = static_cast<double>(same->second.size());
            // Running mean: with 50 held once, 50.2 makes it (50 * 1 + 50.2) / 2 = 50.1, and later
            // tints are compared with this mean.
            same->first = (same->first * n + nominal) / (n + 1.0);
            same->second.push_back(p);
        }
    }
    for (InkPatches& ink : inks) {
        // Sorted so that the steps come out by ascending nominal.
        std::sort(ink.tints.begin(), ink.tints.end(),
                  [](const auto& x, const auto& y) { return x.first < y.first; });
    }
    return inks;
}

Xyz MeanXyz(const std::vector<Xyz>& all, const std::vector<std::size_t>& patches) {
    Xyz sum{0.0, 0.0, 0.0};
    std::size_t count = 0;
    for (const std::size_t i : patches) {
        const Xyz& v = all[i];
        // A patch with any non-finite coordinate is left out; with none left the mean is NaN,
        // which carries through to the tone value.
        if (std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z)) {
            sum.x += v.x;
            sum.y += v.y;
            sum.z += v.z;
            ++count;
        }
    }
    if (count == 0) {
        return {kNaN, kNaN, kNaN};
    }
    const auto n = static_cast<double>(count);
    return {sum.x / n, sum.y / n, sum.z / n};
}

// The Murray-Davies filter of an ink: its Status filter for C, M, Y and K,
// else the one in which its solid is densest.
int FilterOf(const ToneInput& input, std::size_t channel, const Densities& solid,
             const Densities& paper) {
    if (input.device.kind == DeviceKind::Cmyk) {
        // Channels 0 to 3 are C, M, Y and K, whose filters are red, green, blue and visual at the
        // same indexes.
        return static_cast<int>(channel);
    }
    int best = 0;
    for (int f = 1; f < 3; ++f) {
        // Only the three colour filters compete, never visual, and on a tie the lower index stays.
        // Example: solid less paper of 0.9, 1.3 and 0.4 picks green (1).
        if (solid[f] - paper[f] > solid[best] - paper[best]) {
            best = f;
        }
    }
    return best;
}

// One ink's steps by Murray-Davies or SCTV.
void TakeSteps(const ToneInput& input, ToneMethod method, const std::vector<std::size_t>& paper,
               const InkPatches& patches, InkTones& ink) {
    const auto tone = [&](const std::vector<std::size_t>& tint) {
        if (method == ToneMethod::Sctv) {
            return SpotColourToneValue(MeanXyz(input.xyz, tint), MeanXyz(input.xyz, patches.solid),
                                       MeanXyz(input.xyz, paper), input.white);
        }
        // Paper and solid are averaged again for each tint, and filter is set again each time to
        // the same value.
        const Densities white = MeanDensities(input.densities, paper);
        const Densities solid = MeanDensities(input.densities, patches.solid);
        ink.filter = FilterOf(input, ink.channel, solid, white);
        const auto f = static_cast<std::size_t>(ink.filter);
        // Both densities are taken less the paper's, as MurrayDavies expects.
        return MurrayDavies(MeanDensities(input.densities, tint)[f] - white[f],
                            solid[f] - white[f]);
    };
    for (const auto& [nominal, members] : patches.tints) {
        ToneStep step;
        step.nominal = nominal;
        step.toneValue = tone(members);
        step.increase = step.toneValue - nominal;
        // Counts every patch of the group, including any whose values were skipped as non-finite
        // in the mean.
        step.patches = members.size();
        ink.steps.push_back(step);
    }
}

} // namespace

std::optional<ToneMethod> ParseToneMethod(std::string_view text) {
    const std::string word = AsciiLower(text);
    // Lower-cased first, so "MD" and "Murray-Davies" also match.
    if (word == "murray-davies" || word == "md") {
        return ToneMethod::MurrayDavies;
    }
    if (word == "sctv") {
        return ToneMethod::Sctv;
    }
    return std::nullopt;
}

const char* ToneMethodName(ToneMethod method) {
    return method == ToneMethod::Sctv ? "sctv" : "murray-davies";
}

const char* ToneMethodLabel(ToneMethod method) {
    return method == ToneMethod::Sctv ? "SCTV (ISO 20654)" : "Murray-Davies";
}

double MurrayDavies(double tint, double solid) {
    // Example: tint 0.3 and solid 1.4 give 100 * (1 - 0.501) / (1 - 0.040), about 52.0.
    return 100.0 * (1.0 - std::pow(10.0, -tint)) / (1.0 - std::pow(10.0, -solid));
}

double SpotColourToneValue(const Xyz& tint, const Xyz& solid, const Xyz& paper, const Xyz& white) {
    const auto v = [](double t) {
        constexpr double kEpsilon = 216.0 / 24389.0;
        // The CIELAB function: the cube root above (6/29)^3 = 216/24389, and below it the linear
        // segment with slope 24389/27, which meets the cube root there.
        const double f = t > kEpsilon ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0;
        return 116.0 * f - 16.0;
    };
    const auto distance = [&](const Xyz& a, const Xyz& b) {
        return std::sqrt(std::pow(v(a.x / white.x) - v(b.x / white.x), 2.0) +
                         std::pow(v(a.y / white.y) - v(b.y / white.y), 2.0) +
                         std::pow(v(a.z / white.z) - v(b.z / white.z), 2.0));
    };
    // A tint equal to the paper gives 0, and one equal to the solid gives 100.
    return 100.0 * distance(tint, paper) / distance(solid, paper);
}

ToneValues ComputeToneValues(const ToneInput& input, ToneMethod method) {
    ToneValues result;
    result.method = method;
    const DeviceKind kind = input.device.kind;
    result.kind = kind;
    if (kind != DeviceKind::Cmyk && kind != DeviceKind::NColor) {
        result.why =
            kind == DeviceKind::Rgb ? "an RGB chart has no inks" : "the chart has no device values";
        return result;
    }
    const std::size_t channels = input.channelNames.size();
    // Presence is judged by count: a densities or XYZ list with one entry per device patch, and
    // only for the method asked for.
    const bool mdInput =
        method == ToneMethod::MurrayDavies && input.densities.size() == input.device.patches.size();
    const bool sctvInput =
        method == ToneMethod::Sctv && input.xyz.size() == input.device.patches.size();
    if (!mdInput && !sctvInput) {
        result.why = method == ToneMethod::Sctv ? "the chart has no XYZ"
                                                : "the chart has no densities (no spectra)";
        return result;
    }
    // Named paper patches take precedence; otherwise the paper group is found from the device
    // values with the same tolerance.
    const std::vector<std::size_t> paper =
        input.paper.empty() ? GroupMembers(PatchGroup::Paper, input.device, input.tolerance)
                            : input.paper;
    if (paper.empty()) {
        result.why = "the chart has no paper patch (all device values 0)";
        return result;
    }
    const std::vector<InkPatches> sorted = SortPatches(input, channels);
    for (std::size_t c = 0; c < channels; ++c) {
        InkTones ink;
        ink.channel = c;
        ink.name = input.channelNames[c];
        // Tints are checked first, so an ink with neither reports "no tints"; every channel gets
        // an entry, with or without steps.
        if (sorted[c].tints.empty()) {
            ink.why = "no tints";
        } else if (sorted[c].solid.empty()) {
            ink.why = "no solid";
        } else {
            TakeSteps(input, method, paper, sorted[c], ink);
        }
        result.inks.push_back(std::move(ink));
    }
    return result;
}

} // namespace chartkit
