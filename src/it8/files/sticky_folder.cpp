/*
 * Reads how strictly the system guards files in sticky folders and predicts whether opening
 * another user's existing file there for creation would be refused.
 */
#if !defined(_WIN32)

#include "it8/files/sticky_folder.h"

#include <fstream>
#include <locale>

namespace it8::files {
namespace {

int Level(const char* setting) {
    std::ifstream in(setting);
    in.imbue(std::locale::classic());
    int level = 0;
    // An unreadable or non-numeric setting counts as 0, no protection.
    return in >> level ? level : 0;
}

} // namespace

StickyProtection SystemStickyProtection() {
#if defined(__linux__)
    return {Level("/proc/sys/fs/protected_regular"), Level("/proc/sys/fs/protected_fifos")};
#else
    return {};
#endif
}

bool CreatingWouldBeRefused(const struct stat& folder, const struct stat& file, uid_t user,
                            StickyProtection protection) {
    const bool regular = S_ISREG(file.st_mode);
    const bool fifo = S_ISFIFO(file.st_mode);
    const int level = regular ? protection.regular : fifo ? protection.fifos : 0;
    if ((folder.st_mode & S_ISVTX) == 0 || level == 0 || file.st_uid == folder.st_uid ||
        file.st_uid == user) {
        return false;
    }
    // Example: a folder with mode 1777 refuses at level 1 or 2; with mode 1775 only level 2
    // refuses, through the group-write bit.
    return (folder.st_mode & S_IWOTH) != 0 || (level >= 2 && (folder.st_mode & S_IWGRP) != 0);
}

} // namespace it8::files

#endif
