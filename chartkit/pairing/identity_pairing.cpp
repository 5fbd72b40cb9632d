#include "chartkit/pairing/identity_pairing.h"

#include <optional>

#include "chartkit/errors/chart_error.h"
#include "chartkit/pairing/device_agreement.h"
#include "chartkit/pairing/device_value_pairing.h"
#include "chartkit/pairing/keyed_identity.h"

namespace chartkit {
namespace {

// Both charts with their identities, and what they share.
struct Both {
    const Chart& first;
    const Chart& second;
    const PairingOptions& options;
    PatchIdentity a;
    PatchIdentity b;
    std::vector<SharedLabels> labels;
    DeviceChannels device;
};

std::string Names(const Both& both) {
    return both.first.Name() + " and " + both.second.Name();
}

// Whether the labels of `labels` name each patch of both charts once.
bool LabelsUnique(const SharedLabels& labels) {
    return RepeatedKeys(labels.first->keys, labels.first->texts).empty() &&
           RepeatedKeys(labels.second->keys, labels.second->texts).empty();
}

// Whether every pair of the pairing that has device values on both sides
// agrees within the tolerance, and some pair has.
bool DevicesAgree(const Both& both, const Pairing& pairing) {
    const DeviceAgreement agreement =
        CheckDeviceValues(both.first, both.second, pairing, both.options.deviceTolerance);
    return agreement.checked > 0 && agreement.disagreements.empty();
}

// The rules that pair the charts rightly on a condition the user knows, for
// a refusal: "(the rule by name) pairs by SAMPLE_NAME; (the rule by row) pairs
// row by row, if ...".
RemedyText Advice(const Both& both, bool ids, bool names, bool rows) {
    std::vector<RemedyText> rules;
    if (ids) {
        rules.push_back(RemedyText(Remedy::PairById) + " pairs by SAMPLE_ID");
    }
    if (names && !both.labels.empty() && LabelsUnique(both.labels.front())) {
        rules.push_back(RemedyText(Remedy::PairByName) + " pairs by " +
                        LabelIdentity(both.labels.front(), both.first, both.second).what);
    }
    if (both.device.channels > 0 && both.options.deviceRuleOffered) {
        rules.push_back(RemedyText(Remedy::PairByDevice) + " pairs by the device values");
    }
    if (rows) {
        rules.push_back(RemedyText(Remedy::PairByRow) + " pairs row by row, where the rows of " +
                        both.second.Name() + " stand in the order of those of " +
                        both.first.Name());
    }
    return Joined(rules, "; ");
}

// Refuses ids that repeat or are missing on a patch: a pairing by them would
// be wrong or partial without a word.
void RequireUsableIds(const Both& both) {
    for (const PatchIdentity* identity : {&both.a, &both.b}) {
        const auto repeats =
            RepeatedKeys(identity->idKeys, identity->chart->SampleIds(), identity->filler);
        std::string why;
        if (!repeats.empty()) {
            why = RepeatedText(repeats, "SAMPLE_ID", identity->chart->Name());
        }
        std::vector<std::size_t> missing;
        for (std::size_t i = 0; i < identity->idKeys.size(); ++i) {
            if (identity->idKeys[i].empty() && !identity->filler[i]) {
                missing.push_back(i);
            }
        }
        if (why.empty() && !missing.empty()) {
            why = SamplesText(missing, kShortRanges) + " of " + identity->chart->Name() +
                  (missing.size() == 1 ? " has" : " have") + " no SAMPLE_ID";
        }
        if (!why.empty()) {
            throw ChartError("cannot pair " + Names(both) + " by SAMPLE_ID: " + why +
                             ". Each id must name one patch: correct the ids, or " +
                             Advice(both, false, true, true));
        }
    }
}

// Checks `pairing` against every label column the charts share (but
// `skip`): contradictions are returned, label differences become notes.
std::vector<std::string> Contradictions(const Both& both, Pairing& pairing,
                                        const KeyedIdentity* pairedBy, const SharedLabels* skip) {
    std::vector<std::string> contradictions;
    for (const SharedLabels& labels : both.labels) {
        if (skip != nullptr && labels.first == skip->first && labels.second == skip->second) {
            continue;
        }
        const KeyedIdentity other = LabelIdentity(labels, both.first, both.second);
        const KeyCheck check = CheckKeys(pairing, *other.firstKeys, *other.secondKeys);
        if (!check.contradicting.empty()) {
            contradictions.push_back(
                ContradictionText(pairing, check, pairedBy, other, both.first, both.second));
        } else if (!check.differing.empty()) {
            pairing.notes.push_back(
                DifferenceText(pairing, check, pairedBy, other, both.first, both.second));
        }
    }
    return contradictions;
}

std::string Joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& part : parts) {
        text += (text.empty() ? "" : "; ") + part;
    }
    return text;
}

