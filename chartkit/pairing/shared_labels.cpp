/*
 * Decides which label columns of two charts can pair patches, by counting how many distinct label
 * keys of one column appear in the other. Candidates tries every present combination of
 * SAMPLE_NAME and SAMPLE_LOC across the two charts and ranks them. ShareLabels keeps those passing
 * the half rule, and ChosenLabels takes the top one.
 */
#include "chartkit/pairing/shared_labels.h"

#include <algorithm>
#include <unordered_set>

namespace chartkit {
namespace {

std::unordered_set<std::string> DistinctKeys(const LabelColumn& column) {
    std::unordered_set<std::string> keys;
    for (const std::string& key : column.keys) {
        // Blank labels, and the empty keys that pad a short column, never count as matches.
        if (!key.empty()) {
            keys.insert(key);
        }
    }
    return keys;
}

bool Namesakes(const SharedLabels& labels) {
    return UpperAscii(labels.first->field) == UpperAscii(labels.second->field);
}

// Every pairing of present columns with its matches and whether it is shared.
std::vector<std::pair<SharedLabels, bool>> Candidates(const PatchIdentity& first,
                                                      const PatchIdentity& second) {
    std::vector<std::pair<SharedLabels, bool>> candidates;
    for (const LabelColumn* a : {&first.names, &first.locations}) {
        for (const LabelColumn* b : {&second.names, &second.locations}) {
            if (!a->Present() || !b->Present()) {
                continue;
            }
            const auto keysA = DistinctKeys(*a);
            const auto keysB = DistinctKeys(*b);
            SharedLabels labels{a, b, 0};
            for (const std::string& key : keysA) {
                labels.matches += keysB.count(key);
            }
            const std::size_t fewer = std::min(keysA.size(), keysB.size());
            // With 40 and 30 distinct keys, 15 matches pass and 14 do not. The matches > 0 test
            // keeps an all-blank column from passing as 0 >= 0.
            candidates.emplace_back(labels, labels.matches > 0 && 2 * labels.matches >= fewer);
        }
    }
    // The sort is stable, so ties left after the namesake test keep loop order: the first chart's
    // names come before its locations.
    std::stable_sort(candidates.begin(), candidates.end(), [](const auto& x, const auto& y) {
        if (x.first.matches != y.first.matches) {
            return x.first.matches > y.first.matches;
        }
        return Namesakes(x.first) && !Namesakes(y.first);
    });
    return candidates;
}

} // namespace

std::vector<SharedLabels> ShareLabels(const PatchIdentity& first, const PatchIdentity& second) {
    std::vector<SharedLabels> shared;
    for (const auto& [labels, isShared] : Candidates(first, second)) {
        if (isShared) {
            shared.push_back(labels);
        }
    }
    return shared;
}

SharedLabels ChosenLabels(const PatchIdentity& first, const PatchIdentity& second) {
    const auto candidates = Candidates(first, second);
    // This is the top candidate whether shared or not. With no present column on a side, the
    // columns are null.
    return candidates.empty() ? SharedLabels() : candidates.front().first;
}

std::string LabelFieldsText(const SharedLabels& labels, const Chart& first, const Chart& second) {
    if (labels.first->field == labels.second->field) {
        return labels.first->field;
    }
    return labels.first->field + " of " + first.Name() + " and " + labels.second->field + " of " +
           second.Name();
}

} // namespace chartkit
