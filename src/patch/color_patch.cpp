// CColorPatch: default construction, copying, accessors and presence flags.
#include "redavudeva/color_patch.h"

#include "patch/spectral_name_pattern.h"

// The default members already describe the placeholder patch: empty label,
// zero records, RGB -1, zero norm light, empty maps, no flags.
CColorPatch::CColorPatch() = default;

CColorPatch::CColorPatch(const CColorPatch& other) = default;

CColorPatch& CColorPatch::operator=(const CColorPatch& other) = default;

CColorPatch::CColorPatch(CColorPatch&& other) noexcept = default;

CColorPatch& CColorPatch::operator=(CColorPatch&& other) noexcept = default;

CColorPatch::~CColorPatch() = default;

// Hosts rely on the object's size; spare words take new members. The figure
// is that of the 64-bit standard library the library is built with here.
#if defined(__GLIBCXX__)
static_assert(sizeof(void*) != 8 || sizeof(CColorPatch) == 968, "CColorPatch changed size");
#endif

tagCMYK CColorPatch::GetCMYK() const {
    return m_CMYK;
}
tagXYZ CColorPatch::GetXYZ() const {
    return m_XYZ;
}
tagLAB CColorPatch::GetLAB() const {
    return m_LAB;
}
tagRGB CColorPatch::GetRGB() const {
    return m_RGB;
}
tagCMYKOG CColorPatch::GetCMYKOG() const {
    return m_CMYKOG;
}
tagCMYKOGV CColorPatch::GetCMYKOGV() const {
    return m_CMYKOGV;
}
tagCMYKRGB CColorPatch::GetCMYKRGB() const {
    return m_CMYKRGB;
}
tagHTMLCOLOR CColorPatch::GetHTMLCOLOR() const {
    return m_HTMLCOLOR;
}
tagDENSITY CColorPatch::GetDensity() const {
    return m_density;
}
SWL_CMYKO CColorPatch::GetCMYKO() const {
    return m_CMYKO;
}
std::string CColorPatch::GetLabel() const {
    return m_label;
}
// A patch whose names follow a pattern builds the map its names and values
// give: the grid's values, then those beyond it, whose names go on in the
// grid's steps.
std::map<std::string, double> CColorPatch::GetSpectralData() const {
    if (m_spectralNameForm == 0) {
        return m_spectralData;
    }
    spectral_name_pattern::Pattern pattern;
    pattern.form = static_cast<spectral_name_pattern::Form>(m_spectralNameForm);
    pattern.digits = m_spectralNameDigits;
    pattern.startNm = m_spectral.startNm;
    pattern.stepNm = m_spectral.stepNm;
    std::map<std::string, double> spectral;
    for (int i = 0; i < m_spectral.count; ++i) {
        spectral.emplace_hint(spectral.end(), spectral_name_pattern::NameAt(pattern, i),
                              m_spectral.values[i]);
    }
    const double* beyond = m_spectralBeyondGrid.Data();
    for (std::size_t k = 0; k < m_spectralBeyondGrid.Size(); ++k) {
        spectral.emplace_hint(
            spectral.end(),
            spectral_name_pattern::NameAt(pattern, m_spectral.count + static_cast<int>(k)),
            beyond[k]);
    }
    return spectral;
}
SpectralDataStruct CColorPatch::GetSpectralDataStruct() const {
    return m_spectral;
}
// A patch read from a chart holds its channel names in the data block's one
// list; the copy gets them back, so callers see the names as the file had them.
std::map<int, tagNCLR> CColorPatch::GetNColorMap() const {
    std::map<int, tagNCLR> channels = m_nColors;
    if (m_nColorNames) {
        const std::vector<std::string>& names = *m_nColorNames;
        for (auto& [position, channel] : channels) {
            if (position >= 0 && static_cast<std::size_t>(position) < names.size()) {
                channel.name = names[static_cast<std::size_t>(position)];
            }
        }
    }
    return channels;
}

// Kept for callers of the exported interface; a patch has no text form of its own.
std::string CColorPatch::GetFormattedPatchString() const {
    return std::string();
}

bool CColorPatch::IsCMYKPresent() const {
    return m_bCMYK;
}
bool CColorPatch::IsLABPresent() const {
    return m_bLAB;
}
bool CColorPatch::IsXYZPresent() const {
    return m_bXYZ;
}
bool CColorPatch::IsRGBPresent() const {
    return m_bRGB;
}
bool CColorPatch::IsSpectralPresent() const {
    return m_bSpectral;
}
bool CColorPatch::IsCMYKOGPresent() const {
    return m_bCMYKOG;
}
bool CColorPatch::IsCMYKRGBPresent() const {
    return m_bCMYKRGB;
}
bool CColorPatch::IsCMYKOGVPresent() const {
    return m_bCMYKOGV;
}
bool CColorPatch::IsHTMLCOLORPresent() const {
    return m_bHTMLCOLOR;
}
bool CColorPatch::IsNColorPresent() const {
    return m_bNColor;
}
bool CColorPatch::IsDensityAvailable() const {
    return m_bDensity;
}

// Only later Lab and media-relative XYZ computations see the new white.
void CColorPatch::SetNormLight(tagXYZ white) {
    m_normLight = white;
}
