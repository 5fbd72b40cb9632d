// The device colour space of a chart in words, as the tool and the Python
// module report it.
#pragma once

#include <string>
#include <vector>

#include "chartkit/model/chart_model.h"

namespace chartkit {

struct DeviceSpace {
    std::string name; ///< "CMYK", "RGB", "n-colour", "HTML colour", "none" ...
    int channels = 0; ///< device channels; 0 when the chart has no device values
    /// The channels' field names where the layer reads them itself (Argyll's
    /// device columns, FindArgyllDevice); empty otherwise.
    std::vector<std::string> channelNames;
};

/// The chart's device colour space and channel count. The library reports CMYK
/// for a chart of spectra alone (its patches keep their densities as CMYK) and
/// for one with HTML colours; those are told apart here. A chart whose file
/// has neither CMYK nor RGB nor n-colour fields but Argyll's device columns
/// (CMYKOG_C ..., GRAY_K) is described by those: "CMYKOG" with its 6 channels.
DeviceSpace DescribeDevice(const Chart& chart);
/// The same for a chart object whose file has CMYK fields or not
/// (`fileHasCmyk`) and of which any patch has an HTML colour or not.
DeviceSpace DescribeDevice(CSwatchlogBase& store, bool fileHasCmyk, bool anyHtml);

} // namespace chartkit
