#include "chartkit/tables/library_text.h"

#include <cmath>
#include <set>
#include <vector>

#include "chartkit/text/cell_number.h"
#include "chartkit/text/number_format.h"

namespace chartkit {
namespace {

// The most digits a SPEC_ name may carry: thousandths of 100,000 nm, and no
// more than the library's wavelength number holds.
constexpr std::size_t kMostNameDigits = 9;

bool IsDigits(std::string_view text) {
    return !text.empty() && text.size() <= kMostNameDigits &&
           text.find_first_not_of("0123456789") == std::string_view::npos;
}

// Whether the library reads the field as spectral: a digit after its lead-in.
bool IsLibrarySpectral(const std::string& field) {
    for (const char* leadIn : {"SPECTRAL_NM_", "SPECTRAL_", "NM"}) {
        const std::size_t at = field.find(leadIn);
        if (at != std::string::npos) {
            const std::size_t digit = at + std::char_traits<char>::length(leadIn);
            return digit < field.size() && field[digit] >= '0' && field[digit] <= '9';
        }
    }
    return false;
}

std::string LineWithEnd(const ChartLines& lines, std::size_t i) {
    return lines.Text().substr(lines.Begin(i), lines.End(i) - lines.Begin(i));
}

// The line with token `k` replaced by `replace(k, token)` where it answers text.
template <typename Replace>
std::string Rewritten(const ChartLines& lines, std::size_t i, Replace replace) {
    const std::string_view line = lines.Line(i);
    std::string result;
    std::size_t done = 0;
    const auto tokens = SplitTokens(line);
    for (std::size_t k = 0; k < tokens.size(); ++k) {
        const std::optional<std::string> text = replace(k, tokens[k].text);
        if (text) {
            result.append(line.substr(done, tokens[k].offset - done));
            result += *text;
            done = tokens[k].offset + tokens[k].text.size();
        }
    }
    result.append(LineWithEnd(lines, i).substr(done));
    return result;
}

} // namespace

std::optional<std::string> LibrarySpectralName(std::string_view field) {
    const std::string upper = UpperAscii(field);
    if (upper.rfind("SPEC_", 0) != 0 || !IsDigits(upper.substr(5))) {
        return std::nullopt;
    }
    return "SPECTRAL_NM_" + upper.substr(5);
}

bool HasArgyllSpectra(const TableText& text) {
    const std::vector<std::string> names = LibraryFieldNames(text);
    for (std::size_t k = 0; k < names.size(); ++k) {
        if (names[k] != text.fields[k]) {
            return true;
        }
    }
    return false;
}

std::optional<double> StatedSpectralNorm(const TableText& text) {
    std::optional<double> norm;
    for (const HeaderLine& line : text.header) {
        if (UpperAscii(line.key) == "SPECTRAL_NORM") {
            const std::optional<double> number = CellNumber(Unquoted(TokenAt(line.value, 0)));
            norm = number && *number > 0 && *number < HUGE_VAL ? number : std::nullopt;
        }
    }
    return norm;
}

std::optional<std::vector<long>> StatedWavelengths(const TableText& text) {
    std::optional<double> start, end, bands;
    for (const HeaderLine& line : text.header) {
        const std::string key = UpperAscii(line.key);
        const std::optional<double> value = CellNumber(Unquoted(TokenAt(line.value, 0)));
        if (key == "SPECTRAL_START_NM") {
            start = value;
        } else if (key == "SPECTRAL_END_NM") {
            end = value;
        } else if (key == "SPECTRAL_BANDS") {
            bands = value;
        }
    }
    std::size_t argyllFields = 0;
    for (const std::string& field : text.fields) {
        argyllFields += LibrarySpectralName(field) ? 1 : 0;
    }
    if (!start || !end || !bands || *bands < 2 || *bands > 100000 ||
        static_cast<std::size_t>(*bands) != argyllFields || !(*end > *start)) {
        return std::nullopt;
    }
    std::vector<long> wavelengths;
    const double step = (*end - *start) / (*bands - 1);
    for (std::size_t i = 0; i < argyllFields; ++i) {
        const double nm = *start + static_cast<double>(i) * step;
        if (std::abs(nm - std::round(nm)) > 1e-6 || nm < 0 || nm > 100000) {
            return std::nullopt; // the library names whole nanometres
        }
        wavelengths.push_back(std::lround(nm));
    }
    return wavelengths;
}

std::vector<std::string> LibraryFieldNames(const TableText& text) {
    const std::optional<std::vector<long>> grid = StatedWavelengths(text);
    // A name the library reads as spectral already is not given a second time.
    std::set<std::string> taken;
    for (const std::string& field : text.fields) {
        if (IsLibrarySpectral(field)) {
            taken.insert(UpperAscii(field));
        }
    }
    std::vector<std::string> names;
    std::size_t argyllIndex = 0;
    for (const std::string& field : text.fields) {
        std::optional<std::string> renamed = LibrarySpectralName(field);
        if (renamed && grid && argyllIndex < grid->size()) {
            renamed = "SPECTRAL_NM_" + std::to_string((*grid)[argyllIndex]);
        }
        argyllIndex += renamed ? 1 : 0;
        if (renamed && !taken.insert(*renamed).second) {
            renamed.reset();
        }
        names.push_back(renamed ? *renamed : field);
    }
    return names;
}

std::vector<std::string> SpectralNameNotes(const TableText& text) {
    std::vector<std::string> notes;
    const std::vector<std::string> names = LibraryFieldNames(text);
    const std::optional<std::vector<long>> grid = StatedWavelengths(text);
    std::size_t argyllIndex = 0;
    std::string differ;
    for (std::size_t k = 0; k < text.fields.size(); ++k) {
        const std::optional<std::string> own = LibrarySpectralName(text.fields[k]);
        if (!own) {
            continue;
        }
        if (names[k] == text.fields[k]) {
            notes.push_back("the field " + text.fields[k] + " is not read as a spectrum: " + *own +
                            " or its wavelength is there already");
        }
        if (grid && argyllIndex < grid->size() && differ.empty()) {
            const long stated = (*grid)[argyllIndex];
            const long named = std::stol(own->substr(12));
            if (named != stated && named != stated * 1000) {
                differ = text.fields[k] + " stands at " + std::to_string(stated) + " nm";
            }
        }
        ++argyllIndex;
    }
    if (!differ.empty()) {
        notes.push_back("the spectral field names do not match the header's SPECTRAL_START_NM, "
                        "SPECTRAL_END_NM and SPECTRAL_BANDS; the header's wavelengths are taken (" +
                        differ + ")");
    }
    return notes;
}

bool SpectraInPercentByFormat(const std::string& identification) {
    return identification == "CTI1" || identification == "CTI2" || identification == "CTI3";
}

bool IsLibrarySpectralField(const std::string& field) {
    return IsLibrarySpectral(field);
}

std::string LibraryText(const ChartLines& lines, const TableText& text, double divisor,
                        bool textAsNan) {
    const std::vector<std::string> names = LibraryFieldNames(text);
    std::vector<bool> spectral(text.fields.size(), false);
    for (std::size_t k = 0; k < text.fields.size(); ++k) {
        spectral[k] = IsLibrarySpectral(names[k]);
    }
    std::size_t nameIndex = 0; // data-format names are counted across the format's lines
    std::vector<char> isRow(lines.Count(), 0);
    for (const std::size_t line : text.rowLines) {
        isRow[line] = 1;
    }
    std::size_t formatEnd = text.formatLine;
    if (text.formatLine != kNoLine) {
        while (formatEnd + 1 < lines.Count() &&
               TokenAt(lines.Line(formatEnd + 1), 0) != "END_DATA_FORMAT") {
            ++formatEnd;
        }
    }
    std::string result;
    result.reserve(lines.Text().size());
    for (std::size_t i = 0; i < lines.Count(); ++i) {
        if (text.formatLine != kNoLine && i > text.formatLine && i <= formatEnd) {
            result += Rewritten(lines, i, [&](std::size_t, std::string_view) {
                std::optional<std::string> renamed;
                if (nameIndex < names.size() && names[nameIndex] != text.fields[nameIndex]) {
                    renamed = names[nameIndex];
                }
                nameIndex += 1;
                return renamed;
            });
        } else if (isRow[i] && (divisor != 1.0 || textAsNan)) {
            result += Rewritten(
                lines, i, [&](std::size_t k, std::string_view cell) -> std::optional<std::string> {
                    if (k >= spectral.size() || !spectral[k]) {
                        return std::nullopt;
                    }
                    const std::optional<double> value = CellNumber(Unquoted(cell));
                    if (!value) {
                        // Text is no value: never the 0 the library would read.
                        return std::optional<std::string>("nan");
                    }
                    return divisor == 1.0
                               ? std::nullopt
                               : std::optional<std::string>(FormatShortest(*value / divisor));
                });
        } else {
            result += LineWithEnd(lines, i);
        }
    }
    return result;
}

} // namespace chartkit
