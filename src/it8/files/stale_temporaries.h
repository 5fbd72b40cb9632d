// Temporary files that a killed writer left beside its target. A writer holds
// its temporary file locked (POSIX) or open without sharing (Windows) for as
// long as it lives, so a file of such a name that can be locked or deleted is
// one nobody writes any more.
#pragma once

#include <filesystem>
#include <string>

namespace it8::files {

/// Whether `name` is one TemporaryName(prefix) makes: the prefix, digits, ".tmp".
bool IsTemporaryName(const std::string& name, const std::string& prefix);

/// Removes from `folder` the caller's own files named by TemporaryName(prefix)
/// that no living writer holds. Best effort: what cannot be removed stays.
void RemoveStaleTemporaries(const std::filesystem::path& folder, const std::string& prefix);

} // namespace it8::files
