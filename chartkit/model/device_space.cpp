/*
 * Describes a chart's device colour space in words, with a channel count. The chart overload first
 * calls the store overload, which maps the library's colour-space code to a name and corrects its
 * CMYK report when the file has no CMYK fields. Argyll device columns are used only when the file
 * has no CMYK, RGB or n-colour fields.
 */
#include "chartkit/model/device_space.h"

#include "chartkit/model/device_channels.h"

namespace chartkit {
namespace {

std::string DeviceSpaceName(int space) {
    switch (space) {
    case COLORSPACE_CMYK:
        return "CMYK";
    case COLORSPACE_LAB:
        return "L*a*b*";
    case COLORSPACE_RGB:
        return "RGB";
    case COLORSPACE_CMYKOG:
        return "six-colour CMYKOG";
    case COLORSPACE_CMYKRGB:
        return "CMYK+RGB";
    case COLORSPACE_NCOLOR:
        return "n-colour";
    default:
        // An unknown code becomes "none", and "none" is later given 0 channels.
        return "none";
    }
}

} // namespace

DeviceSpace DescribeDevice(const Chart& chart) {
    DeviceSpace device =
        DescribeDevice(chart.Store(), chart.FileHasField("CMYK_C"), chart.Has(Space::Html));
    const bool fromFile =
        chart.FileHasField("CMYK_C") || chart.FileHasField("RGB_R") || !chart.NColorNames().empty();
    if (fromFile) {
        return device;
    }
    const ArgyllDevice argyll = FindArgyllDevice(chart.Cells());
    if (argyll.Found()) {
        // The GRAY representation is reported as "grey", and the others as written, such as
        // "CMYKcm" with 6 channels.
        device.name = argyll.representation == "GRAY" ? "grey" : argyll.representation;
        device.channels = static_cast<int>(argyll.names.size());
        device.channelNames = argyll.names;
    }
    return device;
}

DeviceSpace DescribeDevice(CSwatchlogBase& store, bool fileHasCmyk, bool anyHtml) {
    DeviceSpace device;
    device.name = DeviceSpaceName(store.GetDeviceColorSpace());
    device.channels = store.GetDeviceChannelCount();
    // A chart of spectra alone reports CMYK: the densities its patches derive
    // are kept as CMYK. It has no device values. An HTML colour is reported as
    // CMYK too.
    if (store.GetDeviceColorSpace() == COLORSPACE_CMYK && !fileHasCmyk) {
        device.name = anyHtml ? "HTML colour" : "none";
        device.channels = anyHtml ? 3 : 0;
    }
    // This covers both the default "none" and the spectra-only case, so "none" never comes with a
    // channel count.
    if (device.name == "none") {
        device.channels = 0;
    }
    return device;
}

} // namespace chartkit
