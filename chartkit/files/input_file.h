// Reading an input file whole through one descriptor: the file is opened
// first and only then checked, so that what is checked is what is read.
#pragma once

#include <string>
#include <system_error>

namespace chartkit {

enum class InputRead {
    Read,       ///< the whole file is in the text
    CannotOpen, ///< missing, no permission ...: the error says why
    Folder,     ///< a folder, not a file
    NotRegular, ///< a device, a pipe or a socket: never read, since it may not end
    Failed,     ///< reading failed part way: the error says why
};

/// Opens the file at `utf8Path` (links followed) once, checks through the open
/// descriptor that it is a regular file, and reads it whole into `text`
/// through that descriptor. A name swapped for a link to a device or a pipe
/// between a check and the read cannot make it read something else: the
/// check is of the file opened. Opening does not wait for a writer of a pipe,
/// nor make a terminal the controlling one. `error` is set for CannotOpen and
/// Failed.
InputRead ReadInputFile(const std::string& utf8Path, std::string& text, std::error_code& error);

} // namespace chartkit
