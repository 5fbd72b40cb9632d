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

// Which colour spaces the file's data format supplies itself; the library's
// values of the others are derived, not read from a cell.
struct FileSpaces {
    explicit FileSpaces(const Chart& chart)
        : cmyk(chart.FileHasField("CMYK_C")), rgb(chart.FileHasField("RGB_R")),
          xyz(chart.FileHasField("XYZ_X")), lab(chart.FileHasField("LAB_L")),
          density(chart.FileHasField("D_RED")) {}
    bool cmyk;
    bool rgb;
    bool xyz;
    bool lab;
    bool density;
};

// The values the library holds for one patch, by field: its spectrum and its
// n-colour channels are taken from the patch once for the row, however many
// cells ask, so that checking a row costs its cells and not its cells squared.
class PatchCells {
public:
    PatchCells(const CColorPatch& patch, const FileSpaces& spaces)
        : patch_(patch), spaces_(spaces) {}
    std::optional<double> Value(const std::string& field);

private:
    std::optional<double> Spectral(const std::string& field);
    std::optional<double> Channel(const std::string& field);
    std::optional<double> General(const std::string& field) const;

    const CColorPatch& patch_;
    const FileSpaces& spaces_;
    std::optional<std::map<std::string, double>> spectrum_;
    std::optional<std::map<std::string, double>> channels_; ///< by upper-case name
};

std::optional<double> PatchCells::Value(const std::string& field) {
    if (IsSpectralField(field)) {
        return Spectral(field);
    }
    if (!IsGeneralField(field)) {
        return Channel(field);
    }
    return General(field);
}

std::optional<double> PatchCells::Spectral(const std::string& field) {
    if (!patch_.IsSpectralPresent()) {
        return std::nullopt;
    }
    if (!spectrum_) {
        spectrum_ = patch_.GetSpectralData();
    }
    const auto found = spectrum_->find(field);
    return found == spectrum_->end() ? std::nullopt : std::optional<double>(found->second);
}

std::optional<double> PatchCells::Channel(const std::string& field) {
    if (!channels_) {
        channels_.emplace();
        // The first channel of a name in position order, as a search would find it.
        for (const auto& [position, channel] : patch_.GetNColorMap()) {
            channels_->emplace(UpperAscii(channel.name), channel.value);
        }
    }
    const auto found = channels_->find(field);
    return found == channels_->end() ? std::nullopt : std::optional<double>(found->second);
}

std::optional<double> PatchCells::General(const std::string& field) const {
    const auto pick = [&field](const char* const(&names)[4], const double(&values)[4],
                               int count) -> std::optional<double> {
        for (int i = 0; i < count; ++i) {
            if (field == names[i]) {
                return values[i];
            }
        }
        return std::nullopt;
    };
    const CColorPatch& patch = patch_;
    if (field.rfind("CMYK_", 0) == 0 && spaces_.cmyk && patch.IsCMYKPresent()) {
        const tagCMYK v = patch.GetCMYK();
        return pick({"CMYK_C", "CMYK_M", "CMYK_Y", "CMYK_K"}, {v.c, v.m, v.y, v.k}, 4);
    }
    if (field.rfind("RGB_", 0) == 0 && spaces_.rgb && patch.IsRGBPresent()) {
        const tagRGB v = patch.GetRGB();
        return pick(
            {"RGB_R", "RGB_G", "RGB_B", ""},
            {static_cast<double>(v.r), static_cast<double>(v.g), static_cast<double>(v.b), 0.0}, 3);
    }
    if (field.rfind("XYZ_", 0) == 0 && spaces_.xyz && patch.IsXYZPresent()) {
        const tagXYZ v = patch.GetXYZ();
        return pick({"XYZ_X", "XYZ_Y", "XYZ_Z", ""}, {v.x, v.y, v.z, 0.0}, 3);
    }
    if (field.rfind("LAB_", 0) == 0 && spaces_.lab && patch.IsLABPresent()) {
        const tagLAB v = patch.GetLAB();
        return pick({"LAB_L", "LAB_A", "LAB_B", ""}, {v.l, v.a, v.b, 0.0}, 3);
    }
    if (field.rfind("D_", 0) == 0 && spaces_.density && patch.IsDensityAvailable()) {
        const tagDENSITY v = patch.GetDensity();
        return pick({"D_RED", "D_GREEN", "D_BLUE", "D_VIS"}, {v.red, v.green, v.blue, v.visual}, 4);
    }
    if (patch.IsCMYKOGVPresent()) {
        const tagCMYKOGV v = patch.GetCMYKOGV();
        return pick({"ORANGE", "GREEN", "VIOLET", ""}, {v.o, v.g, v.v, 0.0}, 3);
    }
    return std::nullopt;
}

