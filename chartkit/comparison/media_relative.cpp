/*
 * Builds a paper-to-white Bradford adaptation for one chart and applies it to patch XYZ. Of
 * averages the finite paper readings and stores the paper, the white and the matrix. RelativeLab
 * then scales, adapts and converts each colour to L*a*b* against the white.
 */
#include "chartkit/comparison/media_relative.h"

#include <cmath>

#include "chartkit/colorimetry/cielab.h"

namespace chartkit {

const char* MediaRelativeText() {
    return "media-relative: each chart's XYZ adapted from its paper to the condition's white "
           "(Bradford), as ArgyllCMS colverify -N does";
}

std::optional<MediaRelative> MediaRelative::Of(const ChartColour& colour,
                                               const std::vector<std::size_t>& paper) {
    if (paper.empty() || !colour.White()) {
        return std::nullopt;
    }
    Xyz sum;
    std::size_t count = 0;
    for (const std::size_t index : paper) {
        const Xyz xyz = colour.XyzOf(index);
        if (std::isfinite(xyz.x) && std::isfinite(xyz.y) && std::isfinite(xyz.z)) {
            sum.x += xyz.x;
            sum.y += xyz.y;
            sum.z += xyz.z;
            ++count;
        }
    }
    // Zero or negative mean components are rejected, since paper_.y divides both here and in
    // RelativeLab.
    if (count == 0 || !(sum.x > 0.0 && sum.y > 0.0 && sum.z > 0.0)) {
        return std::nullopt;
    }
    MediaRelative relative;
    const auto n = static_cast<double>(count);
    relative.paper_ = {sum.x / n, sum.y / n, sum.z / n};
    relative.white_ = *colour.White();
    // Both whites on the scale y = 1: the paper's luminance becomes the white's.
    const Xyz source{relative.paper_.x / relative.paper_.y, 1.0,
                          relative.paper_.z / relative.paper_.y};
    const Xyz destination{relative.white_.x / relative.white_.y, 1.0,
                               relative.white_.z / relative.white_.y};
    relative.adaptation_ = BradfordAdaptation(source, destination);
    return relative;
}

Lab MediaRelative::RelativeLab(const Xyz& xyz) const {
    // Scaling by white Y over paper Y puts the paper at the white's luminance: paper Y 88 and
    // white Y 100 give 100/88, about 1.136, before the chromatic adaptation.
    const double scale = white_.y / paper_.y;
    return XyzToLab(Multiply(adaptation_, Xyz{xyz.x * scale, xyz.y * scale, xyz.z * scale}),
                    white_);
}

Lab MediaRelative::LabOf(const ChartColour& colour, std::size_t index) const {
    return RelativeLab(colour.XyzOf(index));
}

} // namespace chartkit
