// The bytes of a chart file, for the reader and for the writers' line reading.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace it8 {

/// A chart file opened for reading piece by piece. Only a regular file opens
/// (as for ReadChartFileText); its length is taken when it is opened and at most
/// that many bytes are read. The file is closed when the source goes.
class ChartFileSource {
public:
    ChartFileSource();
    ~ChartFileSource();
    ChartFileSource(const ChartFileSource&) = delete;
    ChartFileSource& operator=(const ChartFileSource&) = delete;

    /// False for a missing file, a folder, a device, a pipe or a socket.
    bool Open(const std::filesystem::path& path);
    /// Reads up to `room` bytes into `data`; `got` is 0 at the end. False when
    /// a read fails.
    bool Read(char* data, std::size_t room, std::size_t& got);
    /// Bytes still to come, as far as the length at opening tells.
    std::uint64_t Remaining() const { return remaining_; }

private:
    struct Handle;
    std::unique_ptr<Handle> file_;
    std::uint64_t remaining_ = 0;
};

/// Reads a chart file whole into `text`. Only a regular file is read: a folder,
/// a device, a pipe or a socket answers false without a byte being read, so an
/// endless device cannot exhaust memory and a pipe without a writer cannot
/// block the call. The length is taken when the file is opened and at most that
/// many bytes are read, so a file that grows meanwhile is read as it was. A
/// UTF-8 byte-order mark at the start is dropped. False also when the file
/// cannot be opened or a read fails.
bool ReadChartFileText(const std::filesystem::path& path, std::string& text);

} // namespace it8
