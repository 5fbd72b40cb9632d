// Pairing the patches of a measured chart with those of a reference chart by
// their device values (CMYK, RGB or n-colour), whatever their ids and order:
// a media wedge against characterisation data, say.
#pragma once

#include <cstddef>
#include <vector>

#include "chartkit/difference/color_difference.h"

namespace chartkit {

struct DeviceMatch {
    std::size_t measured = 0; ///< patch index in the measured chart
    /// Every reference patch that carries exactly the device values chosen, in
    /// file order (more than one where the reference repeats a patch).
    std::vector<std::size_t> references;
    double distance = 0.0; ///< the largest channel difference between the two
};

/// Device values that more than one measured patch was paired with.
struct SharedReference {
    std::vector<std::size_t> references; ///< as in DeviceMatch
    std::vector<std::size_t> measured;   ///< the measured patches, in order
};

struct DevicePairing {
    std::vector<DeviceMatch> matches;          ///< in measured order
    std::vector<std::size_t> unpairedMeasured; ///< no reference within the tolerance
    std::vector<SharedReference> shared;       ///< in the order of their first measured patch
};

/// Pairs each measured patch with the reference patch whose device values
/// match within `tolerance` (every channel differs by at most that much, in
/// the files' units). Of several, the nearest wins: the smallest largest
/// channel difference, then the smallest sum of squared differences, then the
/// earliest in the reference. A reference that holds the chosen values more
/// than once gives them all (`references`), so that a caller can average
/// repeated measurements of one patch (AverageLab). Several measured patches
/// may share a reference patch (a wedge may repeat one); `shared` lists them.
/// Patches with a non-finite value pair with nothing. Runs in about
/// n log n + m for n reference and m measured patches (a hash of grid cells).
/// Throws std::invalid_argument when `tolerance` is negative or not finite, or
/// when the patches do not all have the same number of channels (at least one).
DevicePairing PairByDeviceValues(const std::vector<std::vector<double>>& reference,
                                 const std::vector<std::vector<double>>& measured,
                                 double tolerance);

/// The mean L*a*b* of the colours at `indexes` (one index gives that colour).
/// Throws std::invalid_argument for an empty list or an index out of range.
Lab AverageLab(const std::vector<Lab>& colors, const std::vector<std::size_t>& indexes);

} // namespace chartkit
