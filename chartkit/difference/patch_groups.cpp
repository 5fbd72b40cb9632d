/*
 * Sorts patches into named groups by their device values, so that a tolerance can apply to paper,
 * solids, greys or the patches of a published wedge. InGroup checks the channel count and
 * finiteness. It then hands the patch to InCmykGroup, InRgbGroup or InNColorGroup, which judge
 * each channel through a Levels of tolerance and full strength. GroupMembers runs InGroup over a
 * whole chart. The listed groups compare patches with fixed CMYK tables in percent, scaled to the
 * chart's full strength, and MissingPatches reports the table entries that no patch matches.
 * ParseGroup accepts every word in kGroupWords, while GroupName and GroupNames use only the first
 * word of each group.
 */
#include "chartkit/difference/patch_groups.h"

#include <algorithm>
#include <cmath>

#include "chartkit/difference/ascii_names.h"
#include "chartkit/difference/decimal_number.h"

namespace chartkit {
namespace {

// One spelling of a group; several entries may name the same group.
struct GroupWord {
    const char* word;
    PatchGroup group;
};

// Canonical names first: GroupName takes the first word of each group.
constexpr GroupWord kGroupWords[] = {
    {"all", PatchGroup::All},
    {"paper", PatchGroup::Paper},
    {"solids", PatchGroup::Solids},
    {"primaries", PatchGroup::Primaries},
    {"overprints", PatchGroup::Overprints},
    {"greys", PatchGroup::Greys},
    {"k-tints", PatchGroup::KTints},
    {"cmy-greys", PatchGroup::CmyGreys},
    {"iso12647-7-greys", PatchGroup::Iso12647Greys},
    {"idealliance-greys", PatchGroup::IdeallianceGreys},
    {"idealliance-tints", PatchGroup::IdeallianceTints},
    {"white", PatchGroup::Paper},
    {"solid", PatchGroup::Solids},
    {"overprint", PatchGroup::Overprints},
    {"grays", PatchGroup::Greys},
    {"grey", PatchGroup::Greys},
    {"gray", PatchGroup::Greys},
    {"cmy-grays", PatchGroup::CmyGreys},
    {"primary", PatchGroup::Primaries},
};

// How far cyan may stand above magenta and yellow in a near-neutral CMY
// patch: at most 20 points of full and at most twice M. The grey-balance
// patches of the control wedges hold C 0.8 to 15 points and up to 1.67 times
// M = Y (3/2.24/2.24, 20/12/12, 100/85/85); 100/40/40 or 30/10/10 are a
// cyan, not a grey.
constexpr double kGreyCyanLead = 20.0;

using Listed = std::vector<std::vector<double>>;

// Each table is a function-local static, built once on first use, so ListedPatches can return a
// reference to it.
const Listed& Iso12647Greys() {
    static const Listed values{{10, 6, 6, 0},   {20, 12, 12, 0}, {40, 27, 27, 0},
                               {60, 45, 45, 0}, {80, 65, 65, 0}, {100, 85, 85, 0}};
    return values;
}

const Listed& IdeallianceGreys() {
    static const Listed values{{3, 2.24, 2.24, 0}, {10, 7.46, 7.46, 0},   {25, 18.88, 18.88, 0},
                               {50, 40, 40, 0},    {75, 66.12, 66.12, 0}, {90, 85.34, 85.34, 0}};
    return values;
}

const Listed& IdeallianceTints() {
    // Builds 22 patches: C, M and Y each at 100, 75, 50, 25 and 10 with the other channels 0, then
    // K at 100, 90, 75, 50, 25, 10 and 3.
    static const Listed values = [] {
        Listed ramps;
        for (std::size_t ink = 0; ink < 3; ++ink) {
            for (const double tint : {100.0, 75.0, 50.0, 25.0, 10.0}) {
                std::vector<double> patch(4, 0.0);
                patch[ink] = tint;
                ramps.push_back(patch);
            }
        }
        for (const double tint : {100.0, 90.0, 75.0, 50.0, 25.0, 10.0, 3.0}) {
            ramps.push_back({0, 0, 0, tint});
        }
        return ramps;
    }();
    return values;
}

// NColor falls to the default of 0 along with None. InGroup checks the n-colour count on its own
// and rejects None by kind, because an empty None patch would match a count of 0.
std::size_t ChannelCount(DeviceKind kind) {
    switch (kind) {
    case DeviceKind::Cmyk:
        return 4;
    case DeviceKind::Rgb:
        return 3;
    default:
        return 0;
    }
}

// Each channel of a patch sorted into 0, full or between.
struct Levels {
    // Both values are in file units: with a tolerance of 0.5 and full at 255, values of 254.5 and
    // above are full and values of 0.5 and below are zero.
    double tolerance;
    double full;
    bool Zero(double v) const { return v <= tolerance; }
    bool Full(double v) const { return v >= full - tolerance; }
    bool Equal(double x, double y) const { return std::fabs(x - y) <= tolerance; }
};

// Whether the channels [first, last) hold `low` to `high` full values and every
// other channel of the patch is 0.
bool FullOf(const std::vector<double>& v, const Levels& at, std::size_t first, std::size_t last,
            std::size_t low, std::size_t high) {
    // A channel inside [first, last) counts only when it is full. A zero channel there is
    // accepted, but a value between zero and full fails, as does any non-zero channel outside the
    // range. Paper passes an empty range, so every channel must be zero. For CMYK solids,
    // 0/0/0/100 has one full channel in [0, 4), and 100/100/0/0 has two in [0, 3).
    std::size_t full = 0;
    for (std::size_t c = 0; c < v.size(); ++c) {
        if (c >= first && c < last && at.Full(v[c])) {
            ++full;
        } else if (!at.Zero(v[c])) {
            return false;
        }
    }
    return full >= low && full <= high;
}

// Whether the patch has the listed values, each channel within the tolerance.
bool Matches(const std::vector<double>& v, const std::vector<double>& listed, const Levels& at) {
    for (std::size_t c = 0; c < v.size(); ++c) {
        // `listed` is in percent, so 85 is compared with 85 when full is 100 and with 216.75 when
        // full is 255. The loop walks v's channels, so `listed` must be at least as long as v.
        if (!at.Equal(v[c], listed[c] * at.full / 100.0)) {
            return false;
        }
    }
    return true;
}

bool InCmykGroup(PatchGroup group, const std::vector<double>& v, const Levels& at) {
    const double c = v[0], m = v[1], y = v[2], k = v[3];
    const bool blackAlone = at.Zero(c) && at.Zero(m) && at.Zero(y) && !at.Zero(k);
    // With a tolerance of 0.5 and full at 100, 20/12/12/0 needs 11.5 <= C <= min(12 + 20, 24) +
    // 0.5 = 24.5, so it is a grey. For 30/10/10/0 the ceiling is min(30, 20) + 0.5 = 20.5, so it
    // is not. For 100/85/85/0 the ceiling is min(105, 170) + 0.5 = 105.5, so it is.
    const bool cmyGrey = at.Zero(k) && !at.Zero(m) && at.Equal(m, y) && c >= m - at.tolerance &&
                         c <= std::min(m + kGreyCyanLead * at.full / 100.0, 2.0 * m) + at.tolerance;
    // Empty for groups that list no patches; only the three listed groups read it.
    const Listed& listed = ListedPatches(group);
    switch (group) {
    case PatchGroup::Paper:
        return FullOf(v, at, 0, 0, 0, 0);
    case PatchGroup::Solids:
        // The second test admits the red, green and blue overprints of two CMY inks; a patch with
        // all three inks full fails both tests.
        return FullOf(v, at, 0, 4, 1, 1) || FullOf(v, at, 0, 3, 2, 2);
    case PatchGroup::Primaries:
        return FullOf(v, at, 0, 3, 1, 1);
    case PatchGroup::Overprints:
        return FullOf(v, at, 0, 3, 2, 3);
    case PatchGroup::Greys:
        return blackAlone || cmyGrey;
    case PatchGroup::KTints:
        // blackAlone already requires K above zero, so this keeps 0 < K < full and drops the K
        // solid that Greys keeps.
        return blackAlone && !at.Full(k);
    case PatchGroup::CmyGreys:
        return cmyGrey;
    case PatchGroup::Iso12647Greys:
    case PatchGroup::IdeallianceGreys:
    case PatchGroup::IdeallianceTints:
        return std::any_of(listed.begin(), listed.end(),
                           [&](const std::vector<double>& each) { return Matches(v, each, at); });
    case PatchGroup::All:
        break;
    }
    // Only All leaves the switch by break.
    return true;
}

bool InRgbGroup(PatchGroup group, const std::vector<double>& v, const Levels& at) {
    switch (group) {
    case PatchGroup::Paper:
        // RGB paper is every channel at full, the opposite of CMYK paper.
        return at.Full(v[0]) && at.Full(v[1]) && at.Full(v[2]);
    case PatchGroup::Solids:
    case PatchGroup::Primaries:
        return FullOf(v, at, 0, 3, 1, 1);
    case PatchGroup::Overprints:
        return FullOf(v, at, 0, 3, 2, 2);
    case PatchGroup::Greys:
        // Black 0/0/0 counts as a grey, and the test on the first channel keeps full white out.
        return at.Equal(v[0], v[1]) && at.Equal(v[1], v[2]) && !at.Full(v[0]);
    default:
        // Groups with no RGB meaning, such as k-tints or the listed wedges, hold no RGB patch.
        return group == PatchGroup::All;
    }
}

bool InNColorGroup(PatchGroup group, const std::vector<double>& v, const Levels& at) {
    switch (group) {
    case PatchGroup::Paper:
        return FullOf(v, at, 0, 0, 0, 0);
    case PatchGroup::Solids:
        // With last = v.size(), any channel may be the full one, whatever the channel count.
        return FullOf(v, at, 0, v.size(), 1, 1);
    case PatchGroup::Overprints:
        return FullOf(v, at, 0, v.size(), 2, 3);
    default:
        return group == PatchGroup::All;
    }
}

} // namespace

// Only a finite value above 100 gives 255, so an 8-bit chart whose values never exceed 100 is read
// as percent.
double GuessRgbFull(const std::vector<std::vector<double>>& patches) {
    for (const auto& patch : patches) {
        for (const double v : patch) {
            if (std::isfinite(v) && v > 100.0) {
                return 255.0;
            }
        }
    }
    return 100.0;
}

const char* GroupName(PatchGroup group) {
    // The full names come first in kGroupWords, so the first match is the full name.
    for (const GroupWord& w : kGroupWords) {
        if (w.group == group) {
            return w.word;
        }
    }
    return "all";
}

std::string GroupNames() {
    std::string names;
    for (const GroupWord& w : kGroupWords) {
        // Keeps a word only when GroupName returns it for its group, which leaves out aliases such
        // as "grays" and "white".
        if (GroupName(w.group) == std::string_view(w.word)) {
            names += (names.empty() ? "" : ", ") + std::string(w.word);
        }
    }
    return names;
}

std::optional<PatchGroup> ParseGroup(std::string_view name) {
    for (const GroupWord& w : kGroupWords) {
        // Aliases match too: "GREYS" and "gray" both give Greys.
        if (EqualsIgnoringCase(name, w.word)) {
            return w.group;
        }
    }
    return std::nullopt;
}

bool InGroup(PatchGroup group, DeviceKind kind, double full, const std::vector<double>& values,
             double tolerance) {
    // All returns before any check, so a patch with the wrong channel count or a NaN still belongs
    // to all.
    if (group == PatchGroup::All) {
        return true;
    }
    const bool usable =
        kind == DeviceKind::NColor ? !values.empty() : ChannelCount(kind) == values.size();
    if (kind == DeviceKind::None || !usable ||
        !std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); })) {
        return false;
    }
    const Levels at{tolerance, full};
    switch (kind) {
    case DeviceKind::Cmyk:
        return InCmykGroup(group, values, at);
    case DeviceKind::Rgb:
        return InRgbGroup(group, values, at);
    case DeviceKind::NColor:
        return InNColorGroup(group, values, at);
    case DeviceKind::None:
        break;
    }
    return false;
}

