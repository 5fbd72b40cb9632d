/*
 * Works out the names under which a table's data-format fields are handed to the library. Argyll's
 * SPEC_ fields become SPECTRAL_NM_ names, at the wavelengths the header's SPECTRAL_START_NM,
 * SPECTRAL_END_NM and SPECTRAL_BANDS give when those fit, and otherwise at the name's own number.
 * Fields that repeat an earlier one only in case get a _CASEn suffix. LibraryFieldNames is the
 * core: HasArgyllSpectra and SpectralNameNotes call it again and compare its result with the
 * fields as written, and ReaderFieldNames adds the case renaming on top of it.
 */
#include "chartkit/tables/library_text.h"

#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "chartkit/text/cell_number.h"

namespace chartkit {
namespace {

// The most digits a SPEC_ name may carry: thousandths of 100,000 nm, and no
// more than the library's wavelength number holds.
constexpr std::size_t kMostNameDigits = 9;

// The nine-digit cap keeps the number small enough for the std::stol in SpectralNameNotes on any
// platform.
bool IsDigits(std::string_view text) {
    return !text.empty() && text.size() <= kMostNameDigits &&
           text.find_first_not_of("0123456789") == std::string_view::npos;
}

// Whether the library reads the field as spectral: a digit after its lead-in.
bool IsLibrarySpectral(const std::string& field) {
    // The longer lead-in must come first, because "SPECTRAL_" alone also matches "SPECTRAL_NM_380"
    // and sees 'N' after it. Only the first lead-in found is judged, and the search is
    // case-sensitive and can match anywhere in the field.
    for (const char* leadIn : {"SPECTRAL_NM_", "SPECTRAL_", "NM"}) {
        const std::size_t at = field.find(leadIn);
        if (at != std::string::npos) {
            const std::size_t digit = at + std::char_traits<char>::length(leadIn);
            return digit < field.size() && field[digit] >= '0' && field[digit] <= '9';
        }
    }
    return false;
}

// The indexes of the fields whose name differs from an earlier one only in
// case, from the data format's lines as written.
std::vector<std::size_t> CaseOnlyRepeats(const ChartLines& lines, const TableText& text) {
    std::vector<std::size_t> repeats;
    if (text.formatLine == kNoLine) {
        return repeats;
    }
    std::map<std::string, std::string> firstSpelling; // upper case -> as first written
    std::size_t k = 0;
    // k counts every name across all the format's lines, giving each field's position in file
    // order.
    for (std::size_t i = text.formatLine + 1; i < lines.Count(); ++i) {
        const auto names = SplitTokens(lines.Line(i));
        if (!names.empty() && names.front().text == "END_DATA_FORMAT") {
            break;
        }
        for (const LineToken& name : names) {
            const std::string written(name.text);
            // The map keeps the first spelling of each upper-case name, so an exact repeat is not
            // reported but any other spelling is. With CMYKcm_C, then CMYKcm_c, then CMYKCM_C, the
            // second and third are reported.
            const auto [at, added] = firstSpelling.emplace(UpperAscii(written), written);
            if (!added && at->second != written) {
                repeats.push_back(k);
            }
            ++k;
        }
    }
    return repeats;
}

// Gives each field that repeats an earlier one only in case a name of its own
// ("CMYKCM_C_CASE2") that no other field has.
void KeepCaseApart(const ChartLines& lines, const TableText& text,
                   std::vector<std::string>& names) {
    std::set<std::string> taken;
    for (const std::string& name : names) {
        taken.insert(UpperAscii(name));
    }
    for (const std::size_t k : CaseOnlyRepeats(lines, text)) {
        // The format lines can list more names than the reader kept, and such indexes have no name
        // to change.
        if (k >= names.size()) {
            continue;
        }
        // Suffixes are tried from 2 upward until one is free. Because taken already holds every
        // name, a table that has CMYKCM_C_CASE2 pushes the repeat to _CASE3. Inserting each chosen
        // name keeps a later repeat from getting it too.
        for (int n = 2;; ++n) {
            const std::string apart = UpperAscii(names[k]) + "_CASE" + std::to_string(n);
            if (taken.insert(apart).second) {
                names[k] = apart;
                break;
            }
        }
    }
}

} // namespace

bool HasCaseOnlyRepeats(const ChartLines& lines, const TableText& text) {
    return !CaseOnlyRepeats(lines, text).empty();
}

std::vector<std::string> ReaderFieldNames(const ChartLines& lines, const TableText& text) {
    std::vector<std::string> names = LibraryFieldNames(text);
    KeepCaseApart(lines, text, names);
    return names;
}

std::optional<std::string> LibrarySpectralName(std::string_view field) {
    const std::string upper = UpperAscii(field);
    // rfind at position 0 is a prefix test. The digits must be all that follows "SPEC_", so
    // "SPEC_380A" or a bare "SPEC_" gives nothing.
    if (upper.rfind("SPEC_", 0) != 0 || !IsDigits(upper.substr(5))) {
        return std::nullopt;
    }
    return "SPECTRAL_NM_" + upper.substr(5);
}

bool HasArgyllSpectra(const TableText& text) {
    const std::vector<std::string> names = LibraryFieldNames(text);
    for (std::size_t k = 0; k < names.size(); ++k) {
        // Only a SPEC_ field whose new name is free gets renamed, so a name that differs from the
        // field as written marks one.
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
            // A later SPECTRAL_NORM replaces an earlier one. One that is zero, negative, infinite,
            // NaN or not a number clears it.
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
    // When any of these checks fails, the SPEC_ fields keep the numbers in their own names.
    if (!start || !end || !bands || *bands < 2 || *bands > 100000 ||
        static_cast<std::size_t>(*bands) != argyllFields || !(*end > *start)) {
        return std::nullopt;
    }
    std::vector<long> wavelengths;
    // Bands are spread evenly with both ends included: start 380, end 730 and 36 bands give a step
    // of 350 / 35 = 10, so 380, 390, …, 730.
    const double step = (*end - *start) / (*bands - 1);
    for (std::size_t i = 0; i < argyllFields; ++i) {
        const double nm = *start + static_cast<double>(i) * step;
        // The tolerance only absorbs rounding. A range of 380 to 731 over 36 bands (step 10.03)
        // fails at its second band.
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
        // The count moves on before a taken name is dropped. A field that keeps its own name
        // therefore still uses up its grid entry, and the next SPEC_ field stays on its own
        // wavelength.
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
            // Dropping the 12 characters of "SPECTRAL_NM_" leaves the name's own digits. There are
            // at most nine of them, so they fit a long.
            const long named = std::stol(own->substr(12));
            // A name in thousandths agrees too, such as SPEC_380000 against a stated 380. Only the
            // first disagreement is kept for the note.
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

} // namespace chartkit
