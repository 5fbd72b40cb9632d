// The system's protection of files in shared folders where anyone may create
// files (such as /tmp): opening another user's file there for writing as a new
// file may be refused, so that nobody is made to write into a file planted
// for them. Targets are opened without asking for creation, so the rule is
// applied here.
#pragma once
#if !defined(_WIN32)

#include <sys/stat.h>
#include <sys/types.h>

namespace it8::files {

/// How strictly the system protects regular files and pipes in such folders:
/// 0 not at all, 1 in folders anyone may write, 2 in group-writable ones too.
struct StickyProtection {
    int regular = 0;
    int fifos = 0;
};

/// The system's setting (Linux: fs.protected_regular and fs.protected_fifos);
/// 0 where it has none or it cannot be read.
StickyProtection SystemStickyProtection();

/// Whether the system would refuse `user` opening the existing `file` in
/// `folder` for writing as a file it may create: the folder is sticky and
/// writable by others (or by its group, at level 2), and the file, a regular
/// file or pipe, belongs neither to `user` nor to the folder's owner.
bool CreatingWouldBeRefused(const struct stat& folder, const struct stat& file, uid_t user,
                            StickyProtection protection);

} // namespace it8::files

#endif
