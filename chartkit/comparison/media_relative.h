// Media-relative colour: each chart's colour taken relative to its own paper,
// as ArgyllCMS colverify -N normalises each file to its white XYZ. The
// paper's XYZ (Y scaled to the white's) is adapted to the condition's white
// with the Bradford transform and every patch's XYZ with it; L*a*b* are then
// taken against that white, so the paper reads L* 100, a* = b* = 0.
#pragma once

#include <cstddef>
#include <vector>

#include "chartkit/colorimetry/colour_values.h"
#include "chartkit/conditions/chart_colour.h"
#include "chartkit/difference/color_difference.h"
#include "chartkit/pictures/display_colour.h"

namespace chartkit {

/// A sentence for reports: "media-relative: each chart's colour relative to
/// its paper ...".
const char* MediaRelativeText();

class MediaRelative {
public:
    /// Relative to the mean XYZ of `paper` (patch indexes) of `colour`; none
    /// when there is no paper, the condition has no white or the paper's XYZ
    /// are not positive.
    static std::optional<MediaRelative> Of(const ChartColour& colour,
                                           const std::vector<std::size_t>& paper);

    const Xyz& Paper() const { return paper_; }
    /// The media-relative L*a*b* of patch `index` (NaN when it has no XYZ).
    Lab LabOf(const ChartColour& colour, std::size_t index) const;
    /// The same for XYZ (Y = 100 for the perfect white).
    Lab RelativeLab(const Xyz& xyz) const;

private:
    MediaRelative() = default;
    Xyz paper_;
    Xyz white_;
    Matrix3 adaptation_{};
};

} // namespace chartkit
