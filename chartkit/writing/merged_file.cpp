#include "chartkit/writing/merged_file.h"

#include <algorithm>
#include <functional>

#include "chartkit/tables/chart_lines.h"
#include "chartkit/tables/table_text.h"
#include "chartkit/text/utf8_text.h"

namespace chartkit {
namespace {

bool ProfilingTarget(const std::string& identification) {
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
    return colorRep.find('_') != std::string::npos;
}

std::vector<std::string> SplitLines(const ChartLines& lines) {
    std::vector<std::string> result;
    for (std::size_t i = 0; i < lines.Count(); ++i) {
        result.emplace_back(lines.Line(i));
    }
    return result;
}

// Sets a header keyword: replaces its line, or adds one before the data format.
void SetKeyword(std::vector<std::string>& lines, const std::string& key, const std::string& value) {
    const std::string line = key + " \"" + value + "\"";
    for (std::string& each : lines) {
        const std::vector<std::string> words = SplitWords(each);
        if (!words.empty() && words[0] == key) {
            each = line;
            return;
        }
    }
    const auto format = std::find_if(lines.begin(), lines.end(), [](const std::string& each) {
        const std::vector<std::string> words = SplitWords(each);
        return !words.empty() &&
               (words[0] == "NUMBER_OF_FIELDS" || words[0] == "BEGIN_DATA_FORMAT");
    });
    lines.insert(format, line);
}

// The identification lines: the writer's "CGATS.17" before the target's own
// word goes, and a profiling target's word becomes CTI3.
void RepairIdentification(std::vector<std::string>& lines, const Chart& target,
                          MergeChanges& changes) {
    const std::string& own = target.Identification();
    if (own.empty() || own == "CGATS.17" || lines.size() < 2 ||
        SplitWords(lines[0]) != std::vector<std::string>{"CGATS.17"} ||
        SplitWords(lines[1]) != std::vector<std::string>{own}) {
        return;
    }
    lines.erase(lines.begin());
    if (ProfilingTarget(own)) {
        lines[0] = "CTI3";
        changes.push_back("identification: CTI3 in place of the target's " + own +
                          ", since the file now holds measurements");
    } else {
        lines[0] = own;
    }
}

// DEVICE_CLASS and COLOR_REP of a profiling tool's measurement file.
void MeasurementKeywords(std::vector<std::string>& lines, const Chart& target,
                         const Chart& measured, bool wroteXyz, MergeChanges& changes) {
    std::string deviceClass = KeywordValue(measured, "DEVICE_CLASS");
    if (deviceClass.empty()) {
        deviceClass = KeywordValue(target, "DEVICE_CLASS");
    }
    if (deviceClass.empty()) {
        deviceClass = target.Identification() == "CTI2" ? "OUTPUT" : "DISPLAY";
    }
    std::string colorRep = KeywordValue(measured, "COLOR_REP");
    if (!NamesMeasurement(colorRep)) {
        const std::string device = KeywordValue(target, "COLOR_REP");
        colorRep = (device.empty() ? colorRep : device) + (wroteXyz ? "_XYZ" : "_LAB");
    }
    if (KeywordValue(target, "DEVICE_CLASS") != deviceClass) {
        SetKeyword(lines, "DEVICE_CLASS", deviceClass);
        changes.push_back("DEVICE_CLASS: \"" + RepairUtf8(deviceClass) + "\"");
    }
    if (KeywordValue(target, "COLOR_REP") != colorRep) {
        SetKeyword(lines, "COLOR_REP", colorRep);
        changes.push_back("COLOR_REP: \"" + RepairUtf8(colorRep) + "\" in place of \"" +
                          RepairUtf8(KeywordValue(target, "COLOR_REP")) + "\"");
    }
}

// Puts the target's own text back into the device value cells of each row.
void RestoreDeviceCells(std::vector<std::string>& lines, const TableText& written,
                        const Chart& target, MergeChanges& changes) {
    const TableText& source = target.Loaded().Text();
    const ChartLines& sourceLines = target.Loaded().Lines();
    if (written.rowLines.size() != source.rowLines.size()) {
        return;
    }
    std::vector<std::pair<int, int>> columns; // written column, target column
    for (const std::string& field : written.fields) {
        const bool device = field.rfind("RGB_", 0) == 0 || field.rfind("CMYK_", 0) == 0;
        const int from = FieldColumn(source, field);
        if (device && from >= 0) {
            columns.emplace_back(FieldColumn(written, field), from);
        }
    }
    std::size_t restored = 0;
    for (std::size_t r = 0; r < written.rowLines.size(); ++r) {
        std::string& row = lines[written.rowLines[r]];
        const std::string_view sourceRow = sourceLines.Line(source.rowLines[r]);
        std::vector<LineToken> tokens = SplitTokens(row);
        bool changed = false;
        // From the last column back, so that earlier offsets stay valid.
        std::vector<std::pair<int, int>> order = columns;
        std::sort(order.begin(), order.end(), std::greater<>());
        for (const auto& [to, from] : order) {
            if (static_cast<std::size_t>(to) >= tokens.size()) {
                continue;
            }
            const std::string original(TokenAt(sourceRow, static_cast<std::size_t>(from)));
            // Offsets only: the cells' text views end when the row changes.
            const std::size_t offset = tokens[static_cast<std::size_t>(to)].offset;
            const std::size_t size = tokens[static_cast<std::size_t>(to)].text.size();
            if (original.empty() || row.compare(offset, size, original) == 0) {
                continue;
            }
            row.replace(offset, size, original);
            changed = true;
        }
        restored += changed ? 1 : 0;
    }
    if (restored > 0) {
        changes.push_back("device values: the target's own text in " + std::to_string(restored) +
                          (restored == 1 ? " row" : " rows") +
                          " where the writer had rounded them to whole numbers");
    }
}

} // namespace

std::string FinishMergedText(const std::string& written, const Chart& target, const Chart& measured,
                             MergeChanges& changes) {
    const ChartLines source(written);
    std::vector<std::string> lines = SplitLines(source);
    const TableText table = ReadTableText(source, 0, source.Count() == 0 ? 0 : source.Count() - 1);
    RestoreDeviceCells(lines, table, target, changes);
    // The space the measurement itself holds: XYZ (or spectra, which give it),
    // else L*a*b*; the writer writes the other one derived.
    const bool wroteXyz =
        std::find(table.fields.begin(), table.fields.end(), "XYZ_X") != table.fields.end() &&
        ((measured.Has(Space::Xyz) && !measured.Derived(Space::Xyz)) ||
         measured.Has(Space::Spectral));
    RepairIdentification(lines, target, changes);
    if (ProfilingTarget(target.Identification()) && !lines.empty() && lines[0] == "CTI3") {
        MeasurementKeywords(lines, target, measured, wroteXyz, changes);
    }
    std::string text;
    for (const std::string& line : lines) {
        text += line + source.LineEnd();
    }
    return text;
}

} // namespace chartkit
