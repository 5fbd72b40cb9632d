/*
 * Builds the SVG picture of a chart check. DifferencePicture uses the reference chart's layout
 * when every pair has its own reference patch, and the measured chart's layout otherwise. It draws
 * the title and the grid axes, then each pair as a split patch through DrawPair. If every pair was
 * drawn, it adds dashed outlines for places that no pair reached; otherwise it adds a left-out
 * note. Finally DrawScale adds the class scale with its counts. Each patch is rendered to a
 * scratch stream first, so its size can be checked against a budget derived from the two charts'
 * file sizes.
 */
#include "chartkit/pictures/difference_picture.h"

#include <algorithm>
#include <cmath>
#include <locale>
#include <set>
#include <sstream>

#include "chartkit/layout/chart_layout.h"
#include "chartkit/pictures/chart_picture.h"
#include "chartkit/pictures/difference_classes.h"
#include "chartkit/pictures/markup.h"
#include "chartkit/pictures/patch_colour.h"
#include "chartkit/pictures/picture_size.h"
#include "chartkit/pictures/sheet_grid.h"
#include "chartkit/text/number_format.h"

namespace chartkit {

namespace {

// The room below the grid kept for DrawScale's caption, colour boxes and counts.
constexpr int kMargin = 20;
constexpr int kScaleHeight = 64;

std::string LabText(const Lab& lab) {
    return FormatFixed(lab.l, 2) + " " + FormatFixed(lab.a, 2) + " " + FormatFixed(lab.b, 2);
}

// Whether each pair has a reference patch of its own.
bool ReferencesUnique(const ChartComparison& comparison) {
    // insert returns false on a repeat, so all_of stops at the first shared reference. With no
    // pairs at all the result is true.
    std::set<std::size_t> seen;
    return std::all_of(
        comparison.pairs.begin(), comparison.pairs.end(),
        [&seen](const ComparedPair& pair) { return seen.insert(pair.reference).second; });
}

void DrawPair(std::ostringstream& svg, const ChartCheck& check, const ComparedPair& pair,
              const SheetGrid& grid, const PatchPlace& place, const std::string& label,
              const std::string& id) {
    // Each half is converted against the white that ScreenWhite gives for its own chart's colour
    // settings.
    const Rgb8 reference =
        ScreenColour(pair.referenceLab, ScreenWhite(check.referenceColour));
    const Rgb8 measured = ScreenColour(pair.measuredLab, ScreenWhite(check.measuredColour));
    const DifferenceClass& kind = DifferenceClasses()[DifferenceClassOf(pair.difference)];
    // The left half is cell / 2 wide and the right half cell - cell / 2, so an odd cell such as 35
    // splits into 17 + 18 with no gap. The frame is inset by half its stroke so that the stroke
    // stays inside the cell.
    const int cell = grid.Cell();
    const int x = grid.X(place.column);
    const int y = grid.Y(place.row);
    const int frame = cell >= 40 ? 3 : 2;
    const std::string formula = FormulaLabel(check.comparison.formula);
    // The title element gives the hover text: label, name, both L*a*b* values, and the difference
    // by the check's formula, dE*ab and CIEDE2000.
    svg << "<g class=\"patch\" data-sample-id=\"" << XmlText(id) << "\" data-de=\""
        << DifferenceText(pair.difference) << "\"><title>" << XmlText(label) << " "
        << XmlText(pair.name) << "\nreference L*a*b* " << LabText(pair.referenceLab)
        << "\nmeasured L*a*b* " << LabText(pair.measuredLab) << "\n"
        << XmlText(formula) << " " << FormatFixed(pair.difference, 2) << ", dE*ab "
        << FormatFixed(pair.de76, 2) << ", CIEDE2000 " << FormatFixed(pair.de2000, 2) << "</title>"
        << "<rect x=\"" << x << "\" y=\"" << y << "\" width=\"" << cell / 2 << "\" height=\""
        << cell << "\" fill=\"" << HexColour(reference) << "\"/>"
        << "<rect x=\"" << x + cell / 2 << "\" y=\"" << y << "\" width=\"" << cell - cell / 2
        << "\" height=\"" << cell << "\" fill=\"" << HexColour(measured) << "\"/>"
        << "<rect x=\"" << x + frame / 2.0 << "\" y=\"" << y + frame / 2.0 << "\" width=\""
        << cell - frame << "\" height=\"" << cell - frame << "\" fill=\"none\" stroke=\""
        << kind.colour << "\" stroke-width=\"" << frame << "\"/>";
    // Text is drawn only on cells of 40 or more. Each text takes LabelColour of the half it sits
    // on, so it contrasts with that half.
    if (cell >= 40) {
        svg << "<text x=\"" << x + 5 << "\" y=\"" << y + 13 << "\" font-size=\"9\" fill=\""
            << LabelColour(reference) << "\">" << XmlText(label) << "</text><text x=\""
            << x + cell - 5 << "\" y=\"" << y + cell - 6
            << "\" font-size=\"9\" text-anchor=\"end\" fill=\"" << LabelColour(measured) << "\">"
            << FormatFixed(pair.difference, 1) << "</text>";
    }
    svg << "</g>\n";
}

void DrawScale(std::ostringstream& svg, const ChartCheck& check, int x, int y) {
    // One count per class, shown after each class name in the scale.
    std::vector<std::size_t> counts(DifferenceClasses().size(), 0);
    for (const ComparedPair& pair : check.comparison.pairs) {
        ++counts[DifferenceClassOf(pair.difference)];
    }
    svg << "<g class=\"scale\" font-size=\"10\">\n<text x=\"" << x << "\" y=\"" << y + 10 << "\">"
        << XmlText(FormulaLabel(check.comparison.formula))
        << " classes (frame colour); left half reference, right half measured</text>\n";
    // Six boxes of 88 plus gaps of 6 need 6 × 94 units, which is why DifferencePicture makes the
    // picture at least that wide.
    const int box = 88;
    for (std::size_t i = 0; i < DifferenceClasses().size(); ++i) {
        const DifferenceClass& kind = DifferenceClasses()[i];
        const int bx = x + static_cast<int>(i) * (box + 6);
        svg << "<rect x=\"" << bx << "\" y=\"" << y + 18 << "\" width=\"" << box
            << "\" height=\"16\" fill=\"" << kind.colour << "\"/><text x=\"" << bx << "\" y=\""
            << y + 48 << "\">" << XmlText(kind.name) << ": " << counts[i] << "</text>\n";
    }
    svg << "</g>\n";
}

// The bytes of the two charts' files, which the picture's size follows.
std::uint64_t ChartBytes(const ChartCheck& check) {
    // The sum of both files' text lengths is what PictureSizeLimit scales the picture budget from.
    return check.reference.Loaded().File().Lines().Text().size() +
           check.measured.Loaded().File().Lines().Text().size();
}

} // namespace

// Falls back to the one-based sample number of the reference patch when neither id is set.
// Example: reference index 0 gives "1".
std::string PairId(const ComparedPair& pair) {
    if (!pair.referenceId.empty()) {
        return pair.referenceId;
    }
    if (!pair.measuredId.empty()) {
        return pair.measuredId;
    }
    return std::to_string(pair.reference + 1);
}

std::string DifferenceText(double difference) {
    // Non-finite differences give an empty string rather than "nan" or "inf".
    return std::isfinite(difference) ? FormatFixed(difference, 4) : "";
}

std::string DifferencePicture(const ChartCheck& check, bool document) {
    // When references repeat, several pairs would land on the same reference place, so the
    // measured layout is used instead.
    const bool byReference = ReferencesUnique(check.comparison);
    const ChartLayout layout = LayOut(byReference ? check.reference : check.measured);
    const SheetGrid grid(layout, kMargin, kMargin + 24);
    // Wide enough for either the grid or the scale's six boxes of 94 units, whichever is larger,
    // plus both margins.
    const int width = std::max(grid.Width(), 6 * 94) + 2 * kMargin;
    // The title takes the 24 units below the top margin, then comes the grid, a gap of 16, and the
    // scale.
    const int scaleTop = kMargin + 24 + grid.Height() + 16;
    const int height = scaleTop + kScaleHeight;

    std::ostringstream svg;
    svg.imbue(std::locale::classic());
    if (document) {
        svg << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    }
    svg << "<svg class=\"difference\" xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width
        << "\" height=\"" << height << "\" viewBox=\"0 0 " << width << " " << height
        << "\" font-family=\"sans-serif\" data-formula=\""
        << XmlText(FormulaName(check.comparison.formula)) << "\">\n"
        << "<rect width=\"100%\" height=\"100%\" fill=\"#fff\"/>\n"
        << "<text x=\"" << kMargin << "\" y=\"" << kMargin + 4 << "\" font-size=\"13\">"
        << XmlText(check.measured.Name()) << " against " << XmlText(check.reference.Name()) << ": "
        << check.comparison.pairs.size() << " patches, laid out as "
        << XmlText(byReference ? "the reference" : "the measured chart") << " by "
        << XmlText(layout.source) << "</text>\n"
        << grid.Axes();
    // The patches stop where the picture would outgrow ten times the charts;
    // room is kept for the scale and the note after them, and for the rest of
    // a report page around the picture (its tables, histogram and spectra).
    constexpr std::size_t kRoomAround = std::size_t{256} << 10;
    const std::size_t limit = PictureSizeLimit(ChartBytes(check));
    // If the limit is no more than kRoomAround, the budget is zero and no patch is drawn. Example:
    // a limit of 1048576 leaves 786432 bytes for everything up to the last patch.
    const std::size_t patchesEnd = limit > kRoomAround ? limit - kRoomAround : 0;
    std::vector<bool> drawn(layout.places.size(), false);
    std::size_t shown = 0;
    std::ostringstream pairSvg;
    pairSvg.imbue(std::locale::classic());
    for (const ComparedPair& pair : check.comparison.pairs) {
        // The place index comes from the same chart the layout was built from. Pairs whose index
        // lies outside the layout are skipped and not counted as shown.
        const std::size_t index = byReference ? pair.reference : pair.measured;
        if (index < layout.places.size()) {
            // In the measured layout, the id is the measured SAMPLE_ID, or else the measured
            // one-based sample number.
            const std::string id = byReference               ? PairId(pair)
                                   : pair.measuredId.empty() ? std::to_string(pair.measured + 1)
                                                             : pair.measuredId;
            // Emptying the scratch stream lets it be reused for each pair.
            pairSvg.str(std::string());
            DrawPair(pairSvg, check, pair, grid, layout.places[index], layout.labels[index], id);
            const std::string markup = pairSvg.str();
            // tellp is the number of bytes written so far. The first patch that would pass the
            // budget ends the loop, so later patches are left out even if they are smaller.
            if (static_cast<std::size_t>(svg.tellp()) + markup.size() > patchesEnd) {
                break;
            }
            svg << markup;
            drawn[index] = true;
            ++shown;
        }
    }
    // Outlines are drawn only when every pair was shown; otherwise the note is written instead.
    // Skipped out-of-layout pairs also make allShown false.
    const bool allShown = shown == check.comparison.pairs.size();
    for (std::size_t index = 0; allShown && index < layout.places.size(); ++index) {
        if (!drawn[index]) {
            const PatchPlace& place = layout.places[index];
            const std::string markup =
                "<rect class=\"not-compared\" x=\"" + std::to_string(grid.X(place.column)) +
                "\" y=\"" + std::to_string(grid.Y(place.row)) + "\" width=\"" +
                std::to_string(grid.Cell()) + "\" height=\"" + std::to_string(grid.Cell()) +
                "\" fill=\"none\" stroke=\"#999\" stroke-dasharray=\"3 2\"><title>" +
                XmlText(layout.labels[index]) + ": not compared</title></rect>\n";
            // The outlines obey the same budget; stopping here writes no note.
            if (static_cast<std::size_t>(svg.tellp()) + markup.size() > patchesEnd) {
                break;
            }
            svg << markup;
        }
    }
    if (!allShown) {
        svg << "<text class=\"left-out\" x=\"" << kMargin << "\" y=\"" << kMargin + 18
            << "\" font-size=\"10\" fill=\"#a00\">"
            << XmlText(LeftOutText(shown, check.comparison.pairs.size())) << "</text>\n";
    }
    // The scale is written without a budget check and relies on the room that kRoomAround keeps.
    DrawScale(svg, check, kMargin, scaleTop);
    svg << "</svg>\n";
    return svg.str();
}

} // namespace chartkit
