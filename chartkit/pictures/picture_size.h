// How large a picture of charts may grow: in proportion to the charts it
// shows, so that a file of many tiny rows cannot make a picture hundreds of
// times its own size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace chartkit {

/// Row names, column names and page labels drawn around a sheet, of each
/// kind at most: a sheet of more rows or pages than this is not read by its
/// labels, and their text would outgrow a file of one short row per page.
constexpr int kMostAxisLabels = 5000;

/// The most bytes a picture of charts whose files hold `chartBytes` bytes in
/// all may take: ten times them and 1 MiB.
std::size_t PictureSizeLimit(std::uint64_t chartBytes);

/// The sentence a picture shows when it draws `drawn` of `total` patches.
std::string LeftOutText(std::size_t drawn, std::size_t total);

} // namespace chartkit
