// A chart's XYZ and L*a*b* under one condition, patch by patch.
#include "chartkit/conditions/chart_colour.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "chartkit/colorimetry/cielab.h"
#include "chartkit/colorimetry/spectral_weights.h"
#include "chartkit/colorimetry/summation_weights.h"
#include "chartkit/model/patch_values.h"
#include "chartkit/model/spectral_fields.h"
#include "chartkit/text/number_format.h"
#include "chartkit/text/utf8_text.h"

namespace chartkit {
namespace {

// Marks a value a patch lacks; xyz_ and lab_ start filled with it, so Present and Complete can
// tell a missing component from a real one by std::isnan.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Weights for the chart's spectral fields, and which field each weight row is.
struct ChartSpectra {
    // Empty when SpectralWeights::Make failed or WeightsFor was never called; Derive checks it
    // before SpectrumXyz dereferences it.
    std::optional<SpectralWeights> weights;
    // Names for which FieldWavelength gives no wavelength are skipped, so entry j is the field
    // behind weight row j: with four names where the second has none, this is {0, 2, 3}.
    std::vector<std::size_t> fields; ///< position among the field names, per wavelength
    // The count of all spectral names, skipped ones included, so that SpaceNumbers returns a
    // vector the indices in fields can address.
    std::size_t fieldCount = 0;
    // The message of a failed Make; NoteLeftOut reports it unless the library's own XYZ is used.
    std::string failure;
};

// Collects the wavelengths in field-name order and builds weights for them under the condition; on
// failure it keeps only the message and leaves weights empty.
ChartSpectra WeightsFor(const Chart& chart, const Condition& condition) {
    ChartSpectra spectra;
    const std::vector<std::string> names = chart.SpectralFields();
    spectra.fieldCount = names.size();
    std::vector<double> wavelengths;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (const std::optional<double> nm = FieldWavelength(names[i])) {
            wavelengths.push_back(*nm);
            spectra.fields.push_back(i);
        }
    }
    Computed<SpectralWeights> weights = SpectralWeights::Make(wavelengths, condition);
    if (weights) {
        spectra.weights = std::move(weights.value());
    } else {
        spectra.failure = weights.message();
    }
    return spectra;
}

// The XYZ of a patch's spectrum under the weights; none where it gives none.
std::optional<Xyz> SpectrumXyz(const CColorPatch& patch, const ChartSpectra& spectra) {
    // Reads every spectral value, then keeps only those with a wavelength, in weight-row order;
    // spectra.weights must hold a value, which Derive checks before calling.
    const std::vector<double> values = SpaceNumbers(patch, Space::Spectral, spectra.fieldCount);
    std::vector<double> ordered;
    ordered.reserve(spectra.fields.size());
    for (const std::size_t field : spectra.fields) {
        ordered.push_back(values[field]);
    }
    const Computed<Xyz> xyz = spectra.weights->ToXyz(ordered);
    // A failed ToXyz leaves the patch without XYZ, and its message is dropped.
    return xyz ? std::optional<Xyz>(*xyz) : std::nullopt;
}

// Three values per patch: patch i's components sit at 3i, 3i+1 and 3i+2, so patch 2 fills
// positions 6 to 8.
void Put(std::vector<double>& values, std::size_t index, double a, double b, double c) {
    values[3 * index] = a;
    values[3 * index + 1] = b;
    values[3 * index + 2] = c;
}

// Whether the patch has any of the three values: a cell of the file that
// holds no number is NaN beside values that stand.
bool Present(const std::vector<double>& values, std::size_t index) {
    return !std::isnan(values[3 * index]) || !std::isnan(values[3 * index + 1]) ||
           !std::isnan(values[3 * index + 2]);
}

// Whether the patch has all three, the only triple anything is derived from.
bool Complete(const std::vector<double>& values, std::size_t index) {
    // (NaN, 10, 10) is Present but not Complete, so Derive converts nothing from it.
    return !std::isnan(values[3 * index]) && !std::isnan(values[3 * index + 1]) &&
           !std::isnan(values[3 * index + 2]);
}

} // namespace

