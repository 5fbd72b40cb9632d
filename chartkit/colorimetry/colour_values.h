// CIE XYZ and CIE 1976 L*a*b* values as the colorimetry hands them out.
#pragma once

namespace chartkit {

/// CIE tristimulus values, on the scale where the perfect reflecting diffuser
/// has Y = 100.
struct Xyz {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

/// CIE 1976 L*a*b*.
struct Lab {
    double l = 0.0;
    double a = 0.0;
    double b = 0.0;
};

} // namespace chartkit
