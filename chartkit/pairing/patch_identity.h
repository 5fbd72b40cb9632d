// What tells the patches of a chart apart, as its file gives it: sample ids,
// sample names, locations on the printed sheet and device values. Pairing
// two charts uses every one of these both carry and checks that they agree.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "chartkit/model/chart_model.h"

namespace chartkit {

/// A column of text that labels each patch: SAMPLE_NAME or SAMPLE_LOC.
struct LabelColumn {
    std::string field;              ///< as the file writes it; empty when it has none
    std::vector<std::string> texts; ///< one per patch, as written (no quotes)
    std::vector<std::string> keys;  ///< LabelKey of each text

    bool Present() const { return !field.empty(); }
};

struct PatchIdentity {
    const Chart* chart = nullptr;
    std::vector<std::string> idKeys; ///< SampleIdKey of each patch; empty without ids
    /// Filler patches (FillerPatches): no part in a pairing by id.
    std::vector<bool> filler;
    LabelColumn names;     ///< SAMPLE_NAME
    LabelColumn locations; ///< SAMPLE_LOC
    bool device = false;   ///< whether the file supplies device values (FileDevice)

    bool HasIds() const { return !idKeys.empty(); }
    /// Whether the file carries any identity at all.
    bool HasAny() const { return HasIds() || names.Present() || locations.Present() || device; }
};

/// The identities of the chart's patches.
PatchIdentity IdentityOf(const Chart& chart);

/// What a label pairs by: blanks at either end left out, ASCII letters in
/// upper case and each run of digits without its leading zeros, so that the
/// location "A01" pairs with "a1" and the name "Paper" with "PAPER".
std::string LabelKey(std::string_view label);

/// A key that stands on more than one patch of a chart.
struct RepeatedKey {
    std::string text;                 ///< as written on its first patch
    std::vector<std::size_t> patches; ///< 0-based, in file order
};

/// The keys that stand on more than one patch (empty keys and the patches
/// `skip` marks, where given, take no part), in the order of their first patch.
std::vector<RepeatedKey> RepeatedKeys(const std::vector<std::string>& keys,
                                      const std::vector<std::string>& texts,
                                      const std::vector<bool>& skip = {});
/// "SAMPLE_ID \"7\" stands on samples 7-8 of meas.it8" (`where` names the
/// chart) and up to two more ("; \"12\" on samples 12, 30"), then "and N more".
std::string RepeatedText(const std::vector<RepeatedKey>& repeats, const std::string& what,
                         const std::string& where);

} // namespace chartkit
