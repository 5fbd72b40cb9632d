/*
 * Takes Status densities from the spectra a chart holds and finds the paper they are read against.
 * DensitiesOf and DensitiesOfSpectra build DensityWeights once for the wavelengths at hand and
 * weigh each patch's or row's values with them. PaperPatches picks the paper by SAMPLE_ID or by
 * device values of 0, and DensitiesMinusPaper takes the paper's mean densities from every patch.
 * Failures throw ChartError led by the chart's name, or std::invalid_argument for bare spectra.
 */
#include "chartkit/press/chart_densities.h"

#include <cmath>
#include <stdexcept>

#include "chartkit/errors/chart_error.h"
#include "chartkit/model/patch_values.h"
#include "chartkit/model/spectral_fields.h"
#include "chartkit/pairing/device_value_pairing.h"
#include "chartkit/pairing/patch_pairing.h"
#include "chartkit/text/utf8_text.h"

namespace chartkit {

std::vector<Densities> DensitiesOfSpectra(const std::vector<double>& wavelengths,
                                          const double* spectra, std::size_t rows,
                                          DensityStatus status) {
    std::string failure;
    const std::optional<DensityWeights> weights =
        DensityWeights::Make(wavelengths, status, failure);
    if (!weights) {
        throw std::invalid_argument("no densities from these spectra: " + failure);
    }
    std::vector<Densities> densities;
    densities.reserve(rows);
    for (std::size_t row = 0; row < rows; ++row) {
        // Row r begins r * wavelengths.size() values in, so `spectra` must hold rows times that
        // many values.
        densities.push_back(weights->Of(spectra + row * wavelengths.size()));
    }
    return densities;
}

std::vector<Densities> DensitiesOf(const Chart& chart, DensityStatus status) {
    const std::vector<std::string> names = chart.SpectralFields();
    std::vector<double> wavelengths;
    std::vector<std::size_t> fields;
    // Only fields whose names give a wavelength are weighed; `fields` keeps each one's position
    // among all spectral fields so its value can be found in a patch's numbers.
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (const std::optional<double> nm = FieldWavelength(names[i])) {
            wavelengths.push_back(*nm);
            fields.push_back(i);
        }
    }
    if (!chart.Has(Space::Spectral) || wavelengths.empty()) {
        throw ChartError(chart.Name() +
                         ": the chart holds no spectra, and Status densities are taken from "
                         "spectra");
    }
    std::string failure;
    const std::optional<DensityWeights> weights =
        DensityWeights::Make(wavelengths, status, failure);
    if (!weights) {
        throw ChartError(chart.Name() + ": no densities from its spectra: " + failure);
    }
    const double nan = std::nan("");
    // Pre-filled with NaN so a patch skipped below keeps its place and reads as having no density.
    std::vector<Densities> densities(chart.Patches().size(), Densities{nan, nan, nan, nan});
    std::vector<double> ordered(fields.size());
    for (std::size_t p = 0; p < densities.size(); ++p) {
        const CColorPatch& patch = chart.Patches()[p];
        if (!patch.IsSpectralPresent()) {
            continue;
        }
        const std::vector<double> values = SpaceNumbers(patch, Space::Spectral, names.size());
        // A patch whose numbers do not match the field count is skipped, since `fields` indexes by
        // that count.
        if (values.size() != names.size()) {
            continue;
        }
        // Gathers the values into the wavelength order the weights were built in; `ordered` is
        // reused from patch to patch.
        for (std::size_t k = 0; k < fields.size(); ++k) {
            ordered[k] = values[fields[k]];
        }
        densities[p] = weights->Of(ordered.data());
    }
    return densities;
}

std::vector<std::size_t> PaperPatches(const DeviceValues& device,
                                      const std::vector<std::string>& sampleIds,
                                      const std::string& named, double tolerance) {
    if (named.empty()) {
        return GroupMembers(PatchGroup::Paper, device, tolerance);
    }
    const std::string key = SampleIdKey(named);
    for (std::size_t i = 0; i < sampleIds.size(); ++i) {
        // The first match wins, so a later patch with the same key is never chosen as paper.
        if (SampleIdKey(sampleIds[i]) == key) {
            return {i};
        }
    }
    throw ChartError("no patch has the SAMPLE_ID \"" + RepairUtf8(named) + "\" named as paper");
}

std::vector<std::size_t> PaperPatches(const Chart& chart, const std::string& named,
                                      double tolerance) {
    std::vector<std::string> ids = chart.SampleIds();
    if (ids.empty()) {
        // Without SAMPLE_IDs, patches are numbered from 1, so a named "3" picks index 2.
        for (std::size_t i = 0; i < chart.Patches().size(); ++i) {
            ids.push_back(std::to_string(i + 1));
        }
    }
    try {
        return PaperPatches(DeviceValuesOf(chart), ids, named, tolerance);
    } catch (const ChartError& error) {
        // The same error again, now led by the chart's name.
        throw ChartError(chart.Name() + ": " + error.what());
    }
}

std::vector<Densities> DensitiesMinusPaper(const std::vector<Densities>& densities,
                                           const std::vector<std::size_t>& paper,
                                           const std::string& chartName) {
    if (paper.empty()) {
        throw ChartError(chartName +
                         ": no paper patch (one whose device values are all 0) to take the "
                         "densities from; name one by its SAMPLE_ID");
    }
    const Densities white = MeanDensities(densities, paper);
    // A paper patch without a spectrum brings NaN into the mean; stopping here keeps that NaN from
    // spreading to every patch's result.
    for (const double d : white) {
        if (!std::isfinite(d)) {
            throw ChartError(chartName + ": the paper " + SamplesText(paper) +
                             " has no density (no spectrum)");
        }
    }
    std::vector<Densities> out;
    out.reserve(densities.size());
    for (const Densities& d : densities) {
        out.push_back(MinusPaper(d, white));
    }
    return out;
}

} // namespace chartkit
