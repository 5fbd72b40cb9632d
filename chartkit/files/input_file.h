// Reading an input file whole through one descriptor: the file is opened
// first and only then checked, so that what is checked is what is read.
#pragma once

#include <cstdint>
#include <string>
#include <system_error>

namespace chartkit {

/// The largest input read unless the user raises the limit: a chart file of
/// more is refused before any of it is read, since reading it would take
/// memory and time the user did not ask for (a sparse file of zeros costs no
/// disk and would be read for minutes).
constexpr std::uint64_t kDefaultInputLimit = std::uint64_t{1} << 30;

enum class InputRead {
    Read,       ///< the whole file is in the text
    CannotOpen, ///< missing, no permission ...: the error says why
    Folder,     ///< a folder, not a file
    NotRegular, ///< a device, a pipe or a socket: never read, since it may not end
    Failed,     ///< reading failed part way: the error says why
    TooLarge,   ///< larger than the limit: refused unread, or where it grew past it
};

/// Opens the file at `utf8Path` (links followed) once, checks through the open
/// descriptor that it is a regular file, and reads it whole into `text`
/// through that descriptor. A name swapped for a link to a device or a pipe
/// between a check and the read cannot make it read something else: the
/// check is of the file opened. Opening does not wait for a writer of a pipe,
/// nor make a terminal the controlling one. A file of more than `limit` bytes
/// is refused before a byte of it is read, and one that grows past it while it
/// is read is refused there (TooLarge, `text` empty). `error` is set for
/// CannotOpen and Failed.
InputRead ReadInputFile(const std::string& utf8Path, std::string& text, std::error_code& error,
                        std::uint64_t limit = kDefaultInputLimit);

/// A size in bytes as a user writes it: a whole number with an optional
/// binary unit K, M, G or T (KiB ... TiB; "1G" is 1073741824, "1.5G" is
/// refused). False for anything else, and for sizes beyond 2^63 bytes.
bool ParseByteSize(const std::string& text, std::uint64_t& bytes);
/// Why a file of more than `limit` bytes is not read: "PATH: is larger than
/// 1 GiB, the most a chart file is read at (max-input raises it)".
std::string TooLargeText(const std::string& utf8Path, std::uint64_t limit);
/// A size in words as ParseByteSize reads it: "1 GiB" for 2^30, "1536 MiB",
/// "1000 bytes" where no unit divides it.
std::string ByteSizeText(std::uint64_t bytes);

} // namespace chartkit