// Whether every pair joins row i with row i.
bool RowByRow(const Pairing& pairing) {
    for (const PatchPair& pair : pairing.pairs) {
        if (pair.first != pair.second) {
            return false;
        }
    }
    return true;
}

// Where the pairs by SAMPLE_ID differ in their device values, a pairing by
// the labels or row by row whose every pair agrees in them, with a note; none
// when there is no such pairing.
std::optional<Pairing> AgreeingAlternative(const Both& both, const std::string& conflict) {
    const std::string lead = conflict.empty() ? std::string() : conflict + ". ";
    if (!both.labels.empty() && LabelsUnique(both.labels.front())) {
        const SharedLabels& labels = both.labels.front();
        Pairing byName = LabelPairing(labels, both.a, both.b);
        if (DevicesAgree(both, byName)) {
            byName.fallback = "the pairs by SAMPLE_ID differ in their device values";
            byName.notes.push_back(
                lead + "Paired by " + LabelIdentity(labels, both.first, both.second).what +
                ", whose pairs agree in their device values where those by SAMPLE_ID do not");
            return byName;
        }
    }
    const std::size_t rows = both.first.Patches().size();
    if (conflict.empty() && rows == both.second.Patches().size()) {
        Pairing byRow = PairByPosition(rows, rows);
        if (DevicesAgree(both, byRow)) {
            byRow.fallback = "the pairs by SAMPLE_ID differ in their device values";
            byRow.notes.push_back("paired row by row, whose pairs agree in their device values "
                                  "where those by SAMPLE_ID do not");
            return byRow;
        }
    }
    return std::nullopt;
}

// The pairing by SAMPLE_ID, unless its pairs contradict the labels or the
// device values: then the device values decide, and where they cannot, a
// contradiction of the labels is refused.
Pairing SettleIds(const Both& both, Pairing byId) {
    const KeyedIdentity ids = IdIdentity(both.a, both.b);
    const std::vector<std::string> contradictions = Contradictions(both, byId, &ids, nullptr);
    const bool devices = both.device.channels > 0;
    const bool idsAgree = devices && DevicesAgree(both, byId);
    if (contradictions.empty() && (!devices || idsAgree)) {
        return byId;
    }
    const std::string conflict =
        contradictions.empty()
            ? std::string()
            : Names(both) + " pair differently by SAMPLE_ID and by name: " + Joined(contradictions);
    if (idsAgree) {
        byId.notes.push_back(conflict +
                             ". Paired by SAMPLE_ID, whose pairs agree in their device values");
        return byId;
    }
    if (devices) {
        if (std::optional<Pairing> other = AgreeingAlternative(both, conflict)) {
            return std::move(*other);
        }
        if (contradictions.empty()) {
            return byId; // the device check that follows names the pairs that differ
        }
        throw ChartError(conflict + ". Neither pairing agrees in the device values: the files "
                                    "may be of different charts");
    }
    if (RowByRow(byId)) {
        // Ids that pair row i with row i tell no more than the row order,
        // which the names say is another.
        throw ChartError(conflict +
                         ". The SAMPLE_IDs of both files count their rows, so they "
                         "pair row by row, as an instrument numbers its readings; " +
                         Advice(both, false, true, false));
    }
    throw ChartError(conflict + ". Give the rule that identifies the patches: " +
                     Advice(both, true, true, false) +
                     " (an instrument that numbers its readings in reading order writes such "
                     "ids, with the locations as names)");
}

// The pairing by the labels both charts share, checked against the others.
Pairing ByLabels(const Both& both, const std::string& why) {
    const SharedLabels& labels = both.labels.front();
    const KeyedIdentity identity = LabelIdentity(labels, both.first, both.second);
    for (const auto& [column, chart] :
         {std::pair<const LabelColumn*, const Chart*>{labels.first, &both.first},
          {labels.second, &both.second}}) {
        const auto repeats = RepeatedKeys(column->keys, column->texts);
        if (!repeats.empty()) {
            throw ChartError(
                "cannot pair " + Names(both) + " by " + identity.what + " (" + why +
                "): " + RepeatedText(repeats, column->field, chart->Name()) +
                ". Each name must name one patch: " + Advice(both, false, false, true));
        }
    }
    Pairing byName = LabelPairing(labels, both.a, both.b);
    byName.fallback = why;
    const std::vector<std::string> contradictions =
        Contradictions(both, byName, &identity, &labels);
    if (!contradictions.empty()) {
        throw ChartError(Names(both) + " pair differently by one label and by another: " +
                         Joined(contradictions) + ". " + Advice(both, false, false, true));
    }
    byName.notes.push_back(
        "paired by " +
        (labels.first->field == labels.second->field ? "sample name" : identity.what) + " (" + why +
        ")");
    return byName;
}

