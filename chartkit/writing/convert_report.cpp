/*
 * Lists what a convert changed by comparing the chart it started from with the chart read back
 * from the written file. CompareConvertedData reports, in this order, ids added or renumbered,
 * spectra rescaled, fields renamed or dropped, RGB cells whose decimals were lost, and then the
 * values that differ in each colour space. Each finding is a ConvertChange pairing a kind
 * ("added", "changed", "dropped") with a sentence. CompareValues and RgbFractions each add at most
 * one entry per call.
 */
#include "chartkit/writing/convert_report.h"

#include <algorithm>
#include <cmath>

#include "chartkit/model/patch_values.h"
#include "chartkit/tables/library_text.h"
#include "chartkit/text/number_format.h"
#include "chartkit/text/utf8_text.h"

namespace chartkit {
namespace {

// Digits after the point the new-file writer keeps for a space.
int WrittenDecimals(Space space) {
    // Used only in messages: 5 decimals for spectra and 2 for every other space.
    return space == Space::Spectral ? 5 : 2;
}

// Whether a cell's text has a non-zero digit after its decimal mark, or
// anything else that a whole number does not show.
bool HasFraction(const std::string& cell) {
    // Any e or E counts as a fraction. Otherwise a '.' or ',' must be followed by some character
    // other than '0': "12.50" and "3,5" count, while "12.00", "12." and "12" do not.
    const std::size_t mark = cell.find_first_of(".,");
    if (cell.find_first_of("eE") != std::string::npos) {
        return true;
    }
    return mark != std::string::npos && cell.find_first_not_of('0', mark + 1) != std::string::npos;
}

// Count(1, "id", "ids") gives "1 id" and Count(3, "id", "ids") gives "3 ids".
std::string Count(std::size_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

void CompareValues(const Chart& source, const Chart& output, Space space,
                   std::vector<ConvertChange>& changes) {
    const std::string title = NameOf(space).title;
    // Nothing is reported when either chart lacks the space.
    if (!source.Has(space) || !output.Has(space)) {
        return;
    }
    // A space the source only derived did not come from the file. If the output derives it too,
    // nothing was written for it; if the output holds it as read values, it was added.
    if (source.Derived(space)) {
        if (output.Derived(space)) {
            return; // not written: derived again on reading
        }
        // XYZ comes from the library; L*a*b* is the layer's, against the one white.
        const char* by =
            space == Space::Lab ? "derived as patches shows it" : "derived by the library";
        changes.push_back({"added", title + ", " + by + " (the file had none), " +
                                        std::to_string(WrittenDecimals(space)) + " decimals"});
        return;
    }
    const std::size_t fields = SpaceFields(source, space).size();
    std::size_t values = 0;
    std::size_t changed = 0;
    double largest = 0.0;
    // Compares only the patches and values both sides have, up to the shorter count. Equal values,
    // or two NaNs, count as unchanged.
    for (std::size_t i = 0; i < source.Patches().size() && i < output.Patches().size(); ++i) {
        const auto before = SpaceNumbers(source.Patches()[i], space, fields);
        const auto after = SpaceNumbers(output.Patches()[i], space, fields);
        for (std::size_t v = 0; v < before.size() && v < after.size(); ++v) {
            ++values;
            const bool same =
                before[v] == after[v] || (std::isnan(before[v]) && std::isnan(after[v]));
            if (!same) {
                ++changed;
                const double change = std::fabs(before[v] - after[v]);
                // A non-finite difference, from an infinity or a NaN on one side, replaces largest
                // outright instead of going through max. For example, 12.3456 written as 12.35
                // gives 0.0044.
                largest = std::isfinite(change) ? std::max(largest, change) : change;
            }
        }
    }
    if (changed == 0) {
        return;
    }
    // RGB is held as whole numbers, so a difference there is not a rounding to decimals and is
    // reported without a decimal count.
    if (space == Space::Rgb) {
        changes.push_back({"changed", title + ": " + std::to_string(changed) + " of " +
                                          std::to_string(values) + " values differ"});
        return;
    }
    // The largest change is rounded to 6 decimals and printed in its shortest form.
    changes.push_back({"changed", title + ": " + std::to_string(changed) + " of " +
                                      std::to_string(values) + " values rounded to " +
                                      std::to_string(WrittenDecimals(space)) +
                                      " decimals (largest change " +
                                      FormatShortest(RoundToDecimals(largest, 6)) + ")"});
}

// RGB is held as whole numbers from the reading on, so what the file says is
// in its text only.
void RgbFractions(const Chart& source, std::vector<ConvertChange>& changes) {
    // Only RGB the file itself carries is checked, since derived RGB has no cells to read.
    if (!source.Has(Space::Rgb) || source.Derived(Space::Rgb)) {
        return;
    }
    std::size_t values = 0;
    std::size_t fractions = 0;
    std::string example;
    // Every cell of the three columns counts toward the total, whatever its text.
    for (const char* field : {"RGB_R", "RGB_G", "RGB_B"}) {
        const auto cells = source.Loaded().ColumnText(field);
        for (std::size_t i = 0; i < cells.size(); ++i) {
            ++values;
            if (HasFraction(cells[i])) {
                ++fractions;
                // Only the first fractional cell becomes the example, and only when a patch exists
                // at that row.
                if (example.empty() && i < source.Patches().size()) {
                    const tagRGB rgb = source.Patches()[i].GetRGB();
                    // field[4] is the channel letter after "RGB_", which picks the matching whole
                    // number from the patch, giving an example such as "127.6 as 127".
                    const int whole = field[4] == 'R' ? rgb.r : field[4] == 'G' ? rgb.g : rgb.b;
                    example = cells[i] + " as " + std::to_string(whole);
                }
            }
        }
    }
    if (fractions > 0) {
        changes.push_back(
            {"changed", "RGB: " + std::to_string(fractions) + " of " + std::to_string(values) +
                            " values have decimals and are written as the whole numbers the "
                            "chart holds, cut toward zero (" +
                            RepairUtf8(example) + ")"});
    }
}

} // namespace

std::vector<ConvertChange> CompareConvertedData(const Chart& source, const Chart& output,
                                                bool keptIds) {
    std::vector<ConvertChange> changes;
    const std::size_t rows = source.Patches().size();
    // Ids are reported as added only when the source had none and has rows; an empty chart reports
    // nothing here.
    if (!source.HasSampleIds() && output.HasSampleIds() && rows > 0) {
        // Ids the file never had: a later pairing by SAMPLE_ID would trust them.
        changes.push_back({"added", "SAMPLE_ID: the chart has none, so the row numbers 1 to " +
                                        std::to_string(rows) +
                                        " are written as ids; they say nothing about which "
                                        "patch is which beyond the row order"});
    }
    // Counts ids that differ from their 1-based row number. Ids "A1", "2", "3" give one renumbered
    // id, while ids 1, 2, 3 report nothing.
    if (source.HasSampleIds() && !keptIds) {
        std::size_t renumbered = 0;
        for (std::size_t i = 0; i < rows; ++i) {
            renumbered += source.SampleId(i) != std::to_string(i + 1) ? 1 : 0;
        }
        if (renumbered > 0) {
            changes.push_back(
                {"changed", "SAMPLE_ID: " + Count(renumbered, "id", "ids") +
                                " replaced by the row numbers 1 to " + std::to_string(rows) + " (" +
                                RemedyText(Remedy::KeepIds) + " keeps the file's own)"});
        }
    }
    const auto& sourceFields = source.Loaded().Text().fields;
    // Argyll's spectral fields are written under the library's names.
    const std::vector<std::string> libraryNames = LibraryFieldNames(source.Loaded().Text());
    // Spectra in Argyll's naming are written on its scale, percent.
    if (source.Loaded().SpectralDivisor() != 1.0 && source.Has(Space::Spectral) &&
        !output.Loaded().ArgyllSpectra()) {
        changes.push_back({"changed", "the spectral values are written as factors, divided by " +
                                          FormatShortest(source.Loaded().SpectralDivisor()) +
                                          " (see the notes on reading)"});
    }
    std::vector<std::string> dropped;
    // Fields named as the file spells them: Argyll's CMYKcm_c is not CMYKcm_C.
    const TableCells cells = source.Cells();
    // A source field is skipped when the output has it under its own or its library name, or when
    // the same written name is already listed, so a repeated field is dropped once.
    for (std::size_t k = 0; k < sourceFields.size(); ++k) {
        const std::string& field = sourceFields[k];
        // Uses the name as the file spells it when the cells have a field at this position, else
        // the field name itself.
        const std::string& written = k < cells.Fields().size() ? cells.Fields()[k].name : field;
        if (output.FileHasField(field) ||
            (k < libraryNames.size() && output.FileHasField(libraryNames[k])) ||
            std::find(dropped.begin(), dropped.end(), written) != dropped.end()) {
            continue;
        }
        // The source's id column, under another name, is reported as renamed rather than dropped.
        if (field == source.SampleIdField() && output.FileHasField("SAMPLE_ID")) {
            changes.push_back({"changed", "the sample ids of " + RepairUtf8(field) +
                                              " are written as SAMPLE_ID"});
            continue;
        }
        // SAMPLE_LOC counts as renamed only when the source had no SAMPLE_NAME of its own.
        if (field == "SAMPLE_LOC" && !source.FileHasField("SAMPLE_NAME") &&
            output.FileHasField("SAMPLE_NAME")) {
            changes.push_back({"changed", "SAMPLE_LOC is written as SAMPLE_NAME"});
            continue;
        }
        dropped.push_back(written);
    }
    if (!dropped.empty()) {
        std::string list;
        for (const auto& field : dropped) {
            list += (list.empty() ? "" : ", ") + RepairUtf8(field);
        }
        // One entry covers all dropped fields: two fields in a 24-row chart read "2 fields ... (24
        // values each): A, B".
        changes.push_back({"dropped", Count(dropped.size(), "field", "fields") +
                                          " the new-file format has no columns for (" +
                                          Count(rows, "value", "values") +
                                          (dropped.size() == 1 ? "): " : " each): ") + list});
    }
    RgbFractions(source, changes);
    // Spaces are compared in this fixed order, which is the order their entries appear in the
    // list.
    for (const Space space :
         {Space::Cmyk, Space::Rgb, Space::NColor, Space::Spectral, Space::Xyz, Space::Lab}) {
        CompareValues(source, output, space, changes);
    }
    return changes;
}

} // namespace chartkit
