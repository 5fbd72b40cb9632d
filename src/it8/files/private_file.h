// A file for this process alone, held by a descriptor (a handle on Windows)
// from its creation to its end: the way to hand bytes to the library's reader
// and writers, and to take their output back, with no name another process
// could open, swap or leave behind.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "it8/files/content.h"

namespace it8::files {

class PrivateFile {
public:
    PrivateFile();
    /// Closes the file; it is gone with it.
    ~PrivateFile();
    PrivateFile(const PrivateFile&) = delete;
    PrivateFile& operator=(const PrivateFile&) = delete;

    /// Makes the file, empty. Linux: an anonymous file in memory (or, where the
    /// system has none, an unnamed file in the temporary folder), which no other
    /// user can open and which goes with the process, killed or not. Windows: a
    /// file in the user's temporary folder whose access list admits the user
    /// alone, opened to be deleted by the system when its last handle closes.
    /// Other POSIX systems: a file of mode 0600 in the temporary folder, removed
    /// when the object goes. Answers why none can be made. Call once.
    std::error_code Create();

    /// The path by which the library's reader and writers open this very file:
    /// on Linux /proc/self/fd/N, which leads to the descriptor whatever happens
    /// to any name; elsewhere its name. Empty before Create().
    const std::filesystem::path& Path() const;

    /// Empties the file. A writer of the library handed Path() afterwards
    /// leaves exactly its text in it (on Linux it writes through the
    /// descriptor, at its position, which this sets to the start).
    std::error_code Clear();
    /// Makes `content` the file's whole content, written through the descriptor.
    std::error_code Write(const Content& content);
    /// The file's whole content, read through the descriptor.
    std::error_code Read(std::string& bytes) const;
    /// The file's content as a Content that reads it through the descriptor
    /// piece by piece, for OutputTarget::Replace; the file must not change
    /// while it is handed on, and must outlive it.
    std::error_code AsContent(Content& content) const;
    /// Forbids any further change to the file's bytes, also through this
    /// object and any descriptor of this process (Linux: the anonymous file is
    /// sealed). Where the system cannot seal a file, nothing changes: the file
    /// is still reachable by this process alone.
    std::error_code Seal();

private:
    /// The platform's code for the failure just reported (errno, GetLastError).
    static std::error_code LastSystemError();

    struct Held; // the file as the platform holds it
    std::unique_ptr<Held> held_;
};

/// `file` made (see Create) with `bytes` as its content and sealed: a private
/// copy of bytes already read, to hand to the library's reader through
/// file.Path(), so that it reads exactly these bytes and no later version of
/// the file they came from.
std::error_code MakePrivateCopy(const std::string& bytes, PrivateFile& file);

} // namespace it8::files
