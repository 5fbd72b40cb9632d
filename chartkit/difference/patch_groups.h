// Groups of patches chosen by their device values, for tolerances that apply
// to part of a chart: paper white, solids, overprints, greys.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace chartkit {

enum class DeviceKind { None, Cmyk, Rgb, NColor };

/// The device values of a chart's patches, one vector per patch (C, M, Y, K;
/// R, G, B; or the n-colour channels in file order). `full` is the value of a
/// channel at full strength: 100 for percentages (CMYK, n-colour, RGB in
/// percent), 255 for 8-bit RGB.
struct DeviceValues {
    DeviceKind kind = DeviceKind::None;
    double full = 100.0;
    std::vector<std::vector<double>> patches;
};

/// The full strength of RGB values as the numbers suggest: 255 when any finite
/// value exceeds 100, otherwise 100. A guess for charts that do not say.
double GuessRgbFull(const std::vector<std::vector<double>>& patches);

/// A channel counts as 0 when its value is at most `tolerance`, and as full
/// when it is at least full - `tolerance`; two channels are equal when they
/// differ by at most `tolerance` (file units).
///
///              CMYK                         RGB                    n-colour
/// all          every patch                  every patch            every patch
/// paper        C = M = Y = K = 0            R = G = B = full       every channel 0
/// solids       one of C, M, Y, K full,      one channel full,      one channel full,
///              the others 0                 the others 0           the others 0
/// overprints   two or three of C, M, Y      two channels full,     two or three channels
///              full, the rest 0 (K too)     the third 0            full, the rest 0
/// greys        k-tints and cmy-greys        R = G = B < full       none
///                                           (black included)
/// k-tints      C = M = Y = 0, 0 < K < full  none                   none
/// cmy-greys    K = 0, M = Y > 0, C >= M,    none                   none
///              C < full (the grey-balance
///              patches: C50 M40 Y40 ...)
///
/// A patch without device values (wrong channel count, a non-finite value)
/// belongs to `all` alone.
enum class PatchGroup { All, Paper, Solids, Overprints, Greys, KTints, CmyGreys };

/// "all", "paper", "solids", "overprints", "greys", "k-tints", "cmy-greys".
const char* GroupName(PatchGroup group);
/// The group of a name as GroupName writes it, without regard to case; "grays"
/// and "gray" are read as "greys", "white" as "paper", "solid" and "overprint"
/// as their plurals.
std::optional<PatchGroup> ParseGroup(std::string_view name);

/// Whether one patch's device values put it in `group`.
bool InGroup(PatchGroup group, DeviceKind kind, double full, const std::vector<double>& values,
             double tolerance);
/// Indexes of the patches of `device` in `group`, in order (for `all`, every
/// patch of `device`). `tolerance` is meant to be below full / 2.
std::vector<std::size_t> GroupMembers(PatchGroup group, const DeviceValues& device,
                                      double tolerance);

} // namespace chartkit