// The 1-based character column of each cell of one line, asked in the
// order of the cells: the line is measured once, however many cells it holds.
class LineColumns {
public:
    explicit LineColumns(std::string_view line) : line_(line) {}
    int At(std::size_t offset) {
        if (offset < measured_) { // asked out of order: measure from the start again
            measured_ = 0;
            width_ = 0;
        }
        width_ += DisplayWidth(line_.substr(measured_, offset - measured_));
        measured_ = offset;
        return static_cast<int>(width_) + 1;
    }

private:
    std::string_view line_;
    std::size_t measured_ = 0;
    std::size_t width_ = 0;
};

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
void FindSameWavelengths(const LoadedTable& table, ValueFindings& findings) {
    const TableText& text = table.Text();
    if (text.formatLine == kNoLine) {
        return;
    }
    std::map<long long, std::string> named;
    for (std::size_t index = text.formatLine + 1; index < table.Lines().Count(); ++index) {
        const std::string_view line = table.Lines().Line(index);
        const auto tokens = SplitTokens(line);
        if (!tokens.empty() && tokens[0].text == "END_DATA_FORMAT") {
            break;
        }
        LineColumns columns(line);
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
            finding.column = columns.At(token.offset);
            finding.field = field;
            finding.text = std::string(token.text);
            finding.problem = "same wavelength";
            finding.message = field + " names " + std::to_string(*nm) + " nm, as " +
                              earlier->second +
                              " does; a spectrum with two values at one wavelength gives no "
                              "colour, so no XYZ, L*a*b* or densities come from the spectra";
            findings.Add(std::move(finding));
        }
    }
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
void FindFieldCount(const LoadedTable& table, ValueFindings& findings) {
    const it8::TableReadReport& report = table.ReadReport();
    if (report.statedFields != 0) {
        ValueFinding finding;
        // The keyword line, or else the data format read by its own count.
        finding.line = table.FileLine(report.fieldsLine == it8::kNoLine ? report.formatLine
                                                                         : report.fieldsLine);
        finding.column = 1;
        finding.field = "NUMBER_OF_FIELDS";
        finding.text = std::to_string(report.statedFields);
        finding.problem = "field count";
        finding.message = table.Warnings().front();
        findings.Add(std::move(finding));
    }
}

void ValueFindings::Add(ValueFinding finding) {
    ++count;
    if (listed.size() < limit) {
        listed.push_back(std::move(finding));
    }
}

