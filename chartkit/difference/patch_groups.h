// Groups of patches chosen by their device values, for tolerances that apply
// to part of a chart: paper white, solids, overprints, greys.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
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
/// solids       one of C, M, Y, K full, or   one channel full,      one channel full,
///              two of C, M, Y full (the     the others 0           the others 0
///              overprints red, green,
///              blue); the rest 0
/// primaries    one of C, M, Y full, the     one channel full,      none
///              rest 0 (K too)               the others 0
/// overprints   two or three of C, M, Y      two channels full,     two or three channels
///              full, the rest 0 (K too)     the third 0            full, the rest 0
/// greys        K alone above 0 (its solid   R = G = B < full       none
///              too) and cmy-greys           (black included)
/// k-tints      C = M = Y = 0, 0 < K < full  none                   none
/// cmy-greys    every near-neutral CMY       none                   none
///              combination: K = 0, M = Y >
///              0 and M <= C <= M + 20 % of
///              full, C <= 2 M (the grey-
///              balance patches 10/6/6 ...
///              100/85/85 and C = M = Y up
///              to the three-colour solid)
///
/// Three groups list the patches of published control wedges by their CMYK
/// values (percent), for the tolerance presets (tolerance_presets.h); a chart
/// of another device space has none of them:
/// iso12647-7-greys   the grey-balance patches of the ISO 12647-7 check of a
///                    Fogra Media Wedge V3: 10/6/6, 20/12/12, 40/27/27,
///                    60/45/45, 80/65/65, 100/85/85 (K 0)
/// idealliance-greys  the grey-balance patches of the IDEAlliance ISO 12647-7
///                    Control Wedge 2013: 3/2.24/2.24, 10/7.46/7.46,
///                    25/18.88/18.88, 50/40/40, 75/66.12/66.12,
///                    90/85.34/85.34 (K 0)
/// idealliance-tints  its single-ink ramps: C, M and Y at 10, 25, 50, 75 and
///                    100 %, K at 3, 10, 25, 50, 75, 90 and 100 %
///
/// A patch without device values (wrong channel count, a non-finite value)
/// belongs to `all` alone.
enum class PatchGroup {
    All,
    Paper,
    Solids,
    Primaries,
    Overprints,
    Greys,
    KTints,
    CmyGreys,
    Iso12647Greys,
    IdeallianceGreys,
    IdeallianceTints
};

/// "all", "paper", "solids", "primaries", "overprints", "greys", "k-tints",
/// "cmy-greys", "iso12647-7-greys", "idealliance-greys", "idealliance-tints".
const char* GroupName(PatchGroup group);
/// Every group name as GroupName writes it, comma-separated, for messages.
std::string GroupNames();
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

/// The CMYK values of a group that lists its patches; empty for the others.
const std::vector<std::vector<double>>& ListedPatches(PatchGroup group);
/// The listed patches of `group` no patch of `device` has (each channel
/// within `tolerance`), in the group's order; empty for a group that lists
/// none. A chart of another device space lacks them all.
std::vector<std::vector<double>> MissingPatches(PatchGroup group, const DeviceValues& device,
                                                double tolerance);
/// Device values as wedges write them: "100/85/85/0".
std::string DeviceValuesText(const std::vector<double>& values);

} // namespace chartkit