// Only components that FileValues holds a correction for are overwritten; the rest keep the
// library's value. A correction may itself be NaN, which marks a cell with no number.
void ChartColour::Correct(std::vector<double>& values, std::size_t index, Space space) const {
    for (std::size_t k = 0; k < 3; ++k) {
        if (const std::optional<double> value = fileValues_.Correction(index, space, k)) {
            values[3 * index + k] = *value;
        }
    }
}

// The order is needed: stated_, condition_ and white_ must be set before Derive reads them,
// fileValues_ before Correct uses it, and fileColumns_ is filled after Derive because it depends
// on the fileXyz_ and fileLab_ that Derive sets.
ChartColour ChartColour::Of(const Chart& chart, const ColourChoice& choice) {
    ChartColour colour;
    colour.patches_ = chart.Patches();
    for (const SpaceName& name : AllSpaces()) {
        const auto at = static_cast<std::size_t>(name.space);
        colour.chartHas_[at] = chart.Has(name.space);
        colour.chartDerived_[at] = chart.Derived(name.space);
    }
    colour.stated_ = ReadConditions(chart.Loaded());
    colour.condition_ = ResolveColourCondition(colour.stated_, choice);
    if (colour.condition_.condition) {
        const Computed<Xyz> white = WhitePoint(*colour.condition_.condition);
        if (white) {
            colour.white_ = *white;
        }
    }
    colour.fileValues_ = FileValues::Of(chart);
    // Sized to the patch count; each TextCell's patch is used directly as an index into it.
    colour.textSource_.assign(chart.Patches().size(), false);
    for (const TextCell& cell : colour.fileValues_.TextCells()) {
        colour.textSource_[cell.patch] = true;
    }
    colour.Derive(chart);
    colour.cells_.emplace(chart.Cells());
    for (const SpaceName& name : AllSpaces()) {
        // XYZ and L*a*b* count as the file's only when Derive found that the file's column applies
        // under the condition; any other space counts when the chart has it and did not derive it.
        const bool fileValues = name.space == Space::Xyz ? colour.fileXyz_
                                : name.space == Space::Lab
                                    ? colour.fileLab_
                                    : chart.Has(name.space) && !chart.Derived(name.space);
        // Html and Spectral get no columns, so Cells falls back to SpaceCells for them.
        if (fileValues && name.space != Space::Html && name.space != Space::Spectral) {
            for (const std::string& field : SpaceFields(chart, name.space)) {
                // One entry per field, in SpaceFields order, which Cells matches to value position
                // k; an empty entry leaves the space's own decimals.
                colour.fileColumns_[static_cast<std::size_t>(name.space)].push_back(
                    colour.cells_->FieldIndex(field));
            }
        }
    }
    return colour;
}

