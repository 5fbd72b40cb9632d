// The XYZ and L*a*b* of a read chart's patches under one condition: the
// stated one, or one a user chose.
//
// - Values the file supplies (XYZ_X ..., LAB_L ...) are what the file says,
//   under the condition its header states; they are used when that is the
//   condition asked for, and left out otherwise.
// - Colour from spectra under D50/2° is the library's own XYZ, unchanged;
//   under every other condition the project has data for it is computed by
//   the chart layer's colorimetry (SpectralWeights).
// - L*a*b* from XYZ and XYZ from L*a*b* are taken against the condition's one
//   white point, the XYZ of the perfect reflector under the same weights, so
//   that a perfect white has L* 100, a* = b* = 0 and the two conversions undo
//   each other. (The library's patches take L*a*b* against their norm light
//   (96.38, 100, 82.45), which is part of the library's interface and stays.)
// - Under a condition that cannot be computed (an illuminant without data,
//   emitted light) nothing is derived, and Notes() says why; RGB the library
//   derived from its D50/2° XYZ is not shown under any other condition.
// - A colour cell that holds no number is empty (NaN) and the other values of
//   its space keep theirs: an L*a*b* of "n/a 10 10" is (NaN, 10, 10). Nothing
//   is derived from such a patch: it shows none of the spaces the library
//   derived, since it derived them from the number it read the text as (0 for
//   "n/a", 10.5 for "10.5x"), and the layer derives no XYZ or L*a*b* from a
//   triple that lacks a value.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "chartkit/colorimetry/colour_values.h"
#include "chartkit/conditions/colour_condition.h"
#include "chartkit/conditions/measurement_conditions.h"
#include "chartkit/model/chart_model.h"
#include "chartkit/model/file_values.h"

namespace chartkit {

class ChartColour {
public:
    /// The colour of `chart`'s patches under `choice` (free of ChoiceProblem).
    /// It reads the patches in place, as the chart does: the chart may be
    /// moved, but must outlive the object.
    static ChartColour Of(const Chart& chart, const ColourChoice& choice = {});
    /// No colour of no chart.
    ChartColour() = default;

    const MeasurementConditions& Stated() const { return stated_; }
    const ColourCondition& Condition() const { return condition_; }
    /// The condition's white point (Y = 100); none when there is no condition.
    const std::optional<Xyz>& White() const { return white_; }

    /// Whether any patch carries the space under the condition: XYZ, L*a*b*
    /// and RGB as described above, the other spaces as the chart has them.
    bool Has(Space space) const;
    /// Whether the space is carried but not as the file gives it.
    bool Derived(Space space) const;
    /// Whether patch `index` (0-based) carries the space: at least one of its
    /// values, a cell that holds no number being NaN among the others.
    bool PatchHas(std::size_t index, Space space) const;
    /// Patch `index`'s XYZ or L*a*b* (three numbers); NaN where it has none.
    Xyz XyzOf(std::size_t index) const;
    Lab LabOf(std::size_t index) const;
    /// Patch `index`'s values of the space (SpaceNumbers, with XYZ, L*a*b* and
    /// RGB as described above); empty when it lacks the space.
    std::vector<double> Numbers(std::size_t index, Space space, std::size_t fieldCount) const;
    /// Its table cells (SpaceCells, the same way); empty cells when it lacks the space.
    std::vector<std::string> Cells(std::size_t index, Space space, std::size_t fieldCount) const;

    /// The file's values where the library holds others (FileValues): they
    /// are what Numbers and Cells give; TextCells() names the cells that are
    /// no number, which are empty (NaN).
    const FileValues& FromFile() const { return fileValues_; }

    /// Sentences on colour left out or not derived, and why; empty when the
    /// chart's colour is complete under the condition.
    const std::vector<std::string>& Notes() const { return notes_; }
    /// Why the chart carries no values of the space under the condition
    /// ("; " before each reason), for a message after "carries no ..."; empty
    /// when nothing was left out.
    std::string Reasons(Space space) const;
    /// A sentence saying what the colour is: "XYZ and L*a*b* derived from the
    /// spectra under D65/10° (stated: ...)", "as the file gives them, under ...".
    std::string Summary() const;

private:
    void Derive(const Chart& chart);
    /// Notes on the file's colour left out, and on colour not derived and why.
    void NoteLeftOut(const Chart& chart, bool libraryXyz, const std::string& spectraFailure);
    /// Whether the space is one the library derived and patch `index` has a
    /// colour cell that holds no number.
    bool DerivedFromText(std::size_t index, Space space) const;
    /// Puts the file's values of patch `index` where the library holds others.
    void Correct(std::vector<double>& values, std::size_t index, Space space) const;

    PatchView patches_;
    FileValues fileValues_;
    /// The file's cells, and the column of each field of the spaces whose
    /// values are the file's, for the decimals the file writes.
    std::optional<TableCells> cells_;
    std::array<std::vector<std::optional<std::size_t>>, kSpaceCount> fileColumns_;
    std::array<bool, kSpaceCount> chartHas_{};     ///< Chart::Has of each space
    std::array<bool, kSpaceCount> chartDerived_{}; ///< Chart::Derived of each space
    /// Patches with a colour cell that holds no number: what the library
    /// derived for them came from the number it took for that text.
    std::vector<bool> textSource_;
    MeasurementConditions stated_;
    ColourCondition condition_;
    std::optional<Xyz> white_;
    std::vector<double> xyz_; // three per patch, NaN where there is none
    std::vector<double> lab_;
    bool fileXyz_ = false; // the file's XYZ column applies
    bool fileLab_ = false;
    bool anyXyz_ = false;
    bool anyLab_ = false;
    bool rgbShown_ = false;
    std::vector<std::string> notes_;
    std::string rgbNote_;
};

} // namespace chartkit
