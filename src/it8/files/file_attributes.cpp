#if !defined(_WIN32)

#include "it8/files/file_attributes.h"

#if defined(__linux__)
#include <sys/xattr.h>

#include <cerrno>
#include <string>
#include <vector>
#endif

namespace it8::files {
#if defined(__linux__)
namespace {

// The names of the file's attributes, NUL-separated; false when they cannot be
// listed (a file system without attributes lists none).
bool ListNames(int fd, std::string& names) {
    for (;;) {
        const ssize_t size = flistxattr(fd, nullptr, 0);
        if (size < 0) {
            names.clear();
            return errno == ENOTSUP;
        }
        names.resize(static_cast<std::size_t>(size));
        const ssize_t got = size == 0 ? 0 : flistxattr(fd, names.data(), names.size());
        if (got >= 0) {
            names.resize(static_cast<std::size_t>(got));
            return true;
        }
        if (errno != ERANGE) { // ERANGE: the list grew meanwhile
            return false;
        }
    }
}

// The value of the attribute `name`; false when it is missing or unreadable.
bool Value(int fd, const char* name, std::string& value) {
    for (;;) {
        const ssize_t size = fgetxattr(fd, name, nullptr, 0);
        if (size < 0) {
            return false;
        }
        value.resize(static_cast<std::size_t>(size));
        const ssize_t got = size == 0 ? 0 : fgetxattr(fd, name, value.data(), value.size());
        if (got >= 0) {
            value.resize(static_cast<std::size_t>(got));
            return true;
        }
        if (errno != ERANGE) {
            return false;
        }
    }
}

std::vector<std::string> Split(const std::string& names) {
    std::vector<std::string> list;
    for (std::size_t at = 0; at < names.size();) {
        const std::size_t end = names.find('\0', at);
        const std::size_t stop = end == std::string::npos ? names.size() : end;
        if (stop > at) {
            list.push_back(names.substr(at, stop - at));
        }
        at = stop + 1;
    }
    return list;
}

} // namespace

bool CopyExtendedAttributes(int from, int to) {
    std::string fromNames;
    std::string toNames;
    if (!ListNames(from, fromNames) || !ListNames(to, toNames)) {
        return false;
    }
    const std::vector<std::string> wanted = Split(fromNames);
    for (const std::string& name : Split(toNames)) {
        bool keep = false;
        for (const std::string& w : wanted) {
            keep = keep || w == name;
        }
        if (!keep && fremovexattr(to, name.c_str()) != 0 && errno != ENODATA) {
            return false;
        }
    }
    std::string value;
    std::string present;
    for (const std::string& name : wanted) {
        if (!Value(from, name.c_str(), value)) {
            return false;
        }
        // A label the new file already has (the folder's default security
        // label, say) needs no right to relabel.
        if (Value(to, name.c_str(), present) && present == value) {
            continue;
        }
        if (fsetxattr(to, name.c_str(), value.data(), value.size(), 0) != 0) {
            return false;
        }
    }
    return true;
}

#else

bool CopyExtendedAttributes(int, int) {
    return true;
}

#endif
} // namespace it8::files

#endif
