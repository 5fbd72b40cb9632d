// The new file that replaces a target, made beside it and given a name only
// once it is complete (POSIX).
#pragma once
#if !defined(_WIN32)

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "it8/files/posix_io.h"

namespace it8::files {

/// A new file in a folder, handled through its descriptor from creation to
/// commit and never opened again by name.
///
/// Where the system allows (Linux, a file system with unnamed files), the file
/// has no name until Commit(), so a killed writer leaves nothing and nobody can
/// open it meanwhile. Elsewhere it is made under a name TemporaryName(prefix)
/// gives, for the caller alone (mode 0600, exclusive, never through a symbolic
/// link) and locked for as long as the writer lives, so that the next writer
/// in the folder removes it if the writer was killed (RemoveStaleTemporaries,
/// which Create() runs first).
///
/// A file that replaces an existing one is made with mode 0600 and gets the
/// replaced file's group, attributes and mode from the caller before any byte
/// is written. A file for a new target is made as the system makes new files
/// (its creation mask and the folder's default access list apply) where it is
/// unnamed, since nobody can open it then; a named one is made 0600 and given
/// that mode when it is committed.
class TemporaryFile {
public:
    TemporaryFile() = default;
    /// Removes the file if it was never committed.
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    /// Makes the file in `folder`, empty: for a new target (`newTarget`) or to
    /// replace an existing file. Call once.
    std::error_code Create(const std::filesystem::path& folder, const std::string& prefix,
                           bool newTarget);
    /// The descriptor, open for reading and writing.
    int get() const { return file_.get(); }
    /// Syncs the file, then puts it in place as `target` (a name in the same
    /// folder), replacing what `target` names, and syncs the folder. Where
    /// `target` is not to replace anything (`replace` false) the file is linked
    /// in directly where the system allows, so that it appears whole in one
    /// step. Answers why it could not be put in place or, once it is, why the
    /// folder could not be synced (Committed() tells which). Call once.
    std::error_code Commit(const std::filesystem::path& target, bool replace);
    /// Whether Commit() put the file in place.
    bool Committed() const { return committed_; }

private:
    std::error_code CreateNamed();
    std::error_code LinkAsTemporaryName();

    std::filesystem::path folder_;
    std::string prefix_;
    Descriptor file_;
    std::filesystem::path name_; // empty while the file has no name
    bool newTarget_ = false;
    bool named_ = false; // made under a name (not linked in from an unnamed file)
    bool committed_ = false;
};

} // namespace it8::files

#endif
