// CColorPatch: one measured or device colour patch of a chart.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "redavudeva/export.h"
#include "redavudeva/records.h"

struct ColorPatchProbe;     // test access to the private colorimetry members
struct PatchSpectrumByName; // the chart reader's access to a patch's spectral store
struct PatchChannelNames;   // the chart reader's access to a patch's n-colour names

/// A patch with its label, every colour record the library knows, its spectrum
/// (as a name-to-value map and on its wavelength grid), its n-colour channels
/// and one presence flag per colour space.
class REDAVUDEVA_API CColorPatch {
public:
    /// Placeholder patch: empty label, zero records, RGB -1, all flags false.
    CColorPatch();
    /// Full patch without n-colour channels and densities.
    CColorPatch(tagCMYK cmyk, tagXYZ xyz, tagLAB lab, tagRGB rgb, tagCMYKOG cmykog,
                tagCMYKOGV cmykogv, tagCMYKRGB cmykrgb, std::map<std::string, double> spectral,
                tagHTMLCOLOR html, std::string label);
    /// Full patch with n-colour channels.
    CColorPatch(tagCMYK cmyk, tagXYZ xyz, tagLAB lab, tagRGB rgb, tagCMYKOG cmykog,
                tagCMYKOGV cmykogv, tagCMYKRGB cmykrgb, std::map<std::string, double> spectral,
                std::map<int, tagNCLR> nColors, tagHTMLCOLOR html, std::string label);
    /// Full patch with n-colour channels and densities (note: CMYKRGB before CMYKOGV).
    /// Throws std::out_of_range("invalid string position"), std::invalid_argument("invalid
    /// stol argument") or std::out_of_range("stol argument out of range") for unreadable
    /// spectral field names.
    CColorPatch(tagCMYK cmyk, tagXYZ xyz, tagLAB lab, tagRGB rgb, tagCMYKOG cmykog,
                tagCMYKRGB cmykrgb, tagCMYKOGV cmykogv, std::map<std::string, double> spectral,
                std::map<int, tagNCLR> nColors, tagHTMLCOLOR html, tagDENSITY density,
                std::string label);
    CColorPatch(const CColorPatch& other);
    CColorPatch& operator=(const CColorPatch& other);
    /// Moves take over the label and both maps instead of copying them.
    CColorPatch(CColorPatch&& other) noexcept;
    CColorPatch& operator=(CColorPatch&& other) noexcept;
    ~CColorPatch();

    // Record accessors; each returns a copy.
    tagCMYK GetCMYK() const;
    tagXYZ GetXYZ() const;
    tagLAB GetLAB() const;
    tagRGB GetRGB() const;
    tagCMYKOG GetCMYKOG() const;
    tagCMYKOGV GetCMYKOGV() const;
    tagCMYKRGB GetCMYKRGB() const;
    tagHTMLCOLOR GetHTMLCOLOR() const;
    tagDENSITY GetDensity() const;
    SWL_CMYKO GetCMYKO() const;
    std::string GetLabel() const;
    std::map<std::string, double> GetSpectralData() const;
    SpectralDataStruct GetSpectralDataStruct() const;
    std::map<int, tagNCLR> GetNColorMap() const;
    /// Always the empty string.
    std::string GetFormattedPatchString() const;

    /// Value of device channel `channel`: n-colour channel when n-colour is present,
    /// else c, m, y, k for channels 0..3 when CMYK is present, else 0.0.
    double GetChannelValue(int channel);
    /// Device values: n-colour, else CMYKRGB, else CMYKOG, else CMYK, else empty.
    std::vector<double> GetReferenceValues();

    // Presence flags.
    bool IsCMYKPresent() const;
    bool IsLABPresent() const;
    bool IsXYZPresent() const;
    bool IsRGBPresent() const;
    bool IsSpectralPresent() const;
    bool IsCMYKOGPresent() const;
    bool IsCMYKRGBPresent() const;
    bool IsCMYKOGVPresent() const;
    bool IsHTMLCOLORPresent() const;
    bool IsNColorPresent() const;
    bool IsDensityAvailable() const;

