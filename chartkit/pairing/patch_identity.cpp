/*
 * Gathers what tells one chart's patches apart (sample-id keys, filler marks, the SAMPLE_NAME and
 * SAMPLE_LOC columns, and whether device values exist) into a PatchIdentity, and turns labels into
 * the keys pairing compares. Each label column is sized to the patch count, so its texts and keys
 * line up with patch indexes. RepeatedKeys finds keys standing on several patches, and
 * RepeatedText words them for the refusals thrown by the pairing code.
 */
#include "chartkit/pairing/patch_identity.h"

#include <map>

#include "chartkit/pairing/device_value_pairing.h"
#include "chartkit/pairing/patch_pairing.h"

namespace chartkit {
namespace {

// How many repeated keys an error line names before "and N more".
constexpr std::size_t kShownRepeats = 3;

// Without the field, the column keeps an empty field name, which is what Present tests, and holds
// no texts or keys.
LabelColumn ColumnOf(const TableCells& cells, const char* field, std::size_t patches) {
    LabelColumn column;
    const std::optional<std::size_t> index = cells.FieldIndex(field);
    if (!index) {
        return column;
    }
    column.field = cells.Fields()[*index].name;
    for (TableCell& cell : cells.Column(*index)) {
        column.keys.push_back(LabelKey(cell.text));
        column.texts.push_back(std::move(cell.text));
    }
    // Padding or cutting to the patch count keeps both vectors aligned with patch indexes. Padded
    // entries get empty keys, which RepeatedKeys and the label matching pass over.
    column.texts.resize(patches);
    column.keys.resize(patches);
    return column;
}

} // namespace

PatchIdentity IdentityOf(const Chart& chart) {
    PatchIdentity identity;
    identity.chart = &chart;
    const std::size_t patches = chart.Patches().size();
    if (chart.HasSampleIds()) {
        for (const std::string& id : chart.SampleIds()) {
            identity.idKeys.push_back(SampleIdKey(id));
        }
    }
    identity.filler.assign(patches, false);
    for (const std::size_t index : FillerPatches(chart)) {
        identity.filler[index] = true;
    }
    const TableCells cells = chart.Cells();
    identity.names = ColumnOf(cells, "SAMPLE_NAME", patches);
    identity.locations = ColumnOf(cells, "SAMPLE_LOC", patches);
    identity.device = FileDevice(chart).channels > 0;
    return identity;
}

// A blank label gives an empty key. For example, " a01 " trims to "a01", the letter becomes A and
// the run "01" loses its zero, giving "A1". "A00" keeps its last zero and gives "A0". Zeros inside
// a run, as in "A100", stay.
std::string LabelKey(std::string_view label) {
    const std::size_t first = label.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return "";
    }
    label = label.substr(first, label.find_last_not_of(" \t") - first + 1);
    std::string key;
    for (std::size_t i = 0; i < label.size(); ++i) {
        const char c = label[i];
        const bool digit = c >= '0' && c <= '9';
        const bool startsRun = digit && (i == 0 || label[i - 1] < '0' || label[i - 1] > '9');
        // Only a run that begins with zero is shortened: zeros are skipped while the next
        // character is still a digit, and the loop resumes after the kept digit.
        if (startsRun && c == '0') {
            // Leading zeros of a run go; the run's last digit always stays.
            std::size_t end = i;
            while (end + 1 < label.size() && label[end] == '0' && label[end + 1] >= '0' &&
                   label[end + 1] <= '9') {
                ++end;
            }
            i = end;
            key += label[i];
            continue;
        }
        key += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
    return key;
}

std::vector<RepeatedKey> RepeatedKeys(const std::vector<std::string>& keys,
                                      const std::vector<std::string>& texts,
                                      const std::vector<bool>& skip) {
    std::map<std::string, std::size_t> first; // key -> index into `repeats` or patch
    std::vector<RepeatedKey> repeats;
    std::map<std::string, std::size_t> repeatOf;
    // A key enters `repeats` when its second patch is met. Its entry starts with the first patch
    // from `first`, and each later patch is appended. Keys A, B, B, A give B (1, 2), then A (0,
    // 3).
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (keys[i].empty() || (i < skip.size() && skip[i])) {
            continue;
        }
        const auto [at, added] = first.emplace(keys[i], i);
        if (added) {
            continue;
        }
        const auto [repeat, isNew] = repeatOf.emplace(keys[i], repeats.size());
        if (isNew) {
            repeats.push_back({i < texts.size() ? texts[at->second] : keys[i], {at->second}});
        }
        repeats[repeat->second].patches.push_back(i);
    }
    return repeats;
}

std::string RepeatedText(const std::vector<RepeatedKey>& repeats, const std::string& what,
                         const std::string& where) {
    std::string text;
    // At most kShownRepeats keys are written, each shortened to kShortRanges ranges. With five
    // repeats the text ends " and 2 more", and an empty list gives an empty string.
    for (std::size_t r = 0; r < repeats.size() && r < kShownRepeats; ++r) {
        const std::string stands = r == 0 ? " stands on " : " on ";
        text += std::string(r == 0 ? what + " " : "; ") + "\"" + repeats[r].text + "\"" + stands +
                SamplesText(repeats[r].patches, kShortRanges) + (r == 0 ? " of " + where : "");
    }
    if (repeats.size() > kShownRepeats) {
        text += " and " + std::to_string(repeats.size() - kShownRepeats) + " more";
    }
    return text;
}

} // namespace chartkit
