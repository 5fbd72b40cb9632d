/*
 * Finds Argyll's device columns (REP_X) in a table and reads their values from the file's own
 * cells. ArgyllColorants splits a representation into colorant codes, and ChannelNames builds
 * REP_X for each code. IsArgyllDevice and FindArgyllDevice compare those names with given names or
 * with the table's fields, and leave CMYK and RGB to the library. The ArgyllDevice that
 * FindArgyllDevice returns then drives ArgyllDeviceValues, which reads each row's cells for the
 * found fields and puts them back in channel order.
 */
#include "chartkit/model/device_channels.h"

#include <algorithm>
#include <limits>
#include <numeric>

#include "chartkit/text/cell_number.h"

namespace chartkit {
namespace {

// The representations the library reads itself.
bool ReadByLibrary(const std::string& representation) {
    // The match is exact and case-sensitive, so "CMYKOG" or "CMY" are not excluded, only these
    // two.
    return representation == "CMYK" || representation == "RGB";
}

// Grey is one channel on its own and is never split into a representation and a colorant.
bool IsGrey(const std::string& name) {
    return name == "GRAY_K" || name == "GRAY_W";
}

// The representation and colorant of a name REP_X, split at its last
// underscore; false when it has none.
bool SplitName(const std::string& name, std::string& representation, std::string& colorant) {
    // The split is at the last underscore, and an empty part on either side is refused, so "_C"
    // and "CMY_" give false.
    const std::size_t at = name.rfind('_');
    if (at == std::string::npos || at == 0 || at + 1 == name.size()) {
        return false;
    }
    representation = name.substr(0, at);
    colorant = name.substr(at + 1);
    return true;
}

// The names of the representation's channels, REP_X for each colorant.
std::vector<std::string> ChannelNames(const std::string& representation) {
    std::vector<std::string> names;
    for (const std::string& colorant : ArgyllColorants(representation)) {
        names.push_back(representation + "_" + colorant);
    }
    return names;
}

} // namespace

std::vector<std::string> ArgyllColorants(const std::string& representation) {
    static const std::string kSingle = "CMYKORGBWcmyk";
    std::vector<std::string> colorants;
    // The index moves on by the length of each code (1 or 2). For "CMYKcm2c" this gives C M Y K c
    // m, then '2' with 'c' gives "2c".
    for (std::size_t i = 0; i < representation.size();) {
        const char c = representation[i];
        std::string code;
        // '1' pairs only with 'k', and '2' only with c m y k. A digit at the end or "1c" leaves
        // the code empty, and then the whole text is refused.
        if ((c == '1' || c == '2') && i + 1 < representation.size()) {
            const char ink = representation[i + 1];
            const bool known =
                c == '1' ? ink == 'k' : std::string("cmyk").find(ink) != std::string::npos;
            if (known) {
                code = representation.substr(i, 2);
            }
        } else if (kSingle.find(c) != std::string::npos) {
            code = std::string(1, c);
        }
        // An unknown character or a repeated colorant ("CMYC") refuses the whole representation.
        // An empty representation gives an empty list.
        if (code.empty() ||
            std::find(colorants.begin(), colorants.end(), code) != colorants.end()) {
            return {};
        }
        colorants.push_back(code);
        i += code.size();
    }
    return colorants;
}

bool IsArgyllDevice(const std::vector<std::string>& names) {
    if (names.size() == 1 && IsGrey(names.front())) {
        return true;
    }
    std::string representation;
    std::string colorant;
    // The names must match the representation's names exactly, in count and order.
    // {"CMY_C","CMY_M","CMY_Y"} passes, the same names reordered fail, and CMYK_ names fail
    // because the library reads them.
    return !names.empty() && SplitName(names.front(), representation, colorant) &&
           !ReadByLibrary(representation) && ChannelNames(representation) == names;
}

ArgyllDevice FindArgyllDevice(const TableCells& cells) {
    const std::vector<TableField>& fields = cells.Fields();
    // The search is case-sensitive, so CMYKcm_c and CMYKcm_C stay two fields. It returns
    // fields.size() when the name is not there.
    const auto exactly = [&fields](const std::string& name) {
        for (std::size_t k = 0; k < fields.size(); ++k) {
            if (fields[k].name == name) {
                return k;
            }
        }
        return fields.size();
    };
    ArgyllDevice device;
    for (const TableField& field : fields) {
        std::string representation;
        std::string colorant;
        if (IsGrey(field.name)) {
            device.representation = "GRAY";
            device.names = {field.name};
        } else if (SplitName(field.name, representation, colorant) &&
                   !ReadByLibrary(representation) && !ArgyllColorants(representation).empty()) {
            device.representation = representation;
            device.names = ChannelNames(representation);
        } else {
            continue;
        }
        // One device is reused across candidates. Clearing its fields keeps a partial match from
        // an earlier field out of this one.
        device.fields.clear();
        for (const std::string& name : device.names) {
            const std::size_t k = exactly(name);
            if (k == fields.size()) {
                break;
            }
            device.fields.push_back(k);
        }
        // If CMYKOG_C is present but CMYKOG_G is missing, the loop breaks early and the sizes
        // differ, so the next field is tried.
        if (device.fields.size() == device.names.size()) {
            return device;
        }
    }
    return {};
}

std::vector<std::vector<double>> ArgyllDeviceValues(const TableCells& cells,
                                                    const ArgyllDevice& device) {
    // RowValues takes the fields in ascending order; `order` maps them back to channels.
    std::vector<std::size_t> order(device.fields.size());
    std::iota(order.begin(), order.end(), 0);
    // For fields {7,3,5}, order becomes {1,2,0} and wanted {3,5,7}, so token 0 (field 3) goes to
    // channel 1.
    std::sort(order.begin(), order.end(), [&device](std::size_t a, std::size_t b) {
        return device.fields[a] < device.fields[b];
    });
    std::vector<std::size_t> wanted;
    for (const std::size_t channel : order) {
        wanted.push_back(device.fields[channel]);
    }
    std::vector<std::vector<double>> values(cells.RowCount());
    std::vector<LineToken> tokens;
    for (std::size_t row = 0; row < cells.RowCount(); ++row) {
        cells.RowValues(row, wanted, tokens);
        // Each row starts as all NaN. Non-numeric cells and a row with fewer tokens leave those
        // channels NaN.
        values[row].assign(device.fields.size(), std::numeric_limits<double>::quiet_NaN());
        for (std::size_t i = 0; i < order.size() && i < tokens.size(); ++i) {
            const std::optional<double> number = CellNumber(Unquoted(tokens[i].text));
            if (number) {
                values[row][order[i]] = *number;
            }
        }
    }
    return values;
}

} // namespace chartkit
