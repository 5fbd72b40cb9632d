// Tristimulus weights of a condition from the CIE tables, as CIE 15 and ASTM E308
// define them: the illuminant's relative power times each colour-matching
// function, scaled so that the perfect reflector has Y = 100. The step (5 nm)
// cancels out of the scale factor k = 100 / sum S y-bar.
#include "chartkit/colorimetry/summation_weights.h"

#include <cstddef>
#include <string>
#include <vector>

#include "chartkit/colorimetry/cie_tables.h"
#include "patch/engine_spectrum.h"

namespace chartkit {

static_assert(cie_tables::kStartNm == kSummationStartNm &&
                  cie_tables::kStepNm == kSummationStepNm && cie_tables::kCount == kSummationCount,
              "the CIE tables must lie on the summation points");

Computed<SummationWeights> SummationWeightsFor(const Condition& condition) {
    const cie_tables::IlluminantTable* illuminant = nullptr;
    for (const auto& table : cie_tables::kIlluminants) {
        if (condition.illuminant == table.name) {
            illuminant = &table;
        }
    }
    if (illuminant == nullptr) {
        return ColorimetryFailure::kUnknownIlluminant;
    }
    const auto& cmf =
        cie_tables::kObservers[condition.observer == Observer::kCie1964TenDegree ? 1 : 0].cmf;

    SummationWeights result;
    double ySum = 0.0;
    for (std::size_t j = 0; j < kSummationCount; ++j) {
        ySum += illuminant->power[j] * cmf[1][j];
    }
    const double k = 100.0 / ySum;
    double* white[3] = {&result.white.x, &result.white.y, &result.white.z};
    for (std::size_t axis = 0; axis < 3; ++axis) {
        for (std::size_t j = 0; j < kSummationCount; ++j) {
            result.xyz[axis][j] = k * illuminant->power[j] * cmf[axis][j];
            *white[axis] += result.xyz[axis][j];
        }
    }
    return result;
}

namespace {

// The perfect reflector as the library's path sums it: 1.0 from 380 to 780 nm
// on the colour engine's grid.
Xyz EngineWhite() {
    std::vector<engine_spectrum::Sample> ones;
    for (int nm = 380; nm <= 780; nm += 10) {
        ones.push_back({nm, 1.0});
    }
    engine_spectrum::EngineSpectrum spectrum;
    tagXYZ white{};
    engine_spectrum::Resample(std::move(ones), spectrum);
    engine_spectrum::ToXYZ(spectrum, white);
    return {white.x, white.y, white.z};
}

} // namespace

Computed<Xyz> WhitePoint(const Condition& condition) {
    if (IsLibraryCondition(condition)) {
        static const Xyz white = EngineWhite();
        return white;
    }
    const Computed<SummationWeights> weights = SummationWeightsFor(condition);
    if (!weights) {
        return weights.failure();
    }
    return weights->white;
}

} // namespace chartkit
