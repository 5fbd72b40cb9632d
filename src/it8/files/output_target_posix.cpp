// Replacing a target's content on POSIX systems.
#if !defined(_WIN32)

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "it8/files/file_attributes.h"
#include "it8/files/file_errors.h"
#include "it8/files/in_place_rewrite.h"
#include "it8/files/output_target.h"
#include "it8/files/own_descriptor.h"
#include "it8/files/posix_file.h"
#include "it8/files/posix_io.h"
#include "it8/files/rewrite_lock.h"
#include "it8/files/sticky_folder.h"
#include "it8/files/temporary_file.h"
#include "it8/files/temporary_name.h"

namespace it8::files {
namespace {

namespace fs = std::filesystem;

// Follows the symbolic links that the last part of `path` names, as opening it
// would. `final` is the name that is no link (it need not exist); `own` the
// descriptor number where a link is an entry of the process's own descriptor
// folder (the chain is not followed past it), else -1. False for a loop or a
// chain too long to follow.
bool FollowLinks(const fs::path& path, fs::path& final, int& own) {
    constexpr int kMostLinks = 40; // as the kernel's own limit
    own = -1;
    fs::path current = path;
    for (int links = 0; links <= kMostLinks; ++links) {
        struct stat info {};
        if (lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            final = current;
            return true;
        }
        own = OwnDescriptorNumber(current);
        if (own >= 0) {
            final = current;
            return true;
        }
        std::error_code ec;
        const fs::path next = fs::read_symlink(current, ec);
        if (ec) {
            return false;
        }
        current = next.is_absolute() ? next : current.parent_path() / next;
    }
    return false;
}

bool SameInode(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether `name` leads to the file described by `info`.
bool Names(const fs::path& name, const struct stat& info) {
    struct stat named {};
    return stat(name.c_str(), &named) == 0 && SameInode(named, info);
}

// The file open as `fd` opened once more, for reading: through the process's
// descriptor folder where there is one, which reaches that very file whatever
// its name; otherwise by `name`, if that still leads to it. -1 when it cannot be.
int OpenForReading(int fd, const fs::path& name, const struct stat& info) {
#if defined(__linux__)
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    const int again = open(self.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (again >= 0 || errno != ENOENT) {
        return again;
    }
#endif
    const int byName = open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    struct stat opened {};
    if (byName >= 0 && fstat(byName, &opened) == 0 && SameInode(opened, info)) {
        return byName;
    }
    if (byName >= 0) {
        close(byName);
    }
    return -1;
}

enum class Renamed { Done, DoneUnsynced, Failed, NotPossible };

// Writes `content` to a new file beside `final` and renames it over `final`.
// `existing` describes the file replaced, open as `existingFd` (null and -1 for
// a new target): the new file has the group, extended attributes and mode of
// that file before its first byte is written, and until then is the caller's
// alone. Failed: the content could not be written (a full disk); NotPossible:
// no such file could be made, given the existing one's identity, or put in
// place; DoneUnsynced: in place, but the folder could not be synced.
Renamed ReplaceByRename(const fs::path& final, const struct stat* existing, int existingFd,
                        const Content& content, std::error_code& error) {
    TemporaryFile temporary;
    error = temporary.Create(FolderOf(final), kWriterPrefix, existing == nullptr);
    if (error) {
        return Renamed::NotPossible;
    }
    if (existing != nullptr) {
        struct stat created {};
        // The group first: a change of group clears set-ID bits and
        // capabilities; the mode last, as the attributes may hold an access
        // list that sets it too.
        const bool same =
            fstat(temporary.get(), &created) == 0 &&
            (created.st_gid == existing->st_gid ||
             fchown(temporary.get(), static_cast<uid_t>(-1), existing->st_gid) == 0) &&
            (CopyExtendedAttributes(existingFd, temporary.get()) || (errno = ENOTSUP, false)) &&
            fchmod(temporary.get(), existing->st_mode & 07777) == 0;
        if (!same) {
            error = SystemError();
            return Renamed::NotPossible;
        }
    }
    if (!WritePieces(temporary.get(), content, error)) {
        return Renamed::Failed;
    }
    error = temporary.Commit(final, existing != nullptr);
    if (!error) {
        return Renamed::Done;
    }
    return temporary.Committed() ? Renamed::DoneUnsynced : Renamed::NotPossible;
}

WriteResult RenamedResult(Renamed renamed, const std::error_code& error) {
    switch (renamed) {
    case Renamed::Done:
        return {};
    case Renamed::DoneUnsynced:
        return {Outcome::Uncertain, error};
    case Renamed::Failed:
    case Renamed::NotPossible:
        break;
    }
    return {Outcome::NotWritten, error};
}

} // namespace

struct OutputTarget::Opened {
    fs::path given;
    fs::path final; // the name the links lead to; empty when unknown
    Descriptor out; // the existing target opened for writing, -1 for a missing one
    Descriptor in;  // the same file opened for reading, -1 where it cannot be
    struct stat info {};
    TargetKind kind = TargetKind::Missing;
    bool ownDescriptor = false; // `out` is a copy of one of the process's descriptors
};

OutputTarget::OutputTarget() : opened_(std::make_unique<Opened>()) {}
OutputTarget::~OutputTarget() = default;

std::error_code OutputTarget::OpenNamed(const fs::path& path) {
    Opened& opened = *opened_;
    opened.given = path;
    // The name the links lead to, for a new file beside it.
    int own = -1;
    if (!FollowLinks(path, opened.final, own)) {
        opened.final.clear();
    }
    if (own >= 0) {
        // One of the process's own descriptors (its standard output, say):
        // written through a copy of it, so that what it was opened for holds
        // (appending to a log, its position in a file).
        opened.final.clear();
        opened.out.Reset(fcntl(own, F_DUPFD_CLOEXEC, 0));
        const int flags = opened.out.get() < 0 ? -1 : fcntl(opened.out.get(), F_GETFL);
        if (flags < 0 || fstat(opened.out.get(), &opened.info) != 0) {
            const std::error_code error = SystemError();
            opened.out.Close();
            return error;
        }
        if ((flags & O_ACCMODE) == O_RDONLY) {
            opened.out.Close();
            return SystemError(EBADF);
        }
        opened.ownDescriptor = true;
        opened.kind = TargetKind::Device;
        return {};
    }
    // Non-blocking, so that a pipe without a reader answers at once; not
    // truncated, so that a refusal changes nothing.
    opened.out.Reset(open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (opened.out.get() < 0 && errno != ENOENT) {
        return SystemError();
    }
    if (opened.out.get() >= 0 && fstat(opened.out.get(), &opened.info) != 0) {
        const std::error_code error = SystemError();
        opened.out.Close();
        return error;
    }
    // Where the name does not lead to the file just opened (a name changed
    // meanwhile), there is no name to put a new file under.
    if (opened.out.get() >= 0 && !opened.final.empty() && !Names(opened.final, opened.info)) {
        opened.final.clear();
    }
    if (opened.out.get() < 0) {
        return opened.final.empty() ? SystemError(ELOOP) : std::error_code();
    }
    // Opened without asking for creation, the system's protection of files
    // planted in shared folders is applied here.
    struct stat folder {};
    if (!opened.final.empty() && stat(FolderOf(opened.final).c_str(), &folder) == 0 &&
        CreatingWouldBeRefused(folder, opened.info, geteuid(), SystemStickyProtection())) {
        opened.out.Close();
        return SystemError(EACCES);
    }
    if (S_ISREG(opened.info.st_mode)) {
        opened.kind = TargetKind::Regular;
        opened.in.Reset(OpenForReading(opened.out.get(), path, opened.info));
    } else {
        opened.kind = TargetKind::Device;
    }
    return {};
}

TargetKind OutputTarget::Kind() const {
    return opened_->kind;
}

fs::path OutputTarget::Folder() const {
    if (Kind() == TargetKind::Device || opened_->final.empty()) {
        return {};
    }
    return FolderOf(opened_->final);
}

bool OutputTarget::StillNamed() const {
    const Opened& opened = *opened_;
    struct stat now {};
    if (opened.kind != TargetKind::Regular || opened.final.empty() || opened.out.get() < 0) {
        return true;
    }
    return fstat(opened.out.get(), &now) == 0 && Names(opened.final, now);
}

WriteResult OutputTarget::Replace(const Content& content) {
    Opened& opened = *opened_;
    std::error_code error;
    if (opened.out.get() < 0) {
        if (opened.final.empty()) {
            return {Outcome::NotWritten, std::make_error_code(std::errc::bad_file_descriptor)};
        }
        const Renamed renamed = ReplaceByRename(opened.final, nullptr, -1, content, error);
        return RenamedResult(renamed, error);
    }
    struct stat now {};
    if (fstat(opened.out.get(), &now) != 0) {
        return {Outcome::NotWritten, SystemError()};
    }
    if (!S_ISREG(now.st_mode) || opened.ownDescriptor) {
        // Written as it is. Only a descriptor opened here is made to block; a
        // copy of the process's own shares its settings with others.
        if (!opened.ownDescriptor) {
            const int flags = fcntl(opened.out.get(), F_GETFL);
            if (flags < 0 || fcntl(opened.out.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
                return {Outcome::NotWritten, SystemError()};
            }
        }
        const bool written = WritePieces(opened.out.get(), content, error);
        if (!opened.out.Close() && written) {
            error = SystemError();
        }
        return error ? WriteResult{Outcome::Interrupted, error} : WriteResult{};
    }
    // The file opened is written only while its name still leads to it; one
    // whose name was given to another file meanwhile would take the content
    // where nobody looks for it.
    if (!opened.final.empty() && !Names(opened.final, now)) {
        return {Outcome::NotWritten, MakeError(FileError::NameMoved)};
    }
    // Renaming a new file over the target keeps it whole until the new content
    // is complete, but makes a new file: only for a target whose identity that
    // keeps (one link, the caller's own; its attributes are carried over).
    if (!opened.final.empty() && now.st_nlink == 1 && now.st_uid == geteuid()) {
        const Renamed renamed =
            ReplaceByRename(opened.final, &now, opened.out.get(), content, error);
        if (renamed != Renamed::NotPossible) {
            opened.out.Close();
            return RenamedResult(renamed, error);
        }
    }
    // In place, one writer at a time: the lock is held from before the old
    // content is measured and kept until the file is closed after the commit.
    if (const std::error_code locked = LockForRewrite(opened.out.get())) {
        return {Outcome::NotWritten, locked};
    }
    if (fstat(opened.out.get(), &now) != 0) {
        return {Outcome::NotWritten, SystemError()};
    }
    // The old content is kept for putting back where the file can be read as well.
    const int in = opened.in.get();
    PosixFile file(opened.out.get(), in);
    WriteResult result =
        RewriteInPlace(file, static_cast<std::uint64_t>(now.st_size), in >= 0, content);
    opened.in.Close();
    if (!opened.out.Close() && result.outcome == Outcome::Written) {
        result = {Outcome::Uncertain, SystemError()};
    }
    return result;
}

fs::path MakeTemporaryFile(const fs::path& folder, const std::string& prefix,
                           std::error_code& error) {
    if (folder.empty()) {
        error = SystemError(ENOENT);
        return {};
    }
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
        const fs::path made = folder / TemporaryName(prefix);
        const Descriptor file(open(
            made.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0600));
        if (file.get() >= 0) {
            error.clear();
            return made;
        }
        if (errno != EEXIST) {
            break;
        }
    }
    error = SystemError();
    return {};
}

} // namespace it8::files

#endif
