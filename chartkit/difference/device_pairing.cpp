/*
 * Pairs measured patches with reference patches whose device values lie within a tolerance on
 * every channel. ChannelCount checks that all patches have the same number of channels.
 * GroupEqualValues merges reference patches with identical finite values into groups, and
 * DeviceGrid hashes each group by cell over up to four channels. Each measured patch compares the
 * groups in its neighbouring cells on all channels and takes the best within tolerance. Groups
 * chosen by several measured patches are then listed as shared. AverageLab averages colours chosen
 * by index.
 */
#include "chartkit/difference/device_pairing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numeric>
#include <stdexcept>
#include <unordered_map>

namespace chartkit {
namespace {

// The grid is built over at most this many channels; further channels are
// compared on the candidates only.
constexpr std::size_t kGridChannels = 4;
// Cell numbers are clamped here, so absurd values cannot overflow the key.
constexpr double kCellLimit = 1e15;

using CellKey = std::array<std::int64_t, kGridChannels>;

struct CellKeyHash {
    std::size_t operator()(const CellKey& key) const {
        std::size_t hash = 0;
        for (const std::int64_t k : key) {
            // Each coordinate's hash is mixed in after the running hash is multiplied, so the
            // order of the channels matters: (1, 2) and (2, 1) hash differently.
            hash = hash * 1000003u ^ std::hash<std::int64_t>()(k);
        }
        return hash;
    }
};

// Reference patches with identical device values, gathered once.
struct ValueGroup {
    // Points into the `reference` vector passed to GroupEqualValues, so a group is valid only
    // while that vector lives.
    const std::vector<double>* values = nullptr;
    std::vector<std::size_t> references; // file order
};

bool AllFinite(const std::vector<double>& values) {
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

std::size_t ChannelCount(const std::vector<std::vector<double>>& reference,
                         const std::vector<std::vector<double>>& measured) {
    // The count comes from the first reference patch, or from the first measured patch when there
    // are no references. With no patches at all it is 1 and nothing is paired. A count of 0 is
    // rejected.
    const std::size_t channels = !reference.empty()  ? reference.front().size()
                                 : !measured.empty() ? measured.front().size()
                                                     : 1;
    const auto same = [channels](const std::vector<double>& v) { return v.size() == channels; };
    if (channels == 0 || !std::all_of(reference.begin(), reference.end(), same) ||
        !std::all_of(measured.begin(), measured.end(), same)) {
        throw std::invalid_argument(
            "device values need the same number of channels, at least one, on every patch");
    }
    return channels;
}

std::vector<ValueGroup> GroupEqualValues(const std::vector<std::vector<double>>& reference) {
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < reference.size(); ++i) {
        // Patches with a NaN or infinity are left out. They can never be matched, and NaN would
        // break the ordering that the sort needs.
        if (AllFinite(reference[i])) {
            order.push_back(i);
        }
    }
    // A stable lexicographic sort places equal vectors next to each other and keeps them in file
    // order, so each group's references.front() is its earliest patch.
    std::stable_sort(order.begin(), order.end(), [&reference](std::size_t x, std::size_t y) {
        return reference[x] < reference[y];
    });
    std::vector<ValueGroup> groups;
    for (const std::size_t i : order) {
        // Equal values are adjacent after the sort, so comparing with the last group is enough to
        // merge them.
        if (groups.empty() || *groups.back().values != reference[i]) {
            groups.push_back({&reference[i], {}});
        }
        groups.back().references.push_back(i);
    }
    return groups;
}

// Reference values hashed by grid cell. Cells are twice the tolerance wide, so
// the values within the tolerance of a patch lie in one or two cells per
// channel: a lookup visits 1 to 16 cells, mostly 1.
class DeviceGrid {
public:
    DeviceGrid(double tolerance, std::size_t channels, std::size_t expected)
        : tolerance_(tolerance), width_(tolerance > 0.0 ? 2.0 * tolerance : 1.0),
          dimensions_(std::min(channels, kGridChannels)) {
        cells_.reserve(expected);
    }

    void Add(const std::vector<double>& values, std::size_t group) {
        // Zero-initialising the key makes every coordinate beyond dimensions_ 0, so keys differ
        // only in the channels the grid uses.
        CellKey key{};
        for (std::size_t c = 0; c < dimensions_; ++c) {
            key[c] = CellOf(values[c]);
        }
        cells_[key].push_back(group);
    }