    /// Marks the spaces whose bit is clear as present and derives the missing ones
    /// it can (CMYK, XYZ, densities from the spectrum; Lab from XYZ; XYZ from Lab;
    /// RGB from XYZ or from CMYK the row supplied).
    /// The spectrum reaches the colour engine as 10 nm values within 380..780 nm:
    /// names 10 nm apart there pass unchanged; any other step, range or uneven
    /// spacing is resampled (a cubic curve through the points, or a least-squares
    /// fit where neighbouring points are closer than 10 nm, which keeps measured
    /// end values where it stops inside 380..780 nm), and points outside
    /// 380..780 nm are left out. A spectrum that cannot give colour (fewer than two values, a
    /// non-finite value, two values at one wavelength, an unreadable field name,
    /// less than 10 nm of the spectrum within 380..780 nm, such as the single
    /// 780 nm value of near-infrared data) derives nothing and raises no flag. CMYK derived
    /// from an off-grid spectrum is the marker -1, 0, 0, 0 and never yields RGB.
    void SetMissingColorSpace(std::uint32_t mask);
    /// Sets the reference white used by later Lab and relative-XYZ computations.
    void SetNormLight(tagXYZ white);

    /// Lab of the patch's XYZ, optionally media-relative to `white`; `type` 0, 1, 4
    /// or 5 divides by the norm light, any other type takes XYZ as already relative.
    tagLAB XYZToLAB(bool relative, tagXYZ white, int type);
    /// The patch's XYZ scaled so that the media white `white` maps onto the norm light.
    tagXYZ XYZAbsoluteToRelative(tagXYZ white);
    /// Largest spectral density over `reference` between 430 and 680 nm; writes
    /// the wavelength of the maximum to `peakNm` (left alone when none exceeds 0).
    double CalculateDensity(SpectralDataStruct& reference, int& peakNm);

    /// Euclidean distances between `target` and the patch's record of the same kind.
    double GetCMYKPatchDistanceTo(const tagCMYK& target);
    double GetCMYKOGPatchDistanceTo(const tagCMYKOG& target);
    double GetCMYKOGVPatchDistanceTo(const tagCMYKOGV& target);
    double GetCMYKRGBPatchDistanceTo(const tagCMYKRGB& target);

    /// Whether the patch's record lies on origin + t * direction within tolerance / 1e7.
    bool IsCMYKOnGradient(const tagCMYK& origin, const tagCMYK& direction, double tolerance);
    bool IsCMYKOGOnGradient(const tagCMYKOG& origin, const tagCMYKOG& direction, double tolerance);
    bool IsCMYKOGVOnGradient(const tagCMYKOGV& origin, const tagCMYKOGV& direction,
                             double tolerance);
    bool IsCMYKRGBOnGradient(const tagCMYKRGB& origin, const tagCMYKRGB& direction,
                             double tolerance);

    /// Whether `channel` is the only channel strictly above `threshold` (all others
    /// strictly below it).
    bool IsCleanColor(int channel, double threshold);
    /// Whether exactly one channel is strictly above `threshold`, the others below.
    bool IsCleanColor(double threshold);
    /// Whether every channel is strictly below `threshold`.
    bool IsWhite(double threshold);

private:
    friend struct ::ColorPatchProbe;
    friend struct ::PatchSpectrumByName;
    friend struct ::PatchChannelNames;

    void SetSpectralDataStruct();
    void getXYZ(double* xyzOut, const double* spectrum, int type);
    bool calculateXYZ();
    bool calculateDensities();
    bool convertLabToXYZ();
    tagLAB XYZToLAB();
    tagCMYK GetCMYKfromSPECTRAL(long filterSet, SpectralDataStruct spectrum);
    int GetRGBfromXYZ(double x, double y, double z, long* r, long* g, long* b, unsigned int type);
    tagRGB GetRGBFromCMYK(tagCMYK cmyk);

