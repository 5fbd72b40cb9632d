#if !defined(_WIN32)

#include "it8/files/own_descriptor.h"

#include <climits>
#include <string>

namespace it8::files {

namespace fs = std::filesystem;

int OwnDescriptorNumber(const fs::path& link) {
    const std::string name = link.filename().string();
    if (name.empty() || name.size() > 9 ||
        name.find_first_not_of("0123456789") != std::string::npos) {
        return -1;
    }
    std::error_code ec;
    const fs::path folder = fs::canonical(link.has_parent_path() ? link.parent_path() : ".", ec);
    if (ec) {
        return -1;
    }
    // The folders that list this process's descriptors, as their links resolve
    // here (/proc/self/fd is /proc/PID/fd; /dev/fd leads there on Linux).
    for (const char* own : {"/proc/self/fd", "/proc/thread-self/fd", "/dev/fd"}) {
        const fs::path resolved = fs::canonical(own, ec);
        if (!ec && resolved == folder) {
            return std::stoi(name);
        }
    }
    return -1;
}

} // namespace it8::files

#endif
