/*
 * Builds a spectra-plot line from one patch, taking start and step from its spectral grid; an
 * index past the patches, a patch without spectra or a line Plottable rejects gives none.
 */
#include "chartkit/pictures/patch_spectrum.h"

namespace chartkit {

std::optional<SpectrumLine> PatchSpectrum(const Chart& chart, std::size_t index,
                                          const std::string& label, const Rgb8& colour) {
    if (index >= chart.Patches().size()) {
        return std::nullopt;
    }
    const CColorPatch& patch = chart.Patches()[index];
    if (!patch.IsSpectralPresent()) {
        return std::nullopt;
    }
    const SpectralDataStruct grid = patch.GetSpectralDataStruct();
    SpectrumLine line;
    line.label = label;
    line.colour = colour;
    line.startNm = grid.startNm;
    line.stepNm = grid.stepNm;
    // Only the values are kept; their wavelengths are implied by the start and step copied above.
    for (const auto& entry : patch.GetSpectralData()) {
        line.values.push_back(entry.second);
    }
    if (!Plottable(line)) {
        return std::nullopt;
    }
    return line;
}

} // namespace chartkit
