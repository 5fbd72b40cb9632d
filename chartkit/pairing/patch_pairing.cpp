/*
 * Carries out one requested pairing rule (SAMPLE_ID, sample name or position) after checking that
 * both charts support it, and hands Auto to PairByIdentity. Each rule builds both PatchIdentity
 * values, refuses with a ChartError when ids or labels are missing or repeat, and pairs.
 * NoteOtherIdentities then checks every other identity both charts carry against the pairs.
 * Helpers at the end give sample-id keys, the filler patches of CTI1 and CTI2 files, and the short
 * sample lists used in messages.
 */
#include "chartkit/pairing/patch_pairing.h"

#include "chartkit/errors/chart_error.h"
#include "chartkit/pairing/identity_pairing.h"
#include "chartkit/pairing/key_pairing.h"
#include "chartkit/pairing/keyed_identity.h"

namespace chartkit {
namespace {

// Notes on the identities the pairing asked for contradicts or differs from.
void NoteOtherIdentities(const Chart& first, const Chart& second, const PatchIdentity& a,
                         const PatchIdentity& b, const KeyedIdentity* pairedBy, Pairing& pairing) {
    // The identity the pairing used is left out: the ids when pairedBy is by ids, or a label
    // identity whose `what` text equals pairedBy's. A null pairedBy (position) checks them all.
    std::vector<KeyedIdentity> others;
    if (a.HasIds() && b.HasIds() && (pairedBy == nullptr || !pairedBy->ids)) {
        others.push_back(IdIdentity(a, b));
    }
    for (const SharedLabels& labels : ShareLabels(a, b)) {
        const KeyedIdentity other = LabelIdentity(labels, first, second);
        if (pairedBy == nullptr || other.what != pairedBy->what) {
            others.push_back(other);
        }
    }
    for (const KeyedIdentity& other : others) {
        const KeyCheck check = CheckKeys(pairing, *other.firstKeys, *other.secondKeys);
        // A contradiction outranks a mere difference, so each identity adds at most one note.
        if (!check.contradicting.empty()) {
            pairing.notes.push_back(
                ContradictionText(pairing, check, pairedBy, other, first, second));
        } else if (!check.differing.empty()) {
            pairing.notes.push_back(DifferenceText(pairing, check, pairedBy, other, first, second));
        }
    }
}

void RefuseRepeats(const std::vector<RepeatedKey>& repeats, const std::string& rule,
                   const std::string& what, const Chart& chart) {
    if (!repeats.empty()) {
        throw ChartError("cannot pair by " + rule + ": " +
                         RepeatedText(repeats, what, chart.Name()));
    }
}

Pairing ById(const Chart& first, const Chart& second, const PatchIdentity& a,
             const PatchIdentity& b) {
    for (const PatchIdentity* identity : {&a, &b}) {
        if (!identity->HasIds()) {
            throw ChartError("cannot pair by SAMPLE_ID: " + identity->chart->Name() +
                             " has no SAMPLE_ID");
        }
        // Fillers are skipped because they share the id 0 and would otherwise count as a repeat.
        // Repeats are refused before missing ids are looked for.
        RefuseRepeats(
            RepeatedKeys(identity->idKeys, identity->chart->SampleIds(), identity->filler),
            "SAMPLE_ID", "SAMPLE_ID", *identity->chart);
        // RepeatedKeys passes over empty keys, so a missing id is caught here. SampleIdKey of an
        // empty id is empty.
        for (std::size_t i = 0; i < identity->idKeys.size(); ++i) {
            if (identity->idKeys[i].empty() && !identity->filler[i]) {
                throw ChartError("cannot pair by SAMPLE_ID: sample " + std::to_string(i + 1) +
                                 " of " + identity->chart->Name() + " has no SAMPLE_ID");
            }
        }
    }
    Pairing pairing = IdPairing(a, b);
    // Passing the ids as pairedBy keeps them from being checked against themselves.
    const KeyedIdentity ids = IdIdentity(a, b);
    NoteOtherIdentities(first, second, a, b, &ids, pairing);
    return pairing;
}

Pairing ByName(const Chart& first, const Chart& second, const PatchIdentity& a,
               const PatchIdentity& b) {
    for (const PatchIdentity* identity : {&a, &b}) {
        // This check must come first: with a present column on each side, ChosenLabels has a
        // candidate, so the column pointers used below are not null.
        if (!identity->names.Present() && !identity->locations.Present()) {
            throw ChartError("cannot pair by sample name: " + identity->chart->Name() +
                             " has neither SAMPLE_NAME nor SAMPLE_LOC");
        }
    }
    const SharedLabels labels = ChosenLabels(a, b);
    // No skip mask is given here, so filler patches take part in the repeat check by name.
    RefuseRepeats(RepeatedKeys(labels.first->keys, labels.first->texts), "sample name",
                  labels.first->field, first);
    RefuseRepeats(RepeatedKeys(labels.second->keys, labels.second->texts), "sample name",
                  labels.second->field, second);
    Pairing pairing = LabelPairing(labels, a, b);
    const KeyedIdentity identity = LabelIdentity(labels, first, second);
    // Fields are compared as written, so this note also appears when the two names differ only in
    // case.
    if (labels.first->field != labels.second->field) {
        pairing.notes.push_back("paired by " + identity.what);
    }
    NoteOtherIdentities(first, second, a, b, &identity, pairing);
    return pairing;
}

Pairing ByRow(const Chart& first, const Chart& second, const PatchIdentity& a,
              const PatchIdentity& b) {
    Pairing pairing = PairByPosition(first.Patches().size(), second.Patches().size());
    pairing.notes.push_back("paired row by row, as asked");
    NoteOtherIdentities(first, second, a, b, nullptr, pairing);
    return pairing;
}

} // namespace

const char* PairByText(PairBy by) {
    switch (by) {
    case PairBy::Id:
        return "SAMPLE_ID";
    case PairBy::Name:
        return "sample name";
    case PairBy::Device:
        return "device values";
    default:
        return "position";
    }
}

const char* PairByKey(PairBy by) {
    switch (by) {
    case PairBy::Id:
        return "id";
    case PairBy::Name:
        return "name";
    case PairBy::Device:
        return "device";
    default:
        return "position";
    }
}

// Device pairing is refused because it needs its own entry point with a tolerance. Identities are
// built only for the explicit rules, and any rule other than Id or Name pairs by row.
Pairing PairPatches(const Chart& first, const Chart& second, const PairingOptions& options) {
    switch (options.by) {
    case PairBy::Device:
        throw ChartError("pairing by device values needs a tolerance (PairByDevice)");
    case PairBy::Auto:
        return PairByIdentity(first, second, options);
    default:
        break;
    }
    const PatchIdentity a = IdentityOf(first);
    const PatchIdentity b = IdentityOf(second);
    if (options.by == PairBy::Id) {
        return ById(first, second, a, b);
    }
    if (options.by == PairBy::Name) {
        return ByName(first, second, a, b);
    }
    return ByRow(first, second, a, b);
}

// Used with Auto, this overload checks with deviceTolerance 1.0 and deviceRuleOffered false.
Pairing PairPatches(const Chart& first, const Chart& second, PairBy by) {
    PairingOptions options;
    options.by = by;
    return PairPatches(first, second, options);
}

std::string SampleIdKey(const std::string& id) {
    // Only a non-empty all-digit id is numeric: "0007" gives "7" and "000" gives "0", while "-1",
    // "A01" and "" come back unchanged.
    const bool wholeNumber = !id.empty() && id.find_first_not_of("0123456789") == std::string::npos;
    if (!wholeNumber) {
        return id;
    }
    const std::size_t digit = id.find_first_not_of('0');
    return digit == std::string::npos ? "0" : id.substr(digit);
}

std::vector<std::size_t> FillerPatches(const Chart& chart) {
    std::vector<std::size_t> fillers;
    const std::string& identification = chart.Identification();
    if (identification != "CTI1" && identification != "CTI2") {
        return fillers;
    }
    const std::vector<std::string>& ids = chart.SampleIds();
    for (std::size_t i = 0; i < ids.size(); ++i) {
        // Ids such as "0" or "00" mark fillers, since their key is "0".
        if (SampleIdKey(ids[i]) == "0") {
            fillers.push_back(i);
        }
    }
    return fillers;
}

// Only consecutive indexes join a range; a gap or a repeated index starts a new one. With
// maxRanges 2, indexes 0, 1, 2, 6, 9, 10 give "1-3, 7 and 2 more", and the count is of samples
// left, not of ranges.
std::string SampleRanges(const std::vector<std::size_t>& indexes, std::size_t maxRanges) {
    std::string text;
    std::size_t ranges = 0;
    for (std::size_t i = 0; i < indexes.size();) {
        if (maxRanges > 0 && ranges == maxRanges) {
            return text + " and " + std::to_string(indexes.size() - i) + " more";
        }
        ++ranges;
        std::size_t j = i;
        while (j + 1 < indexes.size() && indexes[j + 1] == indexes[j] + 1) {
            ++j;
        }
        text += (text.empty() ? "" : ", ") + std::to_string(indexes[i] + 1);
        if (j > i) {
            text += "-" + std::to_string(indexes[j] + 1);
        }
        i = j + 1;
    }
    return text;
}

std::string SamplesText(const std::vector<std::size_t>& indexes, std::size_t maxRanges) {
    // The word is singular only for exactly one index; an empty list reads "samples ".
    return (indexes.size() == 1 ? "sample " : "samples ") + SampleRanges(indexes, maxRanges);
}

std::string UnpairedText(const Chart& first, const Chart& second, const Pairing& pairing,
                         bool full) {
    std::string text;
    const std::size_t maxRanges = full ? 0 : kShortRanges;
    const auto part = [&](const Chart& chart, const std::vector<std::size_t>& unpaired) {
        if (unpaired.empty()) {
            return;
        }
        text += (text.empty() ? "" : " and ") + std::to_string(unpaired.size()) + " of " +
                std::to_string(chart.Patches().size()) + " patches of " + chart.Name() + " (" +
                SamplesText(unpaired, maxRanges) + ")";
    };
    // A chart with nothing unpaired adds no part, so " and " appears only when both charts have
    // unpaired patches.
    part(first, pairing.unpairedFirst);
    part(second, pairing.unpairedSecond);
    return text;
}

} // namespace chartkit
