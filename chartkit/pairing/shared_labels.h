// Which label columns of two charts name the same patches. A measurement may
// carry the locations of its target (SAMPLE_LOC) under SAMPLE_NAME, as an
// instrument's export does; a column counts as shared by what it holds.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "chartkit/pairing/patch_identity.h"

namespace chartkit {

struct SharedLabels {
    const LabelColumn* first = nullptr;
    const LabelColumn* second = nullptr;
    std::size_t matches = 0; ///< distinct labels of the first found in the second
};

/// Every pairing of a label column (SAMPLE_NAME, SAMPLE_LOC) of the first
/// chart with one of the second whose labels name the same patches: at least
/// half the distinct labels of the column with fewer of them are found in the
/// other (LabelKey). The most matches first; among equals a column with its
/// namesake (SAMPLE_NAME with SAMPLE_NAME) first.
std::vector<SharedLabels> ShareLabels(const PatchIdentity& first, const PatchIdentity& second);

/// The best pairing of label columns for pairing by name when asked: the
/// first of ShareLabels, else the pair of columns with the most matches
/// (names before locations). Null columns when a chart has none.
SharedLabels ChosenLabels(const PatchIdentity& first, const PatchIdentity& second);

/// "SAMPLE_NAME" when both columns are so named, else "SAMPLE_LOC of a.ti2
/// and SAMPLE_NAME of b.txt".
std::string LabelFieldsText(const SharedLabels& labels, const Chart& first, const Chart& second);

} // namespace chartkit
