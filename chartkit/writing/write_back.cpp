/*
 * Writes values a caller holds back into a TableFile. Numbers go through NumberCell, colour spaces
 * through PutSpace, text columns through PutTextColumn and header lines through PutKeywords. Each
 * compares `now` with `asRead`, so that unchanged cells and lines keep the file's own text.
 * CheckChannelNames and SpectralFieldsFor check names before a space is written. Anything a file
 * cannot carry throws WriteBackRefusal, and because cells are written row by row, a refusal can
 * come after earlier cells of the same call were already changed.
 */
#include "chartkit/writing/write_back.h"

#include <cmath>
#include <map>
#include <optional>
#include <set>

#include "chartkit/keywords/keyword_names.h"
#include "chartkit/model/spectral_fields.h"
#include "chartkit/tables/chart_lines.h"
#include "chartkit/tables/library_text.h"
#include "chartkit/tables/table_text.h"
#include "chartkit/text/number_format.h"
#include "it8/write/number_format.h"

namespace chartkit {
namespace {

// The longest cell a value is written in fixed notation.
constexpr std::size_t kLongestFixedCell = 64;

bool Same(double now, double read) {
    // NaN never equals itself, so this is checked separately. A value read as NaN that is still
    // NaN then counts as unchanged and keeps its cell.
    return now == read || (std::isnan(now) && std::isnan(read));
}

// What the written cell of a value says: its sample and field.
std::string Where(const std::string& what, std::size_t row, const std::string& field) {
    // Samples are counted from 1. Row 0 of "lab" in field LAB_L gives "lab of sample 1 (LAB_L)".
    return what + " of sample " + std::to_string(row + 1) + " (" + field + ")";
}

bool HoldsSeparator(const std::string& text) {
    // Blank, tab, CR, LF and the double quote are the characters that would split or end a cell.
    return text.find_first_of(" \t\r\n\"") != std::string::npos;
}

// The wavelength of each spectral field, as the reader takes the table: under
// the name it hands the library (a SPEC_ field at the header's wavelength when
// the header states them, such as SPEC_300000 at 300 nm).
std::map<double, std::string> WavelengthsOf(const TableFile& table) {
    // The table is rebuilt as a TableText with upper-cased fields, so that LibraryFieldNames names
    // the columns the way the reader does. Its k-th name belongs to table.fields[k]. emplace keeps
    // the first field for a repeated wavelength.
    TableText text;
    for (const TableHeaderLine& line : table.header) {
        text.header.push_back({0, line.key, line.value});
    }
    for (const std::string& field : table.fields) {
        text.fields.push_back(UpperAscii(field));
    }
    const std::vector<std::string> names = LibraryFieldNames(text);
    std::map<double, std::string> own;
    for (std::size_t k = 0; k < names.size(); ++k) {
        if (IsLibrarySpectralField(names[k])) {
            if (const auto at = FieldWavelength(names[k])) {
                own.emplace(*at, table.fields[k]);
            }
        }
    }
    return own;
}

} // namespace

std::string NumberCell(double value, int decimals) {
    // Fixed decimals, NaN and infinities all go through FormatFixed, with a negative decimals
    // count clamped to 0.
    if (decimals >= 0 || !std::isfinite(value)) {
        return FormatFixed(value, decimals < 0 ? 0 : decimals);
    }
    // Fixed notation of a double takes at most 309 digits before the point and
    // 1074 after it; the shortest one that reads back is far shorter for any
    // value a chart holds, and the exponent form stands in where it is not.
    if (value == 0.0) {
        // -0.0 compares equal to 0.0, so both are written as "0".
        return "0";
    }
    const std::string fixed = it8::FormatShortestFixed(value);
    // Shortest fixed text longer than kLongestFixedCell characters falls back to FormatShortest.
    return fixed.size() <= kLongestFixedCell ? fixed : FormatShortest(value);
}

void PutSpace(TableFile& table, const SpaceValues& values) {
    const std::size_t width = values.fields.size();
    const std::size_t rows = table.rows.size();
    std::vector<int> columns;
    bool lacking = false;
    for (const auto& field : values.fields) {
        // An absent field gets -1 and marks the space as lacking a column.
        columns.push_back(table.FieldIndex(field));
        lacking = lacking || columns.back() < 0;
    }
    const auto changed = [&](std::size_t i) {
        // Without `asRead`, every value counts as changed.
        return values.asRead == nullptr || !Same(values.now[i], values.asRead[i]);
    };
    if (lacking) {
        bool any = false;
        // The scan stops at the first value that is given (non-NaN, when nothing was read) or
        // changed. If there is none, the table is left untouched and no column is added.
        for (std::size_t i = 0; i < rows * width && !any; ++i) {
            any = values.asRead == nullptr ? !std::isnan(values.now[i]) : changed(i);
        }
        if (!any) {
            return; // nothing given, or worked out by the reader and left as it was
        }
        for (std::size_t c = 0; c < width; ++c) {
            if (columns[c] < 0) {
                // New columns are appended with empty cells. Because `keep` needs a non-empty
                // cell, every value of an added column is written.
                table.AddColumn(values.fields[c], std::vector<std::string>(rows));
                columns[c] = static_cast<int>(table.fields.size()) - 1;
            }
        }
    }
    for (std::size_t r = 0; r < rows; ++r) {
        for (std::size_t c = 0; c < width; ++c) {
            const std::size_t i = r * width + c;
            std::string& cell = table.rows[r][static_cast<std::size_t>(columns[c])];
            const double value = values.now[i];
            const bool keep =
                !cell.empty() && !changed(i) && (values.decimals < 0 || !std::isfinite(value));
            if (keep) {
                continue;
            }
            if (!std::isfinite(value)) {
                throw WriteBackRefusal(
                    Where(values.name, r, values.fields[c]) + " is " + NumberCell(value) +
                    ": a chart file has a cell for every patch and no notation for a missing "
                    "or infinite value");
            }
            // The scale is applied only here, on writing. A spectral factor of 0.5 with scale 100
            // is written as 50.
            cell = NumberCell(value * values.scale, values.decimals);
        }
    }
}

void PutTextColumn(TableFile& table, const std::string& field, const std::string& what,
                   const std::vector<std::string>& now, const std::vector<std::string>& asRead,
                   bool first, bool quote) {
    int column = table.FieldIndex(field);
    if (column < 0) {
        // Without the column, texts equal to the ones read add nothing. Empty `asRead` counts as
        // changed.
        if (!asRead.empty() && now == asRead) {
            return;
        }
        table.AddColumn(field, std::vector<std::string>(table.rows.size()), first);
        // The new column is index 0 when it is added first, else the last one.
        column = first ? 0 : static_cast<int>(table.fields.size()) - 1;
    }
    // The loop stops at whichever is shorter, the rows or `now`. Rows beyond `now` keep their
    // cells.
    for (std::size_t r = 0; r < table.rows.size() && r < now.size(); ++r) {
        std::string& cell = table.rows[r][static_cast<std::size_t>(column)];
        // An unchanged text with a non-empty cell is kept without the separator check below.
        if (!cell.empty() && r < asRead.size() && now[r] == asRead[r]) {
            continue;
        }
        if (HoldsSeparator(now[r])) {
            throw WriteBackRefusal(Where(what, r, field) + " \"" + now[r] +
                                   "\" holds a blank, tab, line break or double quote, which "
                                   "would split or end its cell");
        }
        if (now[r].empty() && !quote) {
            throw WriteBackRefusal(Where(what, r, field) + " is empty; a cell needs a value");
        }
        // An empty text reaches this point only when `quote` is set, and is written as "".
        cell = quote || now[r].empty() ? "\"" + now[r] + "\"" : now[r];
    }
}

void PutKeywords(TableFile& table, const std::vector<std::pair<std::string, std::string>>& now,
                 const std::vector<std::pair<std::string, std::string>>& asRead) {
    // Repeated keys keep their first value in these maps.
    const std::map<std::string, std::string> wanted(now.begin(), now.end());
    const std::map<std::string, std::string> read(asRead.begin(), asRead.end());
    const auto valueText = [](const std::string& key, const std::string& value) {
        bool ok = false;
        std::string text = KeywordValueText(value, ok);
        if (!ok) {
            throw WriteBackRefusal("the value of keyword " + key +
                                   " cannot be written (line breaks, or double quotes inside)");
        }
        return text;
    };
    std::vector<TableHeaderLine> header;
    std::set<std::string> placed;
    for (TableHeaderLine& line : table.header) {
        const auto before = read.find(line.key);
        const auto after = wanted.find(line.key);
        // A line is judged by its key alone, so each repeated line of a keyword follows the same
        // rule.
        if (before == read.end() && after == wanted.end()) {
            header.push_back(std::move(line)); // comments, declarations, no keyword
        } else if (after != wanted.end()) {
            if (before == read.end() || before->second != after->second) {
                line.value = valueText(line.key, after->second);
                // Clearing `line` makes TableFileText write the key with its new value instead of
                // the old text.
                line.line.clear();
            }
            placed.insert(line.key);
            header.push_back(std::move(line));
        } // else taken out by the caller
    }
    // New keywords follow in `now` order. `placed` keeps each key to one line, and the count
    // keywords are skipped because the text writes its own.
    for (const auto& [key, value] : now) {
        if (placed.count(key) > 0 || key == "NUMBER_OF_FIELDS" || key == "NUMBER_OF_SETS") {
            continue;
        }
        if (!IsValidKeywordName(key) || IsStructuralKeyword(key)) {
            throw WriteBackRefusal("\"" + key + "\" cannot be written as a keyword");
        }
        header.push_back({key, valueText(key, value), ""});
        placed.insert(key);
    }
    table.header = std::move(header);
}

void CheckChannelNames(const std::vector<std::string>& names) {
    std::string previous;
    // Names must be non-empty and free of separators, free of SPECTRAL and NM, hold CLR or PC, and
    // be strictly ascending in upper case. "6CLR_1","6CLR_2" pass, "6CLR_2","6CLR_1" are out of
    // order, and "6clr_1","6CLR_1" repeat a name.
    for (const std::string& name : names) {
        const std::string upper = UpperAscii(name);
        const std::string quoted = "n-colour channel name \"" + name + "\"";
        if (name.empty() || HoldsSeparator(name)) {
            throw WriteBackRefusal(quoted + " is empty or holds blanks, tabs or quotes");
        }
        if (upper.find("SPECTRAL") != std::string::npos || upper.find("NM") != std::string::npos) {
            throw WriteBackRefusal(quoted +
                                   " would be read as a spectral field (it holds SPECTRAL or NM)");
        }
        if (upper.find("CLR") == std::string::npos && upper.find("PC") == std::string::npos) {
            throw WriteBackRefusal(quoted + " would not be read as an n-colour channel: the reader "
                                            "takes fields whose names hold CLR or PC, such as "
                                            "\"6CLR_1\"");
        }
        if (!previous.empty() && !(previous < upper)) {
            throw WriteBackRefusal(quoted + (previous == upper
                                                 ? " repeats a name (upper and lower case are one)"
                                                 : " stands after \"" + previous +
                                                       "\": the reader orders channels by name, so "
                                                       "they would come back in another order"));
        }
        previous = upper;
    }
}

std::vector<std::string> SpectralFieldsFor(const TableFile& table, const std::vector<double>& nm) {
    const std::map<double, std::string> own = WavelengthsOf(table);
    bool argyllSpelling = false;
    // The table counts as spelled "SPEC_" when LibrarySpectralName gives a value for any of its
    // own spectral fields.
    for (const auto& entry : own) {
        argyllSpelling = argyllSpelling || LibrarySpectralName(entry.second).has_value();
    }
    std::vector<std::string> fields;
    std::set<double> seen;
    for (const double w : nm) {
        // The range test also refuses NaN. Wavelengths must be whole numbers from 1 up to below
        // 100000, and none may repeat.
        if (!(w >= 1.0 && w < 100000.0) || w != std::floor(w) || !seen.insert(w).second) {
            throw WriteBackRefusal("wavelengths must be distinct whole numbers of nanometres; " +
                                   NumberCell(w) + " is not");
        }
        const auto found = own.find(w);
        // An existing field keeps its own spelling. A new one joins the prefix with NumberCell's
        // shortest form, so 380 with SPEC_ fields becomes "SPEC_380".
        fields.push_back(found != own.end()
                             ? found->second
                             : (argyllSpelling ? "SPEC_" : "SPECTRAL_NM_") + NumberCell(w));
    }
    return fields;
}

} // namespace chartkit
