// Removing stale temporary files on POSIX systems: a living writer holds an
// exclusive lock on its temporary file, so one that can be locked is stale.
#if !defined(_WIN32)

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

#include "it8/files/posix_io.h"
#include "it8/files/stale_temporaries.h"

namespace it8::files {

void RemoveStaleTemporaries(const std::filesystem::path& folder, const std::string& prefix) {
    const int dirFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOCTTY);
    if (dirFd < 0) {
        return;
    }
    // The stream owns the descriptor from here on.
    const std::unique_ptr<DIR, int (*)(DIR*)> entries(fdopendir(dirFd), closedir);
    if (!entries) {
        close(dirFd);
        return;
    }
    while (const dirent* entry = readdir(entries.get())) {
        const std::string name = entry->d_name;
        if (!IsTemporaryName(name, prefix)) {
            continue;
        }
        const Descriptor file(
            openat(dirFd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
        struct stat held {};
        struct stat named {};
        // Only the caller's own regular files, and only one no writer has
        // locked; the name must still be that file when it goes.
        if (file.get() >= 0 && fstat(file.get(), &held) == 0 && S_ISREG(held.st_mode) &&
            held.st_uid == geteuid() && flock(file.get(), LOCK_EX | LOCK_NB) == 0 &&
            fstatat(dirFd, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            named.st_dev == held.st_dev && named.st_ino == held.st_ino) {
            unlinkat(dirFd, name.c_str(), 0);
        }
    }
}

} // namespace it8::files

#endif