// Row by row, where the device values of every row agree: the charts share
// no ids or labels.
Pairing ByConfirmedPosition(const Both& both, const std::string& why) {
    Pairing byRow = PairByPosition(both.first.Patches().size(), both.second.Patches().size());
    const DeviceAgreement agreement =
        CheckDeviceValues(both.first, both.second, byRow, both.options.deviceTolerance);
    const bool sameCount = both.first.Patches().size() == both.second.Patches().size();
    if (sameCount && agreement.checked == byRow.pairs.size() && agreement.disagreements.empty()) {
        byRow.fallback = why + "; the device values of every row agree";
        byRow.notes.push_back("paired row by row (" + byRow.fallback + ")");
        return byRow;
    }
    std::string text = "cannot pair " + Names(both) + ": " + why + ", and by position ";
    text += sameCount ? DisagreementText(agreement, byRow, both.options.deviceTolerance)
                      : std::to_string(both.first.Patches().size()) + " rows stand against " +
                            std::to_string(both.second.Patches().size());
    throw ChartError(text + ". " +
                     (both.options.deviceRuleOffered
                          ? RemedyText(Remedy::PairByDevice) + " pairs by the device values"
                          : RemedyText("Give the files the same SAMPLE_IDs or sample names")));
}

// What the charts carry, for a refusal: "a.ti2 has SAMPLE_ID and SAMPLE_LOC".
std::string Carries(const PatchIdentity& identity) {
    std::vector<std::string> parts;
    if (identity.HasIds()) {
        parts.push_back(identity.chart->SampleIdField());
    }
    for (const LabelColumn* column : {&identity.names, &identity.locations}) {
        if (column->Present()) {
            parts.push_back(column->field);
        }
    }
    if (identity.device) {
        parts.push_back("device values");
    }
    std::string text = identity.chart->Name() + (parts.empty() ? " has no ids, names, locations "
                                                                 "or device values"
                                                               : " has ");
    for (std::size_t i = 0; i < parts.size(); ++i) {
        text += (i == 0 ? "" : i + 1 == parts.size() ? " and " : ", ") + parts[i];
    }
    return text;
}

// Why no pairing by SAMPLE_ID: a chart lacks ids, or they have none in common.
std::string NoIdsText(const Both& both) {
    if (!both.a.HasIds() && !both.b.HasIds()) {
        return "neither file has SAMPLE_ID";
    }
    if (!both.a.HasIds() || !both.b.HasIds()) {
        return (both.a.HasIds() ? both.second : both.first).Name() + " has no SAMPLE_ID";
    }
    return "the SAMPLE_IDs of " + Names(both) + " have none in common";
}

} // namespace

Pairing PairByIdentity(const Chart& first, const Chart& second, const PairingOptions& options) {
    Both both{first, second, options, IdentityOf(first), IdentityOf(second), {}, {}};
    both.labels = ShareLabels(both.a, both.b);
    both.device = CommonDevice(first, second);
    if (both.a.HasIds() && both.b.HasIds()) {
        RequireUsableIds(both);
        Pairing byId = IdPairing(both.a, both.b);
        if (!byId.pairs.empty()) {
            return SettleIds(both, std::move(byId));
        }
    }
    const std::string why = NoIdsText(both);
    if (!both.labels.empty()) {
        return ByLabels(both, why);
    }
    if (both.device.channels > 0) {
        return ByConfirmedPosition(both, why + " and the files share no names");
    }
    if (!both.a.HasAny() && !both.b.HasAny()) {
        Pairing byRow = PairByPosition(first.Patches().size(), second.Patches().size());
        byRow.fallback = "neither file carries ids, names, locations or device values";
        byRow.notes.push_back("paired row by row (" + byRow.fallback + ")");
        return byRow;
    }
    throw ChartError("cannot pair " + Names(both) + ": they share no identity (" + Carries(both.a) +
                     "; " + Carries(both.b) + "). " + Advice(both, false, false, true));
}

} // namespace chartkit
