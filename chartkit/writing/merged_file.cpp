/*
 * Adjusts the merged table for the target's tools. It picks the identification, sets DEVICE_CLASS
 * and COLOR_REP for CTI1 and CTI2 targets, and puts back the target's own text in RGB_ and CMYK_
 * cells. Each function appends one sentence to the changes for every value it makes differ from
 * the target. SetMeasurementKeywords looks for XYZ_X among merged's fields, so it runs after the
 * columns are in place. UseTargetDeviceText pairs rows by position and does nothing when the row
 * counts differ.
 */
#include "chartkit/writing/merged_file.h"

#include <algorithm>

#include "chartkit/tables/chart_lines.h"
#include "chartkit/tables/table_text.h"
#include "chartkit/text/utf8_text.h"

namespace chartkit {
namespace {

bool ProfilingTarget(const std::string& identification) {
    // A case-sensitive match, so cti2 is not a profiling target.
    return identification == "CTI1" || identification == "CTI2";
}

// The value of a header keyword without its double quotes; empty when absent.
std::string KeywordValue(const Chart& chart, const std::string& key) {
    for (const auto& [name, value] : chart.Keywords()) {
        if (name == key) {
            return Unquoted(value);
        }
    }
    return "";
}

// "RGB_XYZ" names a device and a measurement space; "RGB" a device alone.
bool NamesMeasurement(const std::string& colorRep) {
    // Any underscore counts. An empty value or a bare "RGB" leads the caller to build one.
    return colorRep.find('_') != std::string::npos;
}

// Sets a header keyword: its first line takes the new value, or a line is
// added at `insertAt`.
void SetKeyword(TableFile& merged, std::size_t& insertAt, const std::string& key,
                const std::string& value) {
    // The value is always written quoted and its line text rebuilt. Only the first line with the
    // key is replaced.
    const TableHeaderLine line{key, "\"" + value + "\"", key + " \"" + value + "\""};
    for (TableHeaderLine& each : merged.header) {
        if (each.key == key) {
            each = line;
            return;
        }
    }
    // `insertAt` is clamped to the header size and advanced after each insert. Keywords added in
    // one call keep the order in which they are set, DEVICE_CLASS before COLOR_REP.
    insertAt = std::min(insertAt, merged.header.size());
    merged.header.insert(merged.header.begin() + static_cast<std::ptrdiff_t>(insertAt), line);
    ++insertAt;
}

bool IsDeviceField(const std::string& field) {
    return field.rfind("RGB_", 0) == 0 || field.rfind("CMYK_", 0) == 0;
}

} // namespace

std::string MergedIdentification(const Chart& target, MergeChanges& changes) {
    const std::string& own = target.Identification();
    if (own.empty()) {
        // A target without an identification gets CGATS.17, and no change is noted.
        return "CGATS.17";
    }
    if (ProfilingTarget(own)) {
        changes.push_back("identification: CTI3 in place of the target's " + own +
                          ", since the file now holds measurements");
        return "CTI3";
    }
    return own;
}

void SetMeasurementKeywords(TableFile& merged, std::size_t insertAt, const Chart& target,
                            const Chart& measured, MergeChanges& changes) {
    if (!ProfilingTarget(target.Identification())) {
        return;
    }
    // The space the measurement itself holds: XYZ (or spectra, which give it),
    // else L*a*b*; the writer writes the other one derived.
    const bool wroteXyz = merged.FieldIndex("XYZ_X") >= 0 &&
                          ((measured.Has(Space::Xyz) && !measured.Derived(Space::Xyz)) ||
                           measured.Has(Space::Spectral));
    std::string deviceClass = KeywordValue(measured, "DEVICE_CLASS");
    if (deviceClass.empty()) {
        deviceClass = KeywordValue(target, "DEVICE_CLASS");
    }
    if (deviceClass.empty()) {
        // The fallback order is the measurement, then the target, then a choice by identification.
        deviceClass = target.Identification() == "CTI2" ? "OUTPUT" : "DISPLAY";
    }
    std::string colorRep = KeywordValue(measured, "COLOR_REP");
    if (!NamesMeasurement(colorRep)) {
        const std::string device = KeywordValue(target, "COLOR_REP");
        // A measured "RGB" with a target "CMYK" and XYZ written gives "CMYK_XYZ". With no target
        // COLOR_REP, the measured "RGB" becomes "RGB_XYZ".
        colorRep = (device.empty() ? colorRep : device) + (wroteXyz ? "_XYZ" : "_LAB");
    }
    // The comparison is with the target's value, not the merged header's, so a value equal to the
    // target's is neither set nor noted.
    if (KeywordValue(target, "DEVICE_CLASS") != deviceClass) {
        SetKeyword(merged, insertAt, "DEVICE_CLASS", deviceClass);
        changes.push_back("DEVICE_CLASS: \"" + RepairUtf8(deviceClass) + "\"");
    }
    if (KeywordValue(target, "COLOR_REP") != colorRep) {
        SetKeyword(merged, insertAt, "COLOR_REP", colorRep);
        changes.push_back("COLOR_REP: \"" + RepairUtf8(colorRep) + "\" in place of \"" +
                          RepairUtf8(KeywordValue(target, "COLOR_REP")) + "\"");
    }
}

void UseTargetDeviceText(TableFile& merged, const Chart& target, MergeChanges& changes) {
    const TableText& source = target.Loaded().Text();
    const ChartLines& sourceLines = target.Loaded().Lines();
    if (merged.rows.size() != source.rowLines.size()) {
        return;
    }
    // Merged column, target column; a field that repeats is taken at its last
    // column, as the reader maps it.
    std::vector<std::pair<int, int>> columns;
    for (const std::string& field : merged.fields) {
        const std::string upper = UpperAscii(field);
        // Fields are looked up upper-cased in both tables.
        const int from = FieldColumn(source, upper);
        if (IsDeviceField(upper) && from >= 0) {
            columns.emplace_back(merged.FieldIndex(upper), from);
        }
    }
    std::size_t restored = 0;
    for (std::size_t r = 0; r < merged.rows.size(); ++r) {
        std::vector<std::string>& row = merged.rows[r];
        const std::string_view sourceRow = sourceLines.Line(source.rowLines[r]);
        bool changed = false;
        for (const auto& [to, from] : columns) {
            const std::string original(TokenAt(sourceRow, static_cast<std::size_t>(from)));
            std::string& cell = row[static_cast<std::size_t>(to)];
            // An empty target token leaves the writer's value in place.
            if (!original.empty() && cell != original) {
                cell = original;
                changed = true;
            }
        }
        // Rows are counted, not cells.
        restored += changed ? 1 : 0;
    }
    if (restored > 0) {
        changes.push_back("device values: the target's own text in " + std::to_string(restored) +
                          (restored == 1 ? " row" : " rows") +
                          " where the writer had rounded them to whole numbers");
    }
}

} // namespace chartkit
