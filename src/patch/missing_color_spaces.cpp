// CColorPatch: marking the colour spaces a data row supplied and deriving the rest.
#include "patch/engine_spectrum.h"
#include "patch/patch_spectrum_by_name.h"
#include "redavudeva/color_patch.h"

namespace {

bool IsMissing(std::uint32_t mask, std::uint32_t bit) {
    return (mask & bit) != 0;
}

// Density filter set used for a CMYK record derived from the spectrum.
constexpr long kDefaultDensityFilterSet = 0;

// RGB conversion type used when RGB is derived from XYZ.
constexpr unsigned int kDefaultRgbConversion = 0;

} // namespace

// A clear bit raises the space's flag and keeps the record as the row gave it; a
// set bit derives the space where the patch holds its source.
void CColorPatch::SetMissingColorSpace(std::uint32_t mask) {
    // The spectrum on the colour engine's grid, worked out once for the steps
    // that derive from it. A spectrum that cannot give colour (one value, a
    // non-finite value, nothing within 380..780 nm, an unreadable name) derives
    // nothing at all.
    engine_spectrum::EngineSpectrum spectrum;
    const bool spectrumUsable =
        m_bSpectral && (mask & (MISSING_CMYK | MISSING_XYZ | MISSING_DENSITY)) != 0 &&
        engine_spectrum::FromPatchSpectrum(m_spectralData, m_spectral, m_spectralBeyondGrid.Data(),
                                           m_spectralBeyondGrid.Size(), m_bSpectralOnEngineGrid,
                                           m_spectralNameForm != 0, spectrum);
    PatchSpectrumByName::DeriveMissing(*this, mask, spectrumUsable ? &spectrum : nullptr);
}

// The steps run in this order because each one may use what the previous ones
// produced.
void PatchSpectrumByName::DeriveMissing(CColorPatch& patch, std::uint32_t mask,
                                        const engine_spectrum::EngineSpectrum* spectrum) {
    patch.m_missingMask = mask;

    // CMYK (holding red, green, blue and visual density) from the spectrum; an
    // off-grid spectrum still counts, its record then reads -1, 0, 0, 0.
    if (!IsMissing(mask, MISSING_CMYK)) {
        patch.m_bCMYK = true;
    } else if (spectrum != nullptr) {
        patch.m_CMYK = patch.GetCMYKfromSPECTRAL(kDefaultDensityFilterSet, patch.m_spectral);
        patch.m_bCMYK = true;
    }

    if (!IsMissing(mask, MISSING_XYZ)) {
        patch.m_bXYZ = true;
    } else if (patch.m_bSpectral) {
        patch.m_bXYZ = spectrum != nullptr && engine_spectrum::ToXYZ(*spectrum, patch.m_XYZ);
    }

    if (!IsMissing(mask, MISSING_LAB)) {
        patch.m_bLAB = true;
    } else if (patch.m_bXYZ) {
        patch.m_LAB = patch.XYZToLAB();
        patch.m_bLAB = true;
    }

    if (patch.m_bLAB && !patch.m_bXYZ) {
        patch.m_bXYZ = patch.convertLabToXYZ();
    }

    if (!IsMissing(mask, MISSING_RGB)) {
        patch.m_bRGB = true;
    } else if (patch.m_bXYZ) {
        long r = 0;
        long g = 0;
        long b = 0;
        patch.GetRGBfromXYZ(patch.m_XYZ.x, patch.m_XYZ.y, patch.m_XYZ.z, &r, &g, &b,
                            kDefaultRgbConversion);
        // The components are clamped to 0..255, so they fit an int.
        patch.m_RGB = tagRGB{static_cast<int>(r), static_cast<int>(g), static_cast<int>(b)};
        patch.m_bRGB = true;
    } else if (patch.m_bCMYK && !IsMissing(mask, MISSING_CMYK)) {
        // Only CMYK the row supplied is a device value; CMYK derived from the
        // spectrum holds densities or the off-grid marker.
        patch.m_RGB = patch.GetRGBFromCMYK(patch.m_CMYK);
        patch.m_bRGB = true;
    }

    // Device records cannot be derived; only their presence is recorded.
    if (!IsMissing(mask, MISSING_CMYKOG)) {
        patch.m_bCMYKOG = true;
    }
    if (!IsMissing(mask, MISSING_CMYKRGB)) {
        patch.m_bCMYKRGB = true;
    }
    if (!IsMissing(mask, MISSING_CMYKOGV)) {
        patch.m_bCMYKOGV = true;
    }
    if (!IsMissing(mask, MISSING_NCOLOR)) {
        patch.m_bNColor = true;
    }
    if (!IsMissing(mask, MISSING_HTMLCOLOR)) {
        patch.m_bHTMLCOLOR = true;
    }

    // Red, green, blue and visual density from the spectrum; the major-filter
    // density is left as the row gave it.
    if (!IsMissing(mask, MISSING_DENSITY)) {
        patch.m_bDensity = true;
    } else if (patch.m_bSpectral) {
        patch.m_bDensity =
            spectrum != nullptr && engine_spectrum::ToDensities(*spectrum, patch.m_density);
    }
}
