#include "chartkit/checks/value_checks.h"

#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "chartkit/model/file_values.h"
#include "chartkit/tables/library_text.h"
#include "chartkit/text/number_format.h"
#include "chartkit/text/utf8_text.h"

namespace chartkit {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The length of the longest beginning of `text` that is a number as the
// reader takes it: sign, digits with one decimal point or comma, exponent.
std::size_t NumberPrefix(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        ++i;
    }
    const std::size_t start = i;
    while (i < text.size() && IsDigit(text[i])) {
        ++i;
    }
    bool digits = i > start;
    if (i < text.size() && (text[i] == '.' || text[i] == ',')) {
        const std::size_t after = ++i;
        while (i < text.size() && IsDigit(text[i])) {
            ++i;
        }
        digits = digits || i > after;
    }
    if (!digits) {
        return 0;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
            ++j;
        }
        const std::size_t exponent = j;
        while (j < text.size() && IsDigit(text[j])) {
            ++j;
        }
        if (j > exponent) {
            i = j;
        }
    }
    return i;
}

bool IsNonFiniteWord(std::string_view text) {
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        text.remove_prefix(1);
    }
    const std::string upper = UpperAscii(text);
    return upper == "NAN" || upper == "INF" || upper == "INFINITY" ||
           (upper.rfind("NAN(", 0) == 0 && upper.back() == ')');
}

bool IsGeneralField(const std::string& field) {
    return field.find("SPECTRAL") == std::string::npos && field.find("NM") == std::string::npos &&
           field.find("CLR") == std::string::npos && field.find("PC") == std::string::npos;
}

bool IsSpectralField(const std::string& field) {
    return field.find("SPECTRAL") != std::string::npos || field.find("NM") != std::string::npos;
}

// The value the library holds for the patch's cell of `field`, where it keeps one.
std::optional<double> LibraryValue(const Chart& chart, const CColorPatch& patch,
                                   const std::string& field) {
    const auto pick = [&field](const char* const(&names)[4], const double(&values)[4],
                               int count) -> std::optional<double> {
        for (int i = 0; i < count; ++i) {
            if (field == names[i]) {
                return values[i];
            }
        }
        return std::nullopt;
    };
    if (IsSpectralField(field)) {
        if (!patch.IsSpectralPresent()) {
            return std::nullopt;
        }
        const auto spectrum = patch.GetSpectralData();
        const auto found = spectrum.find(field);
        return found == spectrum.end() ? std::nullopt : std::optional<double>(found->second);
    }
    if (!IsGeneralField(field)) {
        for (const auto& [position, channel] : patch.GetNColorMap()) {
            if (UpperAscii(channel.name) == field) {
                return channel.value;
            }
        }
        return std::nullopt;
    }
    if (field.rfind("CMYK_", 0) == 0 && chart.FileHasField("CMYK_C") && patch.IsCMYKPresent()) {
        const tagCMYK v = patch.GetCMYK();
        return pick({"CMYK_C", "CMYK_M", "CMYK_Y", "CMYK_K"}, {v.c, v.m, v.y, v.k}, 4);
    }
    if (field.rfind("RGB_", 0) == 0 && chart.FileHasField("RGB_R") && patch.IsRGBPresent()) {
        const tagRGB v = patch.GetRGB();
        return pick(
            {"RGB_R", "RGB_G", "RGB_B", ""},
            {static_cast<double>(v.r), static_cast<double>(v.g), static_cast<double>(v.b), 0.0}, 3);
    }
    if (field.rfind("XYZ_", 0) == 0 && chart.FileHasField("XYZ_X") && patch.IsXYZPresent()) {
        const tagXYZ v = patch.GetXYZ();
        return pick({"XYZ_X", "XYZ_Y", "XYZ_Z", ""}, {v.x, v.y, v.z, 0.0}, 3);
    }
    if (field.rfind("LAB_", 0) == 0 && chart.FileHasField("LAB_L") && patch.IsLABPresent()) {
        const tagLAB v = patch.GetLAB();
        return pick({"LAB_L", "LAB_A", "LAB_B", ""}, {v.l, v.a, v.b, 0.0}, 3);
    }
    if (field.rfind("D_", 0) == 0 && chart.FileHasField("D_RED") && patch.IsDensityAvailable()) {
        const tagDENSITY v = patch.GetDensity();
        return pick({"D_RED", "D_GREEN", "D_BLUE", "D_VIS"}, {v.red, v.green, v.blue, v.visual}, 4);
    }
    if (patch.IsCMYKOGVPresent()) {
        const tagCMYKOGV v = patch.GetCMYKOGV();
        return pick({"ORANGE", "GREEN", "VIOLET", ""}, {v.o, v.g, v.v, 0.0}, 3);
    }
    return std::nullopt;
}

