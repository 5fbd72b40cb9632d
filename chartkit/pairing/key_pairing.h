// Pairings by keys and by position, and how a pairing stands against the keys
// of another identity: the building blocks of PairPatches.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "chartkit/pairing/patch_pairing.h"

namespace chartkit {

/// Pairs each patch of the first chart with the patch of the second of the
/// same key, in the order of the first. A patch whose key is empty or missing
/// from the other chart is unpaired. Keys must not repeat (RepeatedKeys).
Pairing PairByKeys(const std::vector<std::string>& first, const std::vector<std::string>& second);

/// Pairs row i with row i; the rows beyond the shorter chart are unpaired.
Pairing PairByPosition(std::size_t firstCount, std::size_t secondCount);

/// Moves the unpaired patches `fillerFirst` and `fillerSecond` mark to the
/// pairing's filler lists: a target's padding need not be measured.
void SetFillersApart(Pairing& pairing, const std::vector<bool>& fillerFirst,
                     const std::vector<bool>& fillerSecond);

/// The pairs of a pairing whose keys of another identity differ.
struct KeyCheck {
    /// Indexes into the pairing's pairs where a side's key belongs to another
    /// patch of the other chart: that identity pairs the patches otherwise.
    std::vector<std::size_t> contradicting;
    /// Indexes where the keys differ but neither belongs to another patch.
    std::vector<std::size_t> differing;
    std::size_t compared = 0; ///< pairs with a key on both sides
};

/// Checks every pair against `firstKeys` and `secondKeys` (one per patch;
/// empty keys are not compared).
KeyCheck CheckKeys(const Pairing& pairing, const std::vector<std::string>& firstKeys,
                   const std::vector<std::string>& secondKeys);

} // namespace chartkit