// For each patch XYZ comes from the file's column when it applies (with corrections), else from
// the library's XYZ under D50/2° when the file has no XYZ column, else from the spectrum under the
// weights. L*a*b* comes from the file when it applies, otherwise it is converted from a complete
// XYZ; both conversions need white_.
void ChartColour::Derive(const Chart& chart) {
    const PatchView& patches = chart.Patches();
    const std::size_t count = patches.size();
    // Resetting to NaN makes every patch that gets no value below read as missing.
    xyz_.assign(3 * count, kNaN);
    lab_.assign(3 * count, kNaN);
    const bool fileHasXyz = chart.FileHasField("XYZ_X");
    const bool fileHasLab = chart.FileHasField("LAB_L");
    // The file's columns are ignored, even where present, unless the condition is the one the
    // header states.
    fileXyz_ = fileHasXyz && condition_.fileValuesApply;
    fileLab_ = fileHasLab && condition_.fileValuesApply;
    const bool spectral = chart.Has(Space::Spectral);
    // Under D50/2° the library has derived XYZ from every usable spectrum of a
    // chart without an XYZ column: those values are kept as they are.
    const bool libraryXyz = condition_.IsLibraryCondition() && !fileHasXyz;
    // Left empty when there is no condition, no spectra or the library's XYZ is used, so the
    // spectral branch below is skipped and NoteLeftOut receives an empty failure.
    ChartSpectra spectra;
    if (condition_.condition && spectral && !libraryXyz) {
        spectra = WeightsFor(chart, *condition_.condition);
    }
    for (std::size_t i = 0; i < count; ++i) {
        const CColorPatch& patch = patches[i];
        if (fileXyz_ && patch.IsXYZPresent()) {
            const tagXYZ v = patch.GetXYZ();
            Put(xyz_, i, v.x, v.y, v.z);
            Correct(xyz_, i, Space::Xyz);
        } else if (condition_.condition && patch.IsSpectralPresent()) {
            // The library's XYZ is taken without corrections; a patch with a spectrum but no
            // library XYZ gets none here, since no weights were built.
            if (libraryXyz && patch.IsXYZPresent()) {
                const tagXYZ v = patch.GetXYZ();
                Put(xyz_, i, v.x, v.y, v.z);
            } else if (spectra.weights) {
                if (const std::optional<Xyz> xyz = SpectrumXyz(patch, spectra)) {
                    Put(xyz_, i, xyz->x, xyz->y, xyz->z);
                }
            }
        }
        if (fileLab_ && patch.IsLABPresent()) {
            const tagLAB v = patch.GetLAB();
            Put(lab_, i, v.l, v.a, v.b);
            Correct(lab_, i, Space::Lab);
            // XYZ is taken from the L*a*b* only when the patch has no XYZ component at all, so
            // existing XYZ is never overwritten, and only from a complete triple.
            if (!Present(xyz_, i) && Complete(lab_, i) && white_) {
                const Xyz xyz = LabToXyz({lab_[3 * i], lab_[3 * i + 1], lab_[3 * i + 2]}, *white_);
                Put(xyz_, i, xyz.x, xyz.y, xyz.z);
            }
        } else if (Complete(xyz_, i) && white_) {
            const Lab lab = XyzToLab({xyz_[3 * i], xyz_[3 * i + 1], xyz_[3 * i + 2]}, *white_);
            Put(lab_, i, lab.l, lab.a, lab.b);
        }
        // Each flag turns true once any patch has at least one value of its space.
        anyXyz_ = anyXyz_ || Present(xyz_, i);
        anyLab_ = anyLab_ || Present(lab_, i);
    }

    // RGB the library derived from its XYZ is a D50/2° colour.
    rgbShown_ =
        chart.Has(Space::Rgb) &&
        (!chart.Derived(Space::Rgb) || condition_.IsLibraryCondition() || !chart.Has(Space::Xyz));

    // Called after rgbShown_ is set, which it reads for the RGB note.
    NoteLeftOut(chart, libraryXyz, spectra.failure);
}

