#include "chartkit/difference/patch_groups.h"

#include <algorithm>
#include <cmath>

#include "chartkit/difference/ascii_names.h"

namespace chartkit {
namespace {

struct GroupWord {
    const char* word;
    PatchGroup group;
};

// Canonical names first: GroupName takes the first word of each group.
constexpr GroupWord kGroupWords[] = {
    {"all", PatchGroup::All},
    {"paper", PatchGroup::Paper},
    {"solids", PatchGroup::Solids},
    {"overprints", PatchGroup::Overprints},
    {"greys", PatchGroup::Greys},
    {"k-tints", PatchGroup::KTints},
    {"cmy-greys", PatchGroup::CmyGreys},
    {"white", PatchGroup::Paper},
    {"solid", PatchGroup::Solids},
    {"overprint", PatchGroup::Overprints},
    {"grays", PatchGroup::Greys},
    {"grey", PatchGroup::Greys},
    {"gray", PatchGroup::Greys},
    {"cmy-grays", PatchGroup::CmyGreys},
};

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

bool InCmykGroup(PatchGroup group, const std::vector<double>& v, const Levels& at) {
    const double c = v[0], m = v[1], y = v[2], k = v[3];
    const bool kTint = at.Zero(c) && at.Zero(m) && at.Zero(y) && !at.Zero(k) && !at.Full(k);
    const bool cmyGrey =
        at.Zero(k) && !at.Zero(m) && at.Equal(m, y) && c >= m - at.tolerance && !at.Full(c);
    switch (group) {
    case PatchGroup::Paper:
        return FullOf(v, at, 0, 0, 0, 0);
    case PatchGroup::Solids:
        return FullOf(v, at, 0, 4, 1, 1);
    case PatchGroup::Overprints:
        return FullOf(v, at, 0, 3, 2, 3);
    case PatchGroup::Greys:
        return kTint || cmyGrey;
    case PatchGroup::KTints:
        return kTint;
    case PatchGroup::CmyGreys:
        return cmyGrey;
    case PatchGroup::All:
        break;
    }
    return true;
}

bool InRgbGroup(PatchGroup group, const std::vector<double>& v, const Levels& at) {
    switch (group) {
    case PatchGroup::Paper:
        return at.Full(v[0]) && at.Full(v[1]) && at.Full(v[2]);
    case PatchGroup::Solids:
        return FullOf(v, at, 0, 3, 1, 1);
    case PatchGroup::Overprints:
        return FullOf(v, at, 0, 3, 2, 2);
    case PatchGroup::Greys:
        return at.Equal(v[0], v[1]) && at.Equal(v[1], v[2]) && !at.Full(v[0]);
    default:
        return group == PatchGroup::All;
    }
}

bool InNColorGroup(PatchGroup group, const std::vector<double>& v, const Levels& at) {
    switch (group) {
    case PatchGroup::Paper:
        return FullOf(v, at, 0, 0, 0, 0);
    case PatchGroup::Solids:
        return FullOf(v, at, 0, v.size(), 1, 1);
    case PatchGroup::Overprints:
        return FullOf(v, at, 0, v.size(), 2, 3);
    default:
        return group == PatchGroup::All;
    }
}

} // namespace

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
    for (const GroupWord& w : kGroupWords) {
        if (w.group == group) {
            return w.word;
        }
    }
    return "all";
}

std::optional<PatchGroup> ParseGroup(std::string_view name) {
    for (const GroupWord& w : kGroupWords) {
        if (EqualsIgnoringCase(name, w.word)) {
            return w.group;
        }
    }
    return std::nullopt;
}

bool InGroup(PatchGroup group, DeviceKind kind, double full, const std::vector<double>& values,
             double tolerance) {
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

} // namespace chartkit
