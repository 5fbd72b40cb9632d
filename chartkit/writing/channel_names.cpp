/*
 * Builds `count` names "<count>CLR_<n>", with n zero-padded to the digits of count: 12 gives
 * "12CLR_01" to "12CLR_12", and 0 gives none.
 */
#include "chartkit/writing/channel_names.h"

namespace chartkit {

std::vector<std::string> NumberedChannelNames(std::size_t count) {
    const std::string prefix = std::to_string(count) + "CLR_";
    const std::size_t width = std::to_string(count).size();
    std::vector<std::string> names;
    names.reserve(count);
    for (std::size_t c = 1; c <= count; ++c) {
        const std::string number = std::to_string(c);
        names.push_back(prefix + std::string(width - number.size(), '0') + number);
    }
    return names;
}

} // namespace chartkit