// Each note is a full sentence; notes_ feeds Reasons for XYZ and L*a*b*, while rgbNote_ is kept
// apart for RGB.
void ChartColour::NoteLeftOut(const Chart& chart, bool libraryXyz,
                              const std::string& spectraFailure) {
    const bool fileHasXyz = chart.FileHasField("XYZ_X");
    const bool fileHasLab = chart.FileHasField("LAB_L");
    const bool spectral = chart.Has(Space::Spectral);
    const std::string& name = condition_.name;
    // With a header stating D50 and 2°, XYZ and LAB columns, no spectra and D65 chosen, this gives
    // "the file's XYZ and L*a*b* are under the condition its header states, not under D65/2°; they
    // are left out and there are no spectra to compute D65/2° from".
    if ((fileHasXyz || fileHasLab) && !condition_.fileValuesApply) {
        notes_.push_back(RepairUtf8(
            std::string("the file's ") +
            (fileHasXyz && fileHasLab ? "XYZ and L*a*b* are"
             : fileHasXyz             ? "XYZ are"
                                      : "L*a*b* are") +
            " under the condition its header states, not under " + name + "; they are left out" +
            (spectral ? "" : " and there are no spectra to compute " + name + " from")));
    }
    // Without a condition, the condition's own failure explains; the weights' failure is reported
    // only when weights were attempted, that is when the library's XYZ is not used.
    if (spectral && !condition_.condition) {
        notes_.push_back("no colour is derived from the spectra: " + condition_.failure);
    } else if (spectral && !libraryXyz && !spectraFailure.empty()) {
        notes_.push_back("no colour is derived from the spectra under " + name + ": " +
                         spectraFailure);
    }
    // Only when exactly one of the two columns exists: it is the other space that cannot be
    // converted without a white point.
    if (!condition_.condition && ((fileHasXyz && !fileHasLab) || (fileHasLab && !fileHasXyz))) {
        notes_.push_back(
            std::string("no ") +
            (fileHasXyz ? "L*a*b* is derived from the XYZ" : "XYZ is derived from the L*a*b*") +
            ": " + condition_.failure);
    }
    // Set only when the chart has RGB that Derive decided not to show.
    if (chart.Has(Space::Rgb) && !rgbShown_) {
        rgbNote_ = "the RGB the library derived from its D50/2° XYZ is left out under " + name;
    }
}

// XYZ, L*a*b* and RGB follow the condition; any other space keeps the chart's own answer, recorded
// in Of.
bool ChartColour::Has(Space space) const {
    switch (space) {
    case Space::Xyz:
        return anyXyz_;
    case Space::Lab:
        return anyLab_;
    case Space::Rgb:
        return rgbShown_;
    default:
        return chartHas_[static_cast<std::size_t>(space)];
    }
}

// A chart-wide answer: while the file's XYZ applies this is false for XYZ, including for patches
// whose XYZ was converted from their L*a*b*.
bool ChartColour::Derived(Space space) const {
    switch (space) {
    case Space::Xyz:
        return anyXyz_ && !fileXyz_;
    case Space::Lab:
        return anyLab_ && !fileLab_;
    default:
        return Has(space) && chartDerived_[static_cast<std::size_t>(space)];
    }
}

// For RGB and other spaces the patch's library value is hidden when the patch has a text cell and
// the space is one the library derived.
bool ChartColour::PatchHas(std::size_t index, Space space) const {
    switch (space) {
    case Space::Xyz:
        return Present(xyz_, index);
    case Space::Lab:
        return Present(lab_, index);
    case Space::Rgb:
        return rgbShown_ && Chart::PatchHas(patches_[index], space) &&
               !DerivedFromText(index, space);
    default:
        return Chart::PatchHas(patches_[index], space) && !DerivedFromText(index, space);
    }
}

bool ChartColour::DerivedFromText(std::size_t index, Space space) const {
    // False for any space the file supplies itself, and for an index beyond textSource_, as in a
    // default-constructed object.
    return chartDerived_[static_cast<std::size_t>(space)] && index < textSource_.size() &&
           textSource_[index];
}

Xyz ChartColour::XyzOf(std::size_t index) const {
    // The index must be below the patch count; components the patch lacks come back as NaN.
    return {xyz_[3 * index], xyz_[3 * index + 1], xyz_[3 * index + 2]};
}

Lab ChartColour::LabOf(std::size_t index) const {
    return {lab_[3 * index], lab_[3 * index + 1], lab_[3 * index + 2]};
}

// RGB has its own note; XYZ and L*a*b* share every note; other spaces give an empty string. Notes
// {"a", "b"} give "; a; b".
std::string ChartColour::Reasons(Space space) const {
    if (space == Space::Rgb) {
        return rgbNote_.empty() ? "" : "; " + rgbNote_;
    }
    std::string reasons;
    if (space == Space::Xyz || space == Space::Lab) {
        for (const std::string& note : notes_) {
            reasons += "; " + note;
        }
    }
    return reasons;
}

