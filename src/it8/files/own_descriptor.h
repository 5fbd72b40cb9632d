// Names that lead to one of the process's own open descriptors, such as
// /dev/stdout, /dev/fd/3 or /proc/self/fd/3.
#pragma once
#if !defined(_WIN32)

#include <filesystem>

namespace it8::files {

/// The descriptor number the symbolic link `link` stands for when it is an
/// entry of this process's descriptor folder (/proc/self/fd, /dev/fd); -1 for
/// any other name. Such an entry is not an ordinary link: opening it opens the
/// file behind the descriptor, whatever its name, and the descriptor itself
/// carries how it writes (appending, its position).
int OwnDescriptorNumber(const std::filesystem::path& link);

} // namespace it8::files

#endif
