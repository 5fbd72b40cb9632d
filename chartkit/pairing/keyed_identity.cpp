/*
 * Builds KeyedIdentity views of SAMPLE_IDs or shared label columns, pairs charts by them, and
 * writes the sentences that report a KeyCheck. The views hold pointers into PatchIdentity,
 * SharedLabels and the charts, so those must outlive the views. Pairing by id and pairing by label
 * both go through PairByKeys and SetFillersApart. ContradictionText and DifferenceText name at
 * most three pairs through PairList and count the rest.
 */
#include "chartkit/pairing/keyed_identity.h"

#include <algorithm>

namespace chartkit {
namespace {

// How many pairs a line names before "and N more".
constexpr std::size_t kShownPairs = 3;

// A missing text list, or an index past its end, gives an empty string.
std::string Text(const std::vector<std::string>* texts, std::size_t index) {
    return texts != nullptr && index < texts->size() ? (*texts)[index] : std::string();
}

// Without an identity the pairing is by position, and the row is shown 1-based: pair.first 0 reads
// "row 1".
std::string PairName(const Pairing& pairing, const KeyedIdentity* pairedBy, std::size_t p) {
    const PatchPair& pair = pairing.pairs[p];
    if (pairedBy == nullptr) {
        return "row " + std::to_string(pair.first + 1);
    }
    // The pair is named by the first chart's text.
    return PatchByIdentity(*pairedBy, pair.first);
}

// "SAMPLE_ID 1 (C16 in a.ti2, A1 in b.txt), SAMPLE_ID 2 (A6, A2) and 35 more"
std::string PairList(const Pairing& pairing, const std::vector<std::size_t>& which,
                     const KeyedIdentity* pairedBy, const KeyedIdentity& other, const Chart& first,
                     const Chart& second) {
    std::string text;
    // Only the first entry names both charts. Later entries give just the two texts. With 5
    // indexes, 3 are listed and " and 2 more" follows.
    for (std::size_t i = 0; i < which.size() && i < kShownPairs; ++i) {
        const PatchPair& pair = pairing.pairs[which[i]];
        const std::string a = Text(other.firstTexts, pair.first);
        const std::string b = Text(other.secondTexts, pair.second);
        text += std::string(i == 0 ? "" : ", ") + PairName(pairing, pairedBy, which[i]) + " (" +
                (i == 0 ? std::string(other.ids ? "SAMPLE_ID " : "") + a + " in " + first.Name() +
                              ", " + b + " in " + second.Name()
                        : a + ", " + b) +
                ")";
    }
    if (which.size() > kShownPairs) {
        text += " and " + std::to_string(which.size() - kShownPairs) + " more";
    }
    return text;
}

std::string PairedBy(const KeyedIdentity* pairedBy) {
    return pairedBy == nullptr ? "position" : pairedBy->what;
}

} // namespace

// Both key lists and both id texts are pointed at, not copied.
KeyedIdentity IdIdentity(const PatchIdentity& first, const PatchIdentity& second) {
    KeyedIdentity identity;
    identity.what = "SAMPLE_ID";
    identity.ids = true;
    identity.firstKeys = &first.idKeys;
    identity.secondKeys = &second.idKeys;
    identity.firstTexts = &first.chart->SampleIds();
    identity.secondTexts = &second.chart->SampleIds();
    return identity;
}

KeyedIdentity LabelIdentity(const SharedLabels& labels, const Chart& first, const Chart& second) {
    KeyedIdentity identity;
    identity.what = LabelFieldsText(labels, first, second);
    identity.firstKeys = &labels.first->keys;
    identity.secondKeys = &labels.second->keys;
    identity.firstTexts = &labels.first->texts;
    identity.secondTexts = &labels.second->texts;
    return identity;
}

Pairing IdPairing(const PatchIdentity& first, const PatchIdentity& second) {
    // Filler patches get empty id keys, so they never pair by id. SetFillersApart then moves them
    // to the filler lists.
    const auto keysWithoutFillers = [](const PatchIdentity& identity) {
        std::vector<std::string> keys = identity.idKeys;
        for (std::size_t i = 0; i < keys.size() && i < identity.filler.size(); ++i) {
            if (identity.filler[i]) {
                keys[i].clear();
            }
        }
        return keys;
    };
    Pairing pairing = PairByKeys(keysWithoutFillers(first), keysWithoutFillers(second));
    pairing.by = PairBy::Id;
    SetFillersApart(pairing, first.filler, second.filler);
    return pairing;
}

Pairing LabelPairing(const SharedLabels& labels, const PatchIdentity& first,
                     const PatchIdentity& second) {
    // Label keys are not cleared for fillers, so a filler whose label matches is paired. Only
    // unpaired fillers are set apart.
    Pairing pairing = PairByKeys(labels.first->keys, labels.second->keys);
    pairing.by = PairBy::Name;
    SetFillersApart(pairing, first.filler, second.filler);
    return pairing;
}

std::string PatchByIdentity(const KeyedIdentity& identity, std::size_t index) {
    const std::string text = Text(identity.firstTexts, index);
    // SAMPLE_IDs are prefixed with the field name, and labels are put in quotes.
    return identity.ids ? "SAMPLE_ID " + text : "\"" + text + "\"";
}

std::string ContradictionText(const Pairing& pairing, const KeyCheck& check,
                              const KeyedIdentity* pairedBy, const KeyedIdentity& other,
                              const Chart& first, const Chart& second) {
    // For example: "2 of the 40 pairs by SAMPLE_ID join patches that are paired otherwise by ...",
    // followed by the list.
    return std::to_string(check.contradicting.size()) + " of the " +
           std::to_string(pairing.pairs.size()) + " pairs by " + PairedBy(pairedBy) +
           " join patches that are paired otherwise by " + other.what + ": " +
           PairList(pairing, check.contradicting, pairedBy, other, first, second);
}

std::string DifferenceText(const Pairing& pairing, const KeyCheck& check,
                           const KeyedIdentity* pairedBy, const KeyedIdentity& other,
                           const Chart& first, const Chart& second) {
    // This reports only the `differing` pairs, where neither key belongs to another patch.
    return other.what + " differs in " + std::to_string(check.differing.size()) + " of the " +
           std::to_string(pairing.pairs.size()) + " pairs by " + PairedBy(pairedBy) +
           ", where no other patch carries either: " +
           PairList(pairing, check.differing, pairedBy, other, first, second);
}

} // namespace chartkit
