// One identity of the patches of two charts (their sample ids, or a label
// column of each) as keys to pair by and texts to name patches by, and the
// words for a pairing that this identity contradicts.
#pragma once

#include <string>
#include <vector>

#include "chartkit/pairing/key_pairing.h"
#include "chartkit/pairing/patch_identity.h"
#include "chartkit/pairing/shared_labels.h"

namespace chartkit {

struct KeyedIdentity {
    /// "SAMPLE_ID", "SAMPLE_NAME", "SAMPLE_LOC of a.ti2 and SAMPLE_NAME of b.txt".
    std::string what;
    bool ids = false; ///< sample ids rather than labels
    const std::vector<std::string>* firstKeys = nullptr;
    const std::vector<std::string>* secondKeys = nullptr;
    const std::vector<std::string>* firstTexts = nullptr;
    const std::vector<std::string>* secondTexts = nullptr;
};

/// The sample ids of both charts (both must carry them); filler patches keep
/// their keys here (IdPairing leaves them out).
KeyedIdentity IdIdentity(const PatchIdentity& first, const PatchIdentity& second);
/// A label column of each chart.
KeyedIdentity LabelIdentity(const SharedLabels& labels, const Chart& first, const Chart& second);

/// Pairs by the sample ids, fillers listed apart. The ids must not repeat.
Pairing IdPairing(const PatchIdentity& first, const PatchIdentity& second);
/// Pairs by the labels, unpaired fillers listed apart. They must not repeat.
Pairing LabelPairing(const SharedLabels& labels, const PatchIdentity& first,
                     const PatchIdentity& second);

/// How patch `index` of the first chart is named by `identity`: "SAMPLE_ID 7"
/// or "\"A1\"".
std::string PatchByIdentity(const KeyedIdentity& identity, std::size_t index);

/// "38 of the 40 pairs by SAMPLE_ID join patches that are paired otherwise by
/// SAMPLE_LOC of a.ti2 and SAMPLE_NAME of b.txt: SAMPLE_ID 1 (C16 in a.ti2, A1
/// in b.txt), SAMPLE_ID 2 (A6, A2), SAMPLE_ID 3 (C9, A3) and 35 more".
/// `pairedBy` names the pairing's own identity, null for one by position.
std::string ContradictionText(const Pairing& pairing, const KeyCheck& check,
                              const KeyedIdentity* pairedBy, const KeyedIdentity& other,
                              const Chart& first, const Chart& second);

/// "SAMPLE_NAME differs in 2 of the 40 pairs by SAMPLE_ID, where no other
/// patch carries either name: SAMPLE_ID 7 (cyan in a.it8, cayn in b.it8) ..."
std::string DifferenceText(const Pairing& pairing, const KeyCheck& check,
                           const KeyedIdentity* pairedBy, const KeyedIdentity& other,
                           const Chart& first, const Chart& second);

} // namespace chartkit
