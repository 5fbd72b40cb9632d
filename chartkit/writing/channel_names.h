// The field names a new chart file gives n-colour channels that have none.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace chartkit {

/// "kCLR_1" ... "kCLR_k" for k channels, the numbers padded with zeros from
/// ten channels on ("12CLR_01" ... "12CLR_12"): the reader orders channels by
/// their names, so the padding keeps channel 10 after channel 9.
std::vector<std::string> NumberedChannelNames(std::size_t count);

} // namespace chartkit
