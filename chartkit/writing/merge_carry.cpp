/*
 * Fills in what the merge writer's table lacks. From the target it takes the sample ids and text
 * columns, copied row by row and only when the merged table has as many rows as the target. From
 * the measured chart it takes the header keywords that describe how it was measured.
 * CarryIntoMerged runs the ids first, so that text columns can be inserted after SAMPLE_ID, and
 * the keywords last. FieldsLeftOut reuses the same id, colour-space and carried tests to name the
 * source fields the merged table still lacks. Each step appends sentences to the changes or
 * dropped lists rather than failing.
 */
#include "chartkit/writing/merge_carry.h"

#include <algorithm>
#include <set>

#include "chartkit/keywords/keyword_names.h"
#include "chartkit/tables/chart_lines.h"
#include "chartkit/text/utf8_text.h"

namespace chartkit {
namespace {

// Fields of colour spaces, which the writer writes from its lists when it
// writes them at all: never carried as text.
bool HoldsColourSpace(const std::string& field) {
    const std::string upper = UpperAscii(field);
    // Matching ignores case and works by prefix or by substring. LAB_L matches by its prefix, and
    // SPECTRAL_NM380 matches by its substring. Any name holding NM, PC or CLR anywhere is also
    // treated as colour data.
    for (const char* lead : {"CMYK_", "RGB_", "XYZ_", "LAB_", "D_", "SPEC_"}) {
        if (upper.rfind(lead, 0) == 0) {
            return true;
        }
    }
    return upper.find("SPECTRAL") != std::string::npos || upper.find("NM") != std::string::npos ||
           upper.find("CLR") != std::string::npos || upper.find("PC") != std::string::npos ||
           upper == "ORANGE" || upper == "GREEN" || upper == "VIOLET" || upper == "DRGB";
}

// Whether `merged` carries the field `field` of a source whose fields are
// `sourceFields`: one spelled exactly so, or one in another case that is no
// other field of the source. The writer spells its fields in upper case; but
// Argyll's light ink CMYKcm_c is not the CMYKcm_C put back beside it.
bool Carries(const TableFile& merged, const std::vector<std::string>& sourceFields,
             const std::string& field) {
    // A column found under another spelling counts only when that spelling is not itself a source
    // field. With source fields CMYKcm_c and CMYKcm_C and only CMYKcm_C in merged, CMYKcm_c is not
    // carried.
    const int at = merged.FieldIndex(field);
    if (at < 0) {
        return false;
    }
    const std::string& found = merged.fields[static_cast<std::size_t>(at)];
    return found == field ||
           std::find(sourceFields.begin(), sourceFields.end(), found) == sourceFields.end();
}

bool IsIdField(const std::string& field) {
    std::string compact;
    // Upper-cases the name and drops underscores and hyphens, so SAMPLE_ID, sample-id and SampleID
    // all match.
    for (const char c : UpperAscii(field)) {
        if (c != '_' && c != '-') {
            compact += c;
        }
    }
    return compact == "SAMPLEID";
}

// Rows are paired by index, so the caller keeps merged and source at equal row counts.
void CarryIds(TableFile& merged, const TableFile& source, std::vector<std::string>& changes) {
    const int to = merged.FieldIndex("SAMPLE_ID");
    int from = -1;
    for (std::size_t i = 0; i < source.fields.size(); ++i) {
        // `from` keeps the last id-like column of the source, not the first.
        from = IsIdField(source.fields[i]) ? static_cast<int>(i) : from;
    }
    if (to < 0 || from < 0) {
        return;
    }
    std::size_t restored = 0;
    for (std::size_t r = 0; r < merged.rows.size(); ++r) {
        std::string& cell = merged.rows[r][static_cast<std::size_t>(to)];
        const std::string& own = source.rows[r][static_cast<std::size_t>(from)];
        // An empty source id keeps the writer's number. Only cells that actually change are
        // counted.
        if (!own.empty() && cell != own) {
            cell = own;
            ++restored;
        }
    }
    if (restored > 0) {
        changes.push_back("sample ids: the target's own " +
                          RepairUtf8(source.fields[static_cast<std::size_t>(from)]) + " in " +
                          std::to_string(restored) + (restored == 1 ? " row" : " rows") +
                          " where the writer had numbered the rows");
    }
}

void CarryTextColumns(TableFile& merged, const TableFile& source,
                      std::vector<std::string>& changes) {
    const int id = merged.FieldIndex("SAMPLE_ID");
    // Carried columns go just after SAMPLE_ID, or at column 0 without one. `at` advances so they
    // keep the source's order. With merged SAMPLE_ID, RGB_R and source SAMPLE_ID, SAMPLE_NAME,
    // SAMPLE_LOC, RGB_R, the result is SAMPLE_ID, SAMPLE_NAME, SAMPLE_LOC, RGB_R.
    std::size_t at = id < 0 ? 0 : static_cast<std::size_t>(id) + 1;
    std::string carried;
    for (std::size_t c = 0; c < source.fields.size(); ++c) {
        const std::string& field = source.fields[c];
        // Carries is checked against merged as it grows. A source field repeated in the same
        // spelling is therefore inserted only once.
        if (IsIdField(field) || HoldsColourSpace(field) || Carries(merged, source.fields, field)) {
            continue;
        }
        merged.fields.insert(merged.fields.begin() + static_cast<std::ptrdiff_t>(at), field);
        for (std::size_t r = 0; r < merged.rows.size(); ++r) {
            merged.rows[r].insert(merged.rows[r].begin() + static_cast<std::ptrdiff_t>(at),
                                  source.rows[r][c]);
        }
        ++at;
        carried += (carried.empty() ? "" : ", ") + RepairUtf8(field);
    }
    if (!carried.empty()) {
        changes.push_back("the target's " + carried +
                          " put back beside SAMPLE_ID (the merge writer leaves them out)");
    }
}

// The position of the header line of `key`, or the header's end.
std::size_t HeaderLineOf(const TableFile& table, const std::string& key) {
    for (std::size_t i = 0; i < table.header.size(); ++i) {
        if (table.header[i].key == key) {
            return i;
        }
    }
    // Returning the size serves the callers as "not found".
    return table.header.size();
}

// The keywords that lay out spectra in Argyll's naming.
bool IsArgyllSpectralLayout(const std::string& key) {
    return key == "SPECTRAL_BANDS" || key == "SPECTRAL_START_NM" || key == "SPECTRAL_END_NM" ||
           key == "SPECTRAL_NORM";
}

void CarryKeywords(TableFile& merged, const Chart& measured, bool spectraWritten,
                   bool argyllSpectra, std::vector<std::string>& changes,
                   std::vector<std::string>& dropped) {
    // The measurement's header is read from its own loaded text, not from the merged table.
    const TableFile own = TableFileFromText(measured.Loaded().Lines().Text());
    std::string left;
    std::set<std::string> named;
    for (const TableHeaderLine& line : own.header) {
        if (argyllSpectra && IsArgyllSpectralLayout(line.key)) {
            continue; // stated anew for the spectra as written
        }
        // The spectral layout goes with the spectra; their scale does not: the
        // merge writer writes factors, whatever the measurement's file held.
        const bool spectral = line.key.rfind("SPECTRAL_", 0) == 0 && line.key != "SPECTRAL_NORM";
        // SPECTRAL_NORM is never carried. With spectra written it is dropped with its own note.
        // Without spectra it falls into the keywords reported below.
        const bool carried = IsMeasurementKeyword(line.key) || (spectral && spectraWritten);
        if (line.key == "SPECTRAL_NORM" && spectraWritten) {
            dropped.push_back("SPECTRAL_NORM " + RepairUtf8(line.value) + " of " +
                              RepairUtf8(measured.Name()) +
                              ": the merged spectra are written as factors");
            continue;
        }
        if (!carried) {
            const std::size_t at = HeaderLineOf(merged, line.key);
            const bool differs =
                at == merged.header.size() || merged.header[at].value != line.value;
            // KEYWORD lines and names IsValidKeywordName rejects are not reported. The set keeps a
            // key that repeats in the header from being named twice. A key whose value the target
            // already has is not reported either.
            if (IsValidKeywordName(line.key) && line.key != "KEYWORD" && differs &&
                named.insert(line.key).second) {
                left += (left.empty() ? "" : ", ") + RepairUtf8(line.key);
            }
            continue;
        }
        const std::size_t at = HeaderLineOf(merged, line.key);
        // A carried keyword absent from the target is appended at the header's end. A present one
        // takes the measured value at its first line. An equal value is left as it is, with no
        // change noted.
        if (at == merged.header.size()) {
            merged.header.push_back({line.key, line.value, ""});
            changes.push_back(RepairUtf8(line.key + " " + line.value) + " from " +
                              RepairUtf8(measured.Name()));
        } else if (merged.header[at].value != line.value) {
            changes.push_back(RepairUtf8(line.key + " " + line.value) + " from " +
                              RepairUtf8(measured.Name()) + " in place of the target's " +
                              RepairUtf8(merged.header[at].value));
            merged.header[at] = {line.key, line.value, ""};
        }
    }
    if (!left.empty()) {
        dropped.push_back("the keywords of " + RepairUtf8(measured.Name()) +
                          " that do not describe the measurement, the target's header being "
                          "kept: " +
                          left);
    }
}

} // namespace

bool IsMeasurementKeyword(const std::string& key) {
    static const char* const kKeys[] = {"ILLUMINANT",
                                        "ILLUMINATION_NAME",
                                        "OBSERVER",
                                        "OBSERVER_ANGLE",
                                        "WEIGHTING_FUNCTION",
                                        "MEASUREMENT_SOURCE",
                                        "MEASUREMENT_GEOMETRY",
                                        "MEASUREMENT_CONDITION",
                                        "FILTER",
                                        "MEAS_TYPE",
                                        "INSTRUMENTATION",
                                        "INSTRUMENT",
                                        "INSTRUMENT_SERIAL_NUMBER",
                                        "MEASUREMENT_MODE",
                                        "SAMPLE_BACKING"};
    // An exact, case-sensitive match against the fixed list.
    return std::find(std::begin(kKeys), std::end(kKeys), key) != std::end(kKeys);
}

std::vector<std::string> FieldsLeftOut(const TableFile& merged, const Chart& chart,
                                       bool measurement) {
    const bool hasId = merged.FieldIndex("SAMPLE_ID") >= 0;
    std::vector<std::string> left;
    std::set<std::string> named;
    // With `measurement` set, colour-space fields count as carried.
    const TableCells cells = chart.Cells();
    std::vector<std::string> sourceFields;
    for (const TableField& field : cells.Fields()) {
        sourceFields.push_back(field.name);
    }
    for (const TableField& field : cells.Fields()) {
        const bool carried = Carries(merged, sourceFields, field.name) ||
                             (hasId && IsIdField(field.name)) ||
                             (measurement && HoldsColourSpace(field.name));
        // Names are deduplicated by field key, so fields sharing a key are listed once, under the
        // first one's name.
        if (!carried && named.insert(field.key).second) {
            left.push_back(field.name);
        }
    }
    return left;
}

void CarryIntoMerged(TableFile& merged, const TableFile& target, const Chart& measured,
                     bool argyllSpectra, std::vector<std::string>& changes,
                     std::vector<std::string>& dropped) {
    // Ids and text columns are matched by row position. When the row counts differ, only keywords
    // are carried.
    if (target.rows.size() == merged.rows.size()) {
        CarryIds(merged, target, changes);
        CarryTextColumns(merged, target, changes);
    }
    // Spectra count as written when the caller says Argyll's layout was used, or when any merged
    // field contains SPECTRAL in any case.
    const bool spectraWritten =
        argyllSpectra ||
        std::any_of(merged.fields.begin(), merged.fields.end(), [](const std::string& field) {
            return UpperAscii(field).find("SPECTRAL") != std::string::npos;
        });
    CarryKeywords(merged, measured, spectraWritten, argyllSpectra, changes, dropped);
}

} // namespace chartkit
