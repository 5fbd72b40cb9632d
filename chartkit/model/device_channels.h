// Argyll's device columns as device channels. Argyll writes a device value as
// REP_X, REP naming the colorants in order and X one of them (CMYKOG_C ...
// CMYKOG_G, CMYKcm_C ... CMYKcm_c CMYKcm_m, CMY_C, and GRAY_K or GRAY_W for
// grey). The library reads only CMYK_ and RGB_ of these, and upper-cases field
// names, which would make the light inks CMYKcm_c and CMYKcm_m one with
// CMYKcm_C and CMYKcm_M; so the names and values come from the file's cells,
// names with the case the file writes.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "chartkit/tables/table_cells.h"

namespace chartkit {

struct ArgyllDevice {
    std::string representation;      ///< "CMYKOG", "CMYKcm", "CMY", "GRAY" ...; empty: none
    std::vector<std::size_t> fields; ///< indexes into TableCells::Fields(), in channel order
    std::vector<std::string> names;  ///< the field names as written, in channel order

    bool Found() const { return !fields.empty(); }
};

/// The colorant codes of an Argyll device representation in order ("CMYKcm2c"
/// gives C M Y K c m 2c): C M Y K O R G B W, the light inks c m y k and
/// 1k 2c 2m 2y 2k, each at most once. Empty when the text is no such row.
std::vector<std::string> ArgyllColorants(const std::string& representation);

/// Whether `names` are the channel names of one Argyll representation in its
/// order (REP_X for each colorant X of REP), or GRAY_K or GRAY_W alone.
bool IsArgyllDevice(const std::vector<std::string>& names);

/// The table's Argyll device columns: the first field REP_X (in file order)
/// whose representation has a field for each of its colorants, exactly so
/// spelled, or GRAY_K / GRAY_W. CMYK_ and RGB_ fields are left to the library,
/// which reads them itself. Found() false when the table has none.
ArgyllDevice FindArgyllDevice(const TableCells& cells);

/// The values of the device columns, one vector per data row in channel
/// order, NaN where a cell holds no number.
std::vector<std::vector<double>> ArgyllDeviceValues(const TableCells& cells,
                                                    const ArgyllDevice& device);

} // namespace chartkit
