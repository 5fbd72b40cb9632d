/*
 * Caps a picture's size in proportion to its charts' bytes, and words the note shown when patches
 * are left out.
 */
#include "chartkit/pictures/picture_size.h"

#include <limits>

namespace chartkit {

std::size_t PictureSizeLimit(std::uint64_t chartBytes) {
    constexpr std::uint64_t kConstant = std::uint64_t{1} << 20;
    const std::uint64_t most = std::numeric_limits<std::size_t>::max();
    // Saturates instead of overflowing on a narrow size_t; 1000 chart bytes give 10000 + 1048576 =
    // 1058576.
    if (chartBytes > (most - kConstant) / 10) {
        return static_cast<std::size_t>(most);
    }
    return static_cast<std::size_t>(10 * chartBytes + kConstant);
}

std::string LeftOutText(std::size_t drawn, std::size_t total) {
    return "the first " + std::to_string(drawn) + " of " + std::to_string(total) +
           " patches are drawn: all of them would make the picture more than ten times "
           "the size of the chart file";
}

} // namespace chartkit
