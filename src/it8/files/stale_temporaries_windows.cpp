// Removing stale temporary files on Windows: a living writer holds its
// temporary file open without sharing deletion, so one that can be deleted is
// stale.
#if defined(_WIN32)

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include "it8/files/stale_temporaries.h"

namespace it8::files {

void RemoveStaleTemporaries(const std::filesystem::path& folder, const std::string& prefix) {
    const std::wstring pattern = (folder / (prefix + "*.tmp")).wstring();
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileW(pattern.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return;
    }
    do {
        const std::filesystem::path name(found.cFileName);
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
            IsTemporaryName(name.u8string(), prefix)) {
            DeleteFileW((folder / name).c_str());
        }
    } while (FindNextFileW(search, &found));
    FindClose(search);
}

} // namespace it8::files

#endif