std::string Reads(const std::optional<double>& value) {
    return value ? "; it reads as " + FormatShortest(*value) : "";
}

std::string Quoted(std::string_view text) {
    return "\"" + RepairUtf8(text) + "\"";
}

// The wavelength a spectral field name gives as the library reads it: the
// number after the first of its lead-ins "SPECTRAL_NM_", "SPECTRAL_" and "NM"
// (leading zeros and all); nothing when no digit follows or it is too long.
std::optional<long long> NameWavelength(const std::string& field) {
    for (const char* leadIn : {"SPECTRAL_NM_", "SPECTRAL_", "NM"}) {
        const std::size_t at = field.find(leadIn);
        if (at == std::string::npos) {
            continue;
        }
        std::size_t i = at + std::char_traits<char>::length(leadIn);
        const std::size_t first = i;
        long long nm = 0;
        for (; i < field.size() && IsDigit(field[i]) && i - first < 12; ++i) {
            nm = nm * 10 + (field[i] - '0');
        }
        if (i == first || (i < field.size() && IsDigit(field[i]))) {
            return std::nullopt;
        }
        return nm;
    }
    return std::nullopt;
}

// Spectral fields that name a wavelength an earlier field names already
// ("SPECTRAL_NM_0550" beside "SPECTRAL_NM_550"), found on the data format's
// lines. The library takes no colour from a spectrum with two values at one
// wavelength.
std::vector<ValueFinding> SameWavelengthFindings(const LoadedTable& table) {
    std::vector<ValueFinding> findings;
    const TableText& text = table.Text();
    if (text.formatLine == kNoLine) {
        return findings;
    }
    std::map<long long, std::string> named;
    for (std::size_t index = text.formatLine + 1; index < table.Lines().Count(); ++index) {
        const std::string_view line = table.Lines().Line(index);
        const auto tokens = SplitTokens(line);
        if (!tokens.empty() && tokens[0].text == "END_DATA_FORMAT") {
            break;
        }
        for (const LineToken& token : tokens) {
            const std::string field = UpperAscii(token.text);
            const auto nm = IsSpectralField(field) ? NameWavelength(field) : std::nullopt;
            if (!nm) {
                continue;
            }
            const auto [earlier, added] = named.emplace(*nm, field);
            if (added || earlier->second == field) {
                continue;
            }
            ValueFinding finding;
            finding.line = table.FileLine(index);
            finding.column = static_cast<int>(DisplayWidth(line.substr(0, token.offset))) + 1;
            finding.field = field;
            finding.text = std::string(token.text);
            finding.problem = "same wavelength";
            finding.message = field + " names " + std::to_string(*nm) + " nm, as " +
                              earlier->second +
                              " does; a spectrum with two values at one wavelength gives no "
                              "colour, so no XYZ, L*a*b* or densities come from the spectra";
            findings.push_back(finding);
        }
    }
    return findings;
}

} // namespace

bool NumericFieldRange(const std::string& field, double& low, double& high) {
    struct Range {
        const char* field;
        double low;
        double high;
    };
    static const Range general[] = {
        {"CMYK_C", 0, 100},        {"CMYK_M", 0, 100},  {"CMYK_Y", 0, 100}, {"CMYK_K", 0, 100},
        {"ORANGE", 0, 100},        {"GREEN", 0, 100},   {"VIOLET", 0, 100}, {"RGB_R", 0, 255},
        {"RGB_G", 0, 255},         {"RGB_B", 0, 255},   {"LAB_L", 0, 100},  {"LAB_A", -200, 200},
        {"LAB_B", -200, 200},      {"XYZ_X", 0, 200},   {"XYZ_Y", 0, 200},  {"XYZ_Z", 0, 200},
        {"D_RED", -1, 10},         {"D_GREEN", -1, 10}, {"D_BLUE", -1, 10}, {"D_VIS", -1, 10},
        {"D_MAJOR_FILTER", -1, 10}};
    if (IsSpectralField(field)) {
        low = -1;
        high = 200;
        return true;
    }
    if (!IsGeneralField(field)) {
        low = 0;
        high = 100;
        return true;
    }
    for (const auto& range : general) {
        if (field == range.field) {
            low = range.low;
            high = range.high;
            return true;
        }
    }
    return false;
}

// NUMBER_OF_FIELDS set aside for the data format's columns.
std::vector<ValueFinding> FieldCountFindings(const LoadedTable& table) {
    std::vector<ValueFinding> findings;
    const it8::TableReadReport& report = table.ReadReport();
    if (report.statedFields != 0) {
        ValueFinding finding;
        finding.line = report.fieldsLine == it8::kNoLine ? 0 : table.FileLine(report.fieldsLine);
        finding.column = 1;
        finding.field = "NUMBER_OF_FIELDS";
        finding.text = std::to_string(report.statedFields);
        finding.problem = "field count";
        finding.message = table.Warnings().front();
        findings.push_back(finding);
    }
    return findings;
}

