#if !defined(_WIN32)

#include "it8/files/temporary_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <locale>

#include "it8/files/stale_temporaries.h"
#include "it8/files/temporary_name.h"

namespace it8::files {
namespace {

namespace fs = std::filesystem;

bool SameFile(int fd, const fs::path& name) {
    struct stat held {};
    struct stat named {};
    return fstat(fd, &held) == 0 && lstat(name.c_str(), &named) == 0 &&
           held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

// Locks the file for as long as the descriptor lives. False only when another
// process holds it (a writer cleaning up); a file system without locks is
// written unlocked.
bool Lock(int fd) {
    return flock(fd, LOCK_EX | LOCK_NB) == 0 || (errno != EWOULDBLOCK && errno != EAGAIN);
}

// The mode the system gives a new file asked for with 0666: the process's
// creation mask applied (Linux shows it in /proc; elsewhere the usual 022).
mode_t NewFileMode() {
    mode_t mask = 022;
    std::ifstream status("/proc/self/status");
    status.imbue(std::locale::classic());
    std::string key;
    while (status >> key) {
        if (key == "Umask:") {
            unsigned value = 0;
            if (status >> std::oct >> value) {
                mask = static_cast<mode_t>(value & 0777);
            }
            break;
        }
    }
    return 0666 & ~mask;
}

#if defined(__linux__)
// The name by which the process reaches one of its descriptors.
std::string DescriptorName(int fd) {
    return "/proc/self/fd/" + std::to_string(fd);
}

// Gives the unnamed file open as `fd` the name `name`; false with errno set.
bool LinkUnnamed(int fd, const fs::path& name) {
    return linkat(AT_FDCWD, DescriptorName(fd).c_str(), AT_FDCWD, name.c_str(),
                  AT_SYMLINK_FOLLOW) == 0;
}
#endif

} // namespace

TemporaryFile::~TemporaryFile() {
    if (!committed_ && !name_.empty() && file_.get() >= 0 && SameFile(file_.get(), name_)) {
        unlink(name_.c_str());
    }
}

std::error_code TemporaryFile::Create(const fs::path& folder, const std::string& prefix,
                                      bool newTarget) {
    folder_ = folder;
    prefix_ = prefix;
    newTarget_ = newTarget;
    RemoveStaleTemporaries(folder_, prefix_);
#if defined(__linux__) && defined(O_TMPFILE)
    // Unnamed, where the file system has such files and /proc lets it be linked in.
    if (access("/proc/self/fd", X_OK) == 0) {
        file_.Reset(open(folder_.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, newTarget ? 0666 : 0600));
        if (file_.get() >= 0 && Lock(file_.get())) {
            return {};
        }
        if (file_.get() < 0 && (errno == EACCES || errno == EROFS || errno == ENOSPC ||
                                errno == EDQUOT || errno == ENOENT || errno == ENOTDIR)) {
            return SystemError();
        }
        file_.Close();
    }
#endif
    return CreateNamed();
}

std::error_code TemporaryFile::CreateNamed() {
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
        name_ = folder_ / TemporaryName(prefix_);
        file_.Reset(open(name_.c_str(),
                         O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0600));
        if (file_.get() < 0) {
            const int error = errno;
            name_.clear();
            if (error == EEXIST) {
                continue;
            }
            return SystemError(error);
        }
        // Locked, and still under its name: a writer cleaning up may have taken
        // it in the moment between its creation and the lock.
        if (Lock(file_.get()) && SameFile(file_.get(), name_)) {
            named_ = true;
            return {};
        }
        file_.Close();
        name_.clear();
    }
    return SystemError(EEXIST);
}

// Gives the unnamed file a temporary name in its folder.
std::error_code TemporaryFile::LinkAsTemporaryName() {
#if defined(__linux__)
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
        const fs::path name = folder_ / TemporaryName(prefix_);
        if (LinkUnnamed(file_.get(), name)) {
            name_ = name;
            return {};
        }
        if (errno != EEXIST) {
            return SystemError();
        }
    }
    return SystemError(EEXIST);
#else
    return SystemError(ENOTSUP);
#endif
}

std::error_code TemporaryFile::Commit(const fs::path& target, bool replace) {
    if ((named_ && newTarget_ && fchmod(get(), NewFileMode()) != 0) || fsync(get()) != 0) {
        return SystemError();
    }
#if defined(__linux__)
    // A new target: linked in whole, in one step.
    if (name_.empty() && !replace) {
        if (LinkUnnamed(get(), target)) {
            committed_ = true;
            return SyncFolder(FolderOf(target));
        }
        if (errno != EEXIST) {
            return SystemError();
        }
        // A file appeared there meanwhile: replaced, as an existing target is.
    }
#else
    (void)replace;
#endif
    if (name_.empty()) {
        if (const std::error_code error = LinkAsTemporaryName()) {
            return error;
        }
    }
    if (rename(name_.c_str(), target.c_str()) != 0) {
        return SystemError();
    }
    committed_ = true;
    return SyncFolder(FolderOf(target));
}

} // namespace it8::files

#endif