// XYZ and L*a*b* come from the arrays Derive filled, corrections already applied; any other space
// is read from the patch and corrected here.
std::vector<double> ChartColour::Numbers(std::size_t index, Space space,
                                         std::size_t fieldCount) const {
    if (!PatchHas(index, space)) {
        return {};
    }
    if (space == Space::Xyz || space == Space::Lab) {
        const std::vector<double>& values = space == Space::Xyz ? xyz_ : lab_;
        return {values[3 * index], values[3 * index + 1], values[3 * index + 2]};
    }
    std::vector<double> numbers = SpaceNumbers(patches_[index], space, fieldCount);
    for (std::size_t k = 0; k < numbers.size(); ++k) {
        if (const std::optional<double> value = fileValues_.Correction(index, space, k)) {
            numbers[k] = *value;
        }
    }
    return numbers;
}

std::vector<std::string> ChartColour::Cells(std::size_t index, Space space,
                                            std::size_t fieldCount) const {
    if (!PatchHas(index, space)) {
        // fieldCount empty strings keep the table's columns aligned for a patch lacking the space.
        return std::vector<std::string>(fieldCount);
    }
    const auto& columns = fileColumns_[static_cast<std::size_t>(space)];
    // Html always, and any space without file columns except XYZ and L*a*b*, keep SpaceCells' own
    // text.
    if (space == Space::Html || (columns.empty() && space != Space::Xyz && space != Space::Lab)) {
        return SpaceCells(patches_[index], space, fieldCount);
    }
    // The file's values with the decimals the file writes, at least the space's own.
    std::vector<std::string> cells;
    const std::vector<double> numbers = Numbers(index, space, fieldCount);
    for (std::size_t k = 0; k < numbers.size(); ++k) {
        const std::optional<double> corrected = fileValues_.Correction(index, space, k);
        // A NaN correction becomes an empty cell rather than a formatted NaN.
        if (corrected && std::isnan(*corrected)) {
            cells.emplace_back(); // a cell that holds no number
            continue;
        }
        // The larger of the space's decimals and those WrittenDecimals finds in the file's cell: a
        // space default of 2 against 3 in the file gives 3.
        int decimals = SpaceDecimals(space);
        if (k < columns.size() && columns[k] && cells_) {
            decimals = std::max(decimals, WrittenDecimals(cells_->Cell(index, *columns[k]).text));
        }
        cells.push_back(FormatFixed(numbers[k], decimals));
    }
    // Pads to fieldCount when fewer numbers came back, such as three for XYZ; never truncates.
    if (cells.size() < fieldCount) {
        cells.resize(fieldCount);
    }
    return cells;
}

// With the file's XYZ applying and L*a*b* converted, this gives "XYZ and L*a*b* as the file gives
// them (L*a*b* derived) under D50/2° (stated: ...)".
std::string ChartColour::Summary() const {
    if (!anyXyz_ && !anyLab_) {
        return "no XYZ or L*a*b*" +
               (condition_.failure.empty() ? "" : std::string(": ") + condition_.failure);
    }
    const std::string spaces = anyXyz_ && anyLab_ ? "XYZ and L*a*b*" : anyXyz_ ? "XYZ" : "L*a*b*";
    std::string text;
    if (fileXyz_ || fileLab_) {
        text = spaces + " as the file gives them";
        // Since one of the file's columns applies here, at most one of the two spaces can be
        // derived.
        if (Derived(Space::Xyz) || Derived(Space::Lab)) {
            text += std::string(" (") + (Derived(Space::Xyz) ? "XYZ" : "L*a*b*") + " derived)";
        }
    } else if (Has(Space::Spectral) && condition_.condition) {
        text = spaces + " derived from the spectra";
    } else {
        text = spaces + " derived";
    }
    return RepairUtf8(text + " under " + condition_.name + " (" + condition_.origin + ")");
}

} // namespace chartkit