std::vector<ValueFinding> CheckValues(const Chart& chart) {
    const LoadedTable& table = chart.Loaded();
    std::vector<ValueFinding> findings = FieldCountFindings(table);
    for (ValueFinding& finding : SameWavelengthFindings(table)) {
        findings.push_back(std::move(finding));
    }
    const TableText& text = table.Text();
    const std::size_t columnCount = text.fields.size();
    // Argyll's spectral fields are checked as the spectra the library holds them as.
    const std::vector<std::string> libraryNames = LibraryFieldNames(text);
    // Cells whose text the chart's readers show as no value (nan), by patch
    // and byte column: those read as no value, not as the library's number.
    std::set<std::pair<std::size_t, int>> shownEmpty;
    const FileValues fileValues = FileValues::Of(chart);
    for (const TextCell& cell : fileValues.TextCells()) {
        shownEmpty.emplace(cell.patch, cell.cell.column);
    }
    for (std::size_t row = 0; row < text.rowLines.size() && row < chart.Patches().size(); ++row) {
        const std::string_view line = table.Lines().Line(text.rowLines[row]);
        std::vector<LineToken> tokens;
        SplitTokens(line, tokens, text.rowDialect);
        const CColorPatch& patch = chart.Patches()[row];
        const auto place = [&](std::size_t column, const std::string& field,
                               std::string_view cell) {
            ValueFinding finding;
            finding.line = table.FileLine(text.rowLines[row]);
            finding.column =
                static_cast<int>(DisplayWidth(line.substr(0, tokens[column].offset))) + 1;
            finding.sample = static_cast<int>(row) + 1;
            finding.field = field;
            finding.text = std::string(cell);
            return finding;
        };
        for (std::size_t column = 0; column < tokens.size() && column < columnCount; ++column) {
            const std::string& field = text.fields[column];
            const std::string_view cell = tokens[column].text;
            if (cell.size() > 1 && cell.front() == '"' &&
                cell.find_first_of(" \t") != std::string_view::npos) {
                ValueFinding finding = place(column, field, cell);
                finding.problem = "quoted blank";
                finding.message = field + " of sample " + std::to_string(finding.sample) +
                                  " is the double-quoted value " + std::string(cell) +
                                  " with a blank; it is read as one value, as the programs "
                                  "that write such files read it, but a reader that splits "
                                  "values at every blank (the library's own) refuses the row";
                findings.push_back(finding);
                continue;
            }
            const std::string who = field + " of sample " + std::to_string(row + 1);
            if (field == "REFERENCE_SAMPLE_ID") {
                const std::size_t digits = cell.find_first_not_of("+-0123456789");
                if (digits != std::string_view::npos || NumberPrefix(cell) == 0) {
                    ValueFinding finding = place(column, field, cell);
                    finding.problem = NumberPrefix(cell) == 0 ? "text" : "malformed";
                    finding.message = who + " is " + Quoted(cell) +
                                      ", not a whole number; it reads as the digits it begins with";
                    findings.push_back(finding);
                }
                continue;
            }
            double low = 0;
            double high = 0;
            const std::string& known = column < libraryNames.size() ? libraryNames[column] : field;
            if (!NumericFieldRange(known, low, high)) {
                continue;
            }
            const std::optional<double> value = LibraryValue(chart, patch, known);
            const bool empty =
                shownEmpty.count({row, static_cast<int>(tokens[column].offset) + 1}) > 0;
            const std::string reads = empty ? "; it reads as no value (nan)" : Reads(value);
            ValueFinding finding = place(column, field, cell);
            // Text comes before the value read from it: a spectral text cell is
            // handed to the library as nan, and is text all the same.
            const std::size_t prefix = NumberPrefix(cell);
            if (IsNonFiniteWord(cell) ||
                (prefix == cell.size() && value && !std::isfinite(*value))) {
                finding.problem = "not finite";
                finding.message =
                    who + " is " + Quoted(cell) + ", not a finite number" + Reads(value);
            } else if (prefix == 0) {
                finding.problem = "text";
                finding.message = who + " holds the text " + Quoted(cell) + reads;
            } else if (prefix < cell.size()) {
                finding.problem = "malformed";
                finding.message =
                    who + " is " + Quoted(cell) + ", not a well-formed number" + reads;
            } else if (value && (*value < low || *value > high)) {
                finding.problem = "out of range";
                finding.message = who + " is " + RepairUtf8(cell) + ", outside " +
                                  FormatShortest(low) + " to " + FormatShortest(high);
            } else {
                continue;
            }
            findings.push_back(finding);
        }
    }
    return findings;
}

} // namespace chartkit