    // Calls visit(group) for every group in a cell that may hold values within
    // the tolerance of `values`.
    template <typename Visit>
    void ForCandidates(const std::vector<double>& values, Visit visit) const {
        CellKey low{}, high{};
        for (std::size_t c = 0; c < dimensions_; ++c) {
            // A margin far below any tolerance keeps a value the comparison
            // accepts from falling outside the cells through rounding.
            const double margin = 1e-9 * (std::fabs(values[c]) + tolerance_ + 1.0);
            low[c] = CellOf(values[c] - tolerance_ - margin);
            // Example: tolerance 0.5 gives width 1, and a value of 3.2 spans floor(2.7) = 2 to
            // floor(3.7) = 3, so cells 2 and 3 are visited on that channel.
            high[c] = CellOf(values[c] + tolerance_ + margin);
        }
        CellKey key = low;
        for (;;) {
            const auto found = cells_.find(key);
            if (found != cells_.end()) {
                for (const std::size_t group : found->second) {
                    visit(group);
                }
            }
            // The next cell of the box low..high, the first channel counting fastest.
            std::size_t c = 0;
            // The key advances like an odometer. With low (2, 5) and high (3, 6) it visits (2, 5),
            // (3, 5), (2, 6) and (3, 6); the carry then runs past the last channel and the walk
            // ends.
            while (c < dimensions_ && key[c] == high[c]) {
                key[c] = low[c];
                ++c;
            }
            if (c == dimensions_) {
                return;
            }
            ++key[c];
        }
    }

private:
    std::int64_t CellOf(double value) const {
        // The value is clamped before the cast, because converting a double outside the int64
        // range is undefined. Values beyond the limit share the edge cells.
        return static_cast<std::int64_t>(
            std::clamp(std::floor(value / width_), -kCellLimit, kCellLimit));
    }

    double tolerance_;
    double width_;
    std::size_t dimensions_;
    std::unordered_map<CellKey, std::vector<std::size_t>, CellKeyHash> cells_;
};

} // namespace

DevicePairing PairByDeviceValues(const std::vector<std::vector<double>>& reference,
                                 const std::vector<std::vector<double>>& measured,
                                 double tolerance) {
    // std::isfinite also rejects NaN.
    if (!std::isfinite(tolerance) || tolerance < 0.0) {
        throw std::invalid_argument("the device tolerance must be a finite number of 0 or more");
    }
    const std::size_t channels = ChannelCount(reference, measured);
    const std::vector<ValueGroup> groups = GroupEqualValues(reference);
    DeviceGrid grid(tolerance, channels, groups.size());
    for (std::size_t g = 0; g < groups.size(); ++g) {
        grid.Add(*groups[g].values, g);
    }

    DevicePairing pairing;
    std::vector<std::vector<std::size_t>> chosenBy(groups.size()); // measured patches per group
    std::vector<std::size_t> matchGroups;                          // the group of each match
    for (std::size_t m = 0; m < measured.size(); ++m) {
        const std::vector<double>& values = measured[m];
        constexpr std::size_t kNone = static_cast<std::size_t>(-1);
        std::size_t best = kNone;
        double bestLargest = 0.0;
        double bestSquares = 0.0;
        if (AllFinite(values)) {
            grid.ForCandidates(values, [&](std::size_t g) {
                double largest = 0.0;
                double squares = 0.0;
                for (std::size_t c = 0; c < channels; ++c) {
                    // Every channel is compared here, including those beyond the four the grid
                    // hashes on.
                    const double d = std::fabs((*groups[g].values)[c] - values[c]);
                    largest = std::max(largest, d);
                    squares += d * d;
                }
                // Grid cells can hold groups outside the tolerance, so the largest channel
                // difference decides.
                if (largest > tolerance) {
                    return;
                }
                // Ties are broken by the smaller largest difference, then by the smaller sum of
                // squares, then by the group whose first reference comes earlier in the file. For
                // example, 0.5 measured against references 0 and 1 ties on both distances, and the
                // earlier reference wins. This makes the choice independent of the hash map's
                // visiting order.
                const bool better =
                    best == kNone || largest < bestLargest ||
                    (largest == bestLargest &&
                     (squares < bestSquares ||
                      (squares == bestSquares &&
                       groups[g].references.front() < groups[best].references.front())));
                if (better) {
                    best = g;
                    bestLargest = largest;
                    bestSquares = squares;
                }
            });
        }
        // A measured patch with a non-finite value, or with no group within tolerance, is left
        // unpaired.
        if (best == kNone) {
            pairing.unpairedMeasured.push_back(m);
            continue;
        }
        // A match carries every reference of its group. Groups are not used up, so several
        // measured patches may match the same group.
        pairing.matches.push_back({m, groups[best].references, bestLargest});
        chosenBy[best].push_back(m);
        matchGroups.push_back(best);
    }

    for (std::size_t i = 0; i < pairing.matches.size(); ++i) {
        // Each shared group is listed once, at its first measured patch.
        const std::vector<std::size_t>& by = chosenBy[matchGroups[i]];
        // Since chosenBy lists measured patches in ascending order, its front is the first match
        // of the group, so each shared group is recorded exactly once.
        if (by.size() > 1 && by.front() == pairing.matches[i].measured) {
            pairing.shared.push_back({pairing.matches[i].references, by});
        }
    }
    return pairing;
}

Lab AverageLab(const std::vector<Lab>& colors, const std::vector<std::size_t>& indexes) {
    // An empty list is refused instead of dividing by zero, and an index out of range throws
    // before any sum is used.
    if (indexes.empty()) {
        throw std::invalid_argument("no colours to average");
    }
    Lab sum;
    for (const std::size_t i : indexes) {
        if (i >= colors.size()) {
            throw std::invalid_argument("colour index out of range");
        }
        sum.l += colors[i].l;
        sum.a += colors[i].a;
        sum.b += colors[i].b;
    }
    const auto n = static_cast<double>(indexes.size());
    return {sum.l / n, sum.a / n, sum.b / n};
}

} // namespace chartkit
