/*
 * Builds pairings from two key lists or from row positions, sets unpaired filler patches apart,
 * and checks a pairing against the keys of another identity. Every path works on patch indexes.
 * Keys are looked up through a hash index of the non-empty keys. A pair becomes contradicting when
 * one side's key sits on a different patch of the other chart, and differing otherwise.
 */
#include "chartkit/pairing/key_pairing.h"

#include <unordered_map>

namespace chartkit {
namespace {

// Empty keys are left out, so they never match. For a repeated key, emplace keeps the first index.
std::unordered_map<std::string, std::size_t> IndexOf(const std::vector<std::string>& keys) {
    std::unordered_map<std::string, std::size_t> index;
    index.reserve(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (!keys[i].empty()) {
            index.emplace(keys[i], i);
        }
    }
    return index;
}

// Unpaired indexes keep their order. An index past the end of `filler` counts as not a filler.
void MoveFillers(std::vector<std::size_t>& unpaired, std::vector<std::size_t>& fillers,
                 const std::vector<bool>& filler) {
    std::vector<std::size_t> kept;
    for (const std::size_t index : unpaired) {
        (index < filler.size() && filler[index] ? fillers : kept).push_back(index);
    }
    unpaired = std::move(kept);
}

} // namespace

Pairing PairByKeys(const std::vector<std::string>& first, const std::vector<std::string>& second) {
    Pairing pairing;
    const auto index = IndexOf(second);
    std::vector<bool> used(second.size(), false);
    for (std::size_t i = 0; i < first.size(); ++i) {
        // A patch with an empty key is never looked up, so it goes straight to the unpaired list.
        const auto found = first[i].empty() ? index.end() : index.find(first[i]);
        if (found == index.end()) {
            pairing.unpairedFirst.push_back(i);
        } else {
            pairing.pairs.push_back({i, found->second});
            used[found->second] = true;
        }
    }
    for (std::size_t i = 0; i < second.size(); ++i) {
        // Second-chart patches that no pair used become unpaired, in ascending order.
        if (!used[i]) {
            pairing.unpairedSecond.push_back(i);
        }
    }
    return pairing;
}

// For example, counts 3 and 5 give pairs (0,0), (1,1) and (2,2), with 3 and 4 unpaired in the
// second chart.
Pairing PairByPosition(std::size_t firstCount, std::size_t secondCount) {
    Pairing pairing;
    pairing.by = PairBy::Position;
    for (std::size_t i = 0; i < firstCount; ++i) {
        if (i < secondCount) {
            pairing.pairs.push_back({i, i});
        } else {
            pairing.unpairedFirst.push_back(i);
        }
    }
    for (std::size_t i = firstCount; i < secondCount; ++i) {
        pairing.unpairedSecond.push_back(i);
    }
    return pairing;
}

void SetFillersApart(Pairing& pairing, const std::vector<bool>& fillerFirst,
                     const std::vector<bool>& fillerSecond) {
    MoveFillers(pairing.unpairedFirst, pairing.fillersFirst, fillerFirst);
    MoveFillers(pairing.unpairedSecond, pairing.fillersSecond, fillerSecond);
}

KeyCheck CheckKeys(const Pairing& pairing, const std::vector<std::string>& firstKeys,
                   const std::vector<std::string>& secondKeys) {
    KeyCheck check;
    const auto firstIndex = IndexOf(firstKeys);
    const auto secondIndex = IndexOf(secondKeys);
    for (std::size_t p = 0; p < pairing.pairs.size(); ++p) {
        const PatchPair& pair = pairing.pairs[p];
        // A pair whose index lies past a key list is skipped and not counted.
        if (pair.first >= firstKeys.size() || pair.second >= secondKeys.size()) {
            continue;
        }
        const std::string& a = firstKeys[pair.first];
        const std::string& b = secondKeys[pair.second];
        if (a.empty() || b.empty()) {
            continue;
        }
        // Pairs with equal keys are counted here before they are skipped.
        ++check.compared;
        if (a == b) {
            continue;
        }
        // A differing key that another patch of the other chart carries pairs elsewhere.
        const bool elsewhere = secondIndex.count(a) != 0 || firstIndex.count(b) != 0;
        (elsewhere ? check.contradicting : check.differing).push_back(p);
    }
    return check;
}

} // namespace chartkit
