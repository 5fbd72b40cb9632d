// Replacing what a file, a device or a pipe holds while keeping what makes the
// file the same to its users: its owner, permissions, access lists, extended
// attributes and hard links, and the file a symbolic link names.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "it8/files/content.h"
#include "it8/files/write_result.h"

namespace it8::files {

enum class TargetKind {
    Missing, ///< no file there yet: one is made
    Regular, ///< an existing regular file
    Device,  ///< a device or a pipe: written as it is
};

/// A target held open from the moment it is checked until its content is
/// replaced, so that both concern the same file.
class OutputTarget {
public:
    OutputTarget();
    ~OutputTarget();
    OutputTarget(const OutputTarget&) = delete;
    OutputTarget& operator=(const OutputTarget&) = delete;

    /// Opens `path` for writing without truncating it: that, not the permission
    /// bits, decides whether the caller may write it. A symbolic link is followed
    /// to the file it names. A name that leads to one of the process's own
    /// descriptors (/dev/stdout, /dev/fd/N, /proc/self/fd/N; POSIX) is that
    /// descriptor, written through as it is (appending where it appends); one
    /// open only for reading answers "bad file descriptor". Answers why the
    /// target cannot be written (no permission, a folder, a loop of links, a
    /// pipe without a reader, a read-only file system, another user's file in a
    /// shared sticky folder where the system protects such files); a missing
    /// target is no error, it will be made. Call once.
    std::error_code Open(const std::filesystem::path& path);
    /// What was found when opening.
    TargetKind Kind() const;
    /// The folder where a file made beside the target goes (links followed);
    /// empty for a device or pipe, or where the name does not lead to the file
    /// opened (a link of the system's own kind).
    std::filesystem::path Folder() const;
    /// Whether the target's name still leads to the regular file opened; true
    /// for the other kinds. Not checked on Windows: always true there.
    bool StillNamed() const;
    /// Replaces the target's content by `content` and closes it. Call once,
    /// after a successful Open.
    ///
    /// A new target is written to a new file beside it, synced and then linked
    /// or renamed into place, so it appears only when complete; the folder is
    /// synced after. On POSIX an existing regular file is replaced the same way
    /// where that keeps its identity: it has one link and belongs to the
    /// caller; the new file gets its group, extended attributes (access lists
    /// and security labels among them) and mode before any byte is written,
    /// and where any of these cannot be carried over the file is rewritten in
    /// place instead. The new file is unnamed until it is put in place where
    /// the system allows, otherwise private and named so that the next write in
    /// that folder removes it if the writer was killed (see TemporaryFile).
    /// Every other existing file (on Windows every one) is rewritten in place
    /// (see RewriteInPlace: a kill leaves the old content, the new one or a
    /// file that does not read). An existing file whose name was given to
    /// another file since Open() is not written (NotWritten). A device, pipe or
    /// descriptor of the process is written as it is. Uncertain where the new
    /// content is in place but could not be synced.
    WriteResult Replace(const Content& content);

private:
    /// Open for a path that is not empty, as the platform opens it.
    std::error_code OpenNamed(const std::filesystem::path& path);

    struct Opened; // the target as the platform holds it open
    std::unique_ptr<Opened> opened_;
};

/// An empty new file in `folder`, for the caller alone, with a short name of
/// its own that starts with `prefix`. Its path, or an empty one with `error`
/// set when none can be made.
std::filesystem::path MakeTemporaryFile(const std::filesystem::path& folder,
                                        const std::string& prefix, std::error_code& error);

} // namespace it8::files
