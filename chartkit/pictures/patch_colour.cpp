#include "chartkit/pictures/patch_colour.h"

#include <cmath>

#include "chartkit/colorimetry/summation_weights.h"

namespace chartkit {
namespace {

// Whether the patch has all three values of the space: a triple with a cell
// that holds no number gives no colour on the screen.
bool Complete(const ChartColour& colour, std::size_t index, Space space) {
    if (!colour.PatchHas(index, space)) {
        return false;
    }
    const Xyz xyz = colour.XyzOf(index);
    const Lab lab = colour.LabOf(index);
    return space == Space::Xyz
               ? std::isfinite(xyz.x) && std::isfinite(xyz.y) && std::isfinite(xyz.z)
               : std::isfinite(lab.l) && std::isfinite(lab.a) && std::isfinite(lab.b);
}

} // namespace

Xyz ScreenWhite(const ChartColour& colour) {
    if (colour.White()) {
        return *colour.White();
    }
    // No condition gives colour: the picture still needs a white for device
    // colours, the library's D50/2° one.
    return *WhitePoint(Condition{});
}

PatchColour ScreenColourOf(const Chart& chart, const ChartColour& colour, std::size_t index) {
    const Xyz white = ScreenWhite(colour);
    const bool hasLab = Complete(colour, index, Space::Lab);
    const bool fileLab = colour.PatchHas(index, Space::Lab) && !colour.Derived(Space::Lab);
    if (!fileLab && Complete(colour, index, Space::Xyz)) {
        return {ScreenColour(colour.XyzOf(index), white), "sRGB from XYZ"};
    }
    if (hasLab) {
        return {ScreenColour(colour.LabOf(index), white), "sRGB from L*a*b*"};
    }
    const CColorPatch& patch = chart.Patches()[index];
    if (patch.IsRGBPresent() && chart.FileHasField("RGB_R")) {
        const tagRGB rgb = patch.GetRGB();
        return {{rgb.r, rgb.g, rgb.b}, "device RGB"};
    }
    if (patch.IsHTMLCOLORPresent()) {
        const tagHTMLCOLOR html = patch.GetHTMLCOLOR();
        return {{static_cast<int>(html.r & 0xFF), static_cast<int>(html.g & 0xFF),
                 static_cast<int>(html.b & 0xFF)},
                "HTML colour"};
    }
    if (patch.IsCMYKPresent() && chart.FileHasField("CMYK_C")) {
        const tagCMYK c = patch.GetCMYK();
        return {RgbFromCmykPercent(c.c, c.m, c.y, c.k), "device CMYK, not colour-managed"};
    }
    return {{128, 128, 128}, "no colour data"};
}

} // namespace chartkit
