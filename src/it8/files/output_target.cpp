/*
 * Refuses an empty path with no_such_file_or_directory before the platform's OpenNamed is called.
 */
#include "it8/files/output_target.h"

namespace it8::files {

std::error_code OutputTarget::Open(const std::filesystem::path& path) {
    if (path.empty()) {
        return std::make_error_code(std::errc::no_such_file_or_directory);
    }
    return OpenNamed(path);
}

} // namespace it8::files
