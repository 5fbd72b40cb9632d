/*
 * Derives per-ink solid figures for CMYK press checks. SolidFigures reads both charts' densities
 * through the check's Status and marks the pairs whose device values fall in the paper group. For
 * each ink it then collects the pairs that are solid in that ink alone. Mean and SolidDensity
 * reduce these to a mean CIEDE2000 and a paper-relative density for each side.
 */
#include "chartkit/comparison/solid_figures.h"

#include <cmath>
#include <limits>

#include "chartkit/press/chart_tone_values.h"

namespace chartkit {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

double Mean(const std::vector<double>& values) {
    double sum = 0.0;
    std::size_t count = 0;
    for (const double v : values) {
        if (std::isfinite(v)) {
            sum += v;
            ++count;
        }
    }
    // Non-finite values are ignored; with none left the mean is NaN, which flows into the figure.
    return count == 0 ? kNaN : sum / static_cast<double>(count);
}

// One side's density of filter `f` over `patches`, less that of the paper.
double SolidDensity(const std::vector<Densities>& densities, const std::vector<std::size_t>& solid,
                    const std::vector<std::size_t>& paper, std::size_t f) {
    // The result is NaN without densities, and also when either mean is NaN for lack of solids or
    // paper.
    if (densities.empty()) {
        return kNaN;
    }
    std::vector<double> solids;
    std::vector<double> papers;
    for (const std::size_t i : solid) {
        solids.push_back(densities[i][f]);
    }
    for (const std::size_t i : paper) {
        papers.push_back(densities[i][f]);
    }
    return Mean(solids) - Mean(papers);
}

} // namespace

std::vector<SolidFigure> SolidFigures(const ChartCheck& check) {
    const ChartComparison& comparison = check.comparison;
    if (comparison.device.kind != DeviceKind::Cmyk) {
        return {};
    }
    std::string why;
    const std::vector<Densities> reference =
        ToneDensities(check.reference, check.tones.status, why);
    const std::vector<Densities> measured = ToneDensities(check.measured, check.tones.status, why);
    std::vector<std::size_t> referencePaper;
    std::vector<std::size_t> measuredPaper;
    const DeviceValues& device = comparison.device;
    for (std::size_t i = 0; i < comparison.pairs.size(); ++i) {
        // device.patches is read by pair index here and below, so it needs one entry per pair.
        if (InGroup(PatchGroup::Paper, device.kind, device.full, device.patches[i], 0.5)) {
            referencePaper.push_back(comparison.pairs[i].reference);
            measuredPaper.push_back(comparison.pairs[i].measured);
        }
    }
    std::vector<SolidFigure> figures;
    const char* const names[] = {"C", "M", "Y", "K"};
    for (std::size_t ink = 0; ink < 4; ++ink) {
        std::vector<double> differences;
        std::vector<std::size_t> referenceSolid;
        std::vector<std::size_t> measuredSolid;
        for (std::size_t i = 0; i < comparison.pairs.size(); ++i) {
            const std::vector<double>& v = device.patches[i];
            // A patch is solid for an ink when it has exactly four channels, that ink is within
            // 0.5 of full and every other channel is at most 0.5. With full 100, {99.6, 0, 0.4, 0}
            // counts as a cyan solid.
            bool solid = v.size() == 4 && v[ink] >= device.full - 0.5;
            for (std::size_t other = 0; solid && other < 4; ++other) {
                solid = other == ink || v[other] <= 0.5;
            }
            if (solid) {
                differences.push_back(comparison.pairs[i].de2000);
                referenceSolid.push_back(comparison.pairs[i].reference);
                measuredSolid.push_back(comparison.pairs[i].measured);
            }
        }
        SolidFigure figure;
        figure.ink = names[ink];
        figure.de2000 = Mean(differences);
        // The filter index passed is the ink's position, from C at 0 to K at 3.
        figure.density = SolidDensity(measured, measuredSolid, measuredPaper, ink);
        figure.referenceDensity = SolidDensity(reference, referenceSolid, referencePaper, ink);
        figures.push_back(figure);
    }
    return figures;
}

} // namespace chartkit