std::vector<std::size_t> GroupMembers(PatchGroup group, const DeviceValues& device,
                                      double tolerance) {
    std::vector<std::size_t> members;
    for (std::size_t i = 0; i < device.patches.size(); ++i) {
        if (InGroup(group, device.kind, device.full, device.patches[i], tolerance)) {
            members.push_back(i);
        }
    }
    return members;
}

const std::vector<std::vector<double>>& ListedPatches(PatchGroup group) {
    // A single static empty table, so the reference returned for a group without a list stays
    // valid.
    static const Listed none;
    switch (group) {
    case PatchGroup::Iso12647Greys:
        return Iso12647Greys();
    case PatchGroup::IdeallianceGreys:
        return IdeallianceGreys();
    case PatchGroup::IdeallianceTints:
        return IdeallianceTints();
    default:
        return none;
    }
}

std::vector<std::vector<double>> MissingPatches(PatchGroup group, const DeviceValues& device,
                                                double tolerance) {
    Listed missing;
    const Listed& listed = ListedPatches(group);
    const Levels at{tolerance, device.full};
    for (const std::vector<double>& each : listed) {
        // A chart that is not CMYK finds nothing, so every listed patch is reported missing. The
        // size check confines Matches to patches of the listed length.
        const bool found = device.kind == DeviceKind::Cmyk &&
                           std::any_of(device.patches.begin(), device.patches.end(),
                                       [&](const std::vector<double>& v) {
                                           return v.size() == each.size() && Matches(v, each, at);
                                       });
        if (!found) {
            missing.push_back(each);
        }
    }
    return missing;
}

std::string DeviceValuesText(const std::vector<double>& values) {
    std::string text;
    for (const double value : values) {
        // Rounds to four decimals, so 40.00004 reaches FormatDecimal as 40. The rounded == 0.0
        // test is also true for -0.0, so -0.00001 is passed on as +0.0.
        const double rounded = std::round(value * 10000.0) / 10000.0;
        text += (text.empty() ? "" : "/") + FormatDecimal(rounded == 0.0 ? 0.0 : rounded);
    }
    return text;
}

} // namespace chartkit