    bool m_bCMYK = false;
    bool m_bLAB = false;
    bool m_bXYZ = false;
    bool m_bRGB = false;
    bool m_bSpectral = false;
    bool m_bCMYKOG = false;
    bool m_bCMYKRGB = false;
    bool m_bCMYKOGV = false;
    bool m_bHTMLCOLOR = false;
    bool m_bNColor = false;
    bool m_bDensity = false;
    /// The spectral names lie 10 nm apart within 380..780 nm and every value fits a
    /// float: m_spectral reaches the colour engine as it is. Set with m_spectral;
    /// it sits in what was padding before m_missingMask, so the object's size and
    /// the other members' places are as before.
    bool m_bSpectralOnEngineGrid = false;
    std::uint32_t m_missingMask = 0;
    /// The n-colour channel names when the chart reader holds them once for the
    /// whole data block: entry i names channel i, whose record in m_nColors then
    /// carries no name of its own (GetNColorMap puts it back). Null when every
    /// record carries its own name.
    std::shared_ptr<const std::vector<std::string>> m_nColorNames;
    /// Values held apart from the patch, one pointer wide: empty, or a list of
    /// its own that a copy of the patch copies.
    class HeldValues {
    public:
        HeldValues() = default;
        HeldValues(const HeldValues& other)
            : values_(other.values_ ? std::make_unique<std::vector<double>>(*other.values_)
                                    : nullptr) {}
        HeldValues& operator=(const HeldValues& other) {
            if (this != &other) {
                values_ =
                    other.values_ ? std::make_unique<std::vector<double>>(*other.values_) : nullptr;
            }
            return *this;
        }
        HeldValues(HeldValues&& other) noexcept = default;
        HeldValues& operator=(HeldValues&& other) noexcept = default;
        ~HeldValues() = default;

        /// Holds [first, last); nothing for an empty range.
        void Assign(const double* first, const double* last) {
            values_ = first == last ? nullptr : std::make_unique<std::vector<double>>(first, last);
        }
        const double* Data() const { return values_ ? values_->data() : nullptr; }
        std::size_t Size() const { return values_ ? values_->size() : 0; }

    private:
        std::unique_ptr<std::vector<double>> values_;
    };
    /// With spectral names that follow a pattern (m_spectralNameForm not 0):
    /// the values beyond the grid's 50, in name order; empty otherwise.
    HeldValues m_spectralBeyondGrid;
    /// Free. With m_nColorNames and m_spectralBeyondGrid it takes the 32 bytes
    /// that held a copy of the constant normalising sums, so the object's size
    /// and the other members' places are as before.
    std::uint64_t m_unused[1] = {};
    std::string m_label;
    tagCMYK m_CMYK;
    tagXYZ m_XYZ;
    tagXYZ m_normLight;
    tagLAB m_LAB;
    tagRGB m_RGB;
    /// How the spectral field names are held: 0 when m_spectralData holds them
    /// with their values; otherwise a spelling (spectral_name_pattern::Form)
    /// whose names, m_spectralNameDigits digits wide, follow m_spectral's grid
    /// and go on in its steps for the values beyond the grid's 50, held in
    /// m_spectralBeyondGrid; m_spectralData is then empty. Both sit
    /// in what was padding after m_RGB, so the object's size and the other
    /// members' places are as before.
    std::uint8_t m_spectralNameForm = 0;
    std::uint16_t m_spectralNameDigits = 0;
    tagCMYKOG m_CMYKOG;
    tagCMYKRGB m_CMYKRGB;
    tagCMYKOGV m_CMYKOGV;
    SWL_CMYKO m_CMYKO;
    tagHTMLCOLOR m_HTMLCOLOR;
    tagDENSITY m_density;
    std::map<std::string, double> m_spectralData;
    SpectralDataStruct m_spectral;
    std::map<int, tagNCLR> m_nColors;
};