namespace {

// What every row's check takes from the chart.
struct ValueContext {
    const Chart& chart;
    const LoadedTable& table;
    const TableText& text;
    FileSpaces spaces;
    /// Argyll's spectral fields are checked as the spectra the library holds them as.
    std::vector<std::string> libraryNames;
    /// Cells whose text the chart's readers show as no value (nan), by patch
    /// and byte column: those read as no value, not as the library's number.
    std::set<std::pair<std::size_t, int>> shownEmpty;
};

// A double-quoted value with a blank: one value here, a refused row for a
// reader that splits at every blank.
bool QuotedBlank(const std::string& field, std::string_view cell, ValueFinding& finding) {
    if (cell.size() <= 1 || cell.front() != '"' ||
        cell.find_first_of(" \t") == std::string_view::npos) {
        return false;
    }
    finding.problem = "quoted blank";
    finding.message = field + " of sample " + std::to_string(finding.sample) +
                      " is the double-quoted value " + std::string(cell) +
                      " with a blank; it is read as one value, as the programs "
                      "that write such files read it, but a reader that splits "
                      "values at every blank (the library's own) refuses the row";
    return true;
}

// A REFERENCE_SAMPLE_ID that is no whole number.
bool MalformedReference(const std::string& who, std::string_view cell, ValueFinding& finding) {
    const std::size_t digits = cell.find_first_not_of("+-0123456789");
    if (digits == std::string_view::npos && NumberPrefix(cell) != 0) {
        return false;
    }
    finding.problem = NumberPrefix(cell) == 0 ? "text" : "malformed";
    finding.message =
        who + " is " + Quoted(cell) + ", not a whole number; it reads as the digits it begins with";
    return true;
}

// A cell of a numeric field that is no finite, well-formed number within the
// field's range; `value` is what the library read, `empty` whether the
// chart's readers show it as no value.
bool NumberProblem(const std::string& who, std::string_view cell, std::optional<double> value,
                   bool empty, std::pair<double, double> range, ValueFinding& finding) {
    const std::string reads = empty ? "; it reads as no value (nan)" : Reads(value);
    // Text comes before the value read from it: a spectral text cell is
    // handed to the library as nan, and is text all the same.
    const std::size_t prefix = NumberPrefix(cell);
    if (IsNonFiniteWord(cell) || (prefix == cell.size() && value && !std::isfinite(*value))) {
        finding.problem = "not finite";
        finding.message = who + " is " + Quoted(cell) + ", not a finite number" + Reads(value);
    } else if (prefix == 0) {
        finding.problem = "text";
        finding.message = who + " holds the text " + Quoted(cell) + reads;
    } else if (prefix < cell.size()) {
        finding.problem = "malformed";
        finding.message = who + " is " + Quoted(cell) + ", not a well-formed number" + reads;
    } else if (value && (*value < range.first || *value > range.second)) {
        finding.problem = "out of range";
        finding.message = who + " is " + RepairUtf8(cell) + ", outside " +
                          FormatShortest(range.first) + " to " + FormatShortest(range.second);
    } else {
        return false;
    }
    return true;
}

void CheckRow(const ValueContext& context, std::size_t row, ValueFindings& findings) {
    const TableText& text = context.text;
    const std::string_view line = context.table.Lines().Line(text.rowLines[row]);
    std::vector<LineToken> tokens;
    SplitTokens(line, tokens, text.rowDialect);
    PatchCells values(context.chart.Patches()[row], context.spaces);
    LineColumns columns(line);
    for (std::size_t column = 0; column < tokens.size() && column < text.fields.size(); ++column) {
        const std::string& field = text.fields[column];
        const std::string_view cell = tokens[column].text;
        ValueFinding finding;
        finding.line = context.table.FileLine(text.rowLines[row]);
        finding.column = columns.At(tokens[column].offset);
        finding.sample = static_cast<int>(row) + 1;
        finding.field = field;
        finding.text = std::string(cell);
        const std::string who = field + " of sample " + std::to_string(row + 1);
        double low = 0;
        double high = 0;
        const std::string& known =
            column < context.libraryNames.size() ? context.libraryNames[column] : field;
        bool found = false;
        if (QuotedBlank(field, cell, finding)) {
            found = true;
        } else if (field == "REFERENCE_SAMPLE_ID") {
            found = MalformedReference(who, cell, finding);
        } else if (NumericFieldRange(known, low, high)) {
            const bool empty =
                context.shownEmpty.count({row, static_cast<int>(tokens[column].offset) + 1}) > 0;
            found = NumberProblem(who, cell, values.Value(known), empty, {low, high}, finding);
        }
        if (found) {
            findings.Add(std::move(finding));
        }
    }
}

} // namespace

ValueFindings CheckValues(const Chart& chart, std::size_t listed) {
    const LoadedTable& table = chart.Loaded();
    ValueFindings findings;
    findings.limit = listed;
    FindFieldCount(table, findings);
    FindSameWavelengths(table, findings);
    ValueContext context{chart, table, table.Text(), FileSpaces(chart), {}, {}};
    context.libraryNames = LibraryFieldNames(context.text);
    const FileValues fileValues = FileValues::Of(chart);
    for (const TextCell& cell : fileValues.TextCells()) {
        context.shownEmpty.emplace(cell.patch, cell.cell.column);
    }
    for (std::size_t row = 0; row < context.text.rowLines.size() && row < chart.Patches().size();
         ++row) {
        CheckRow(context, row, findings);
    }
    return findings;
}

} // namespace chartkit
