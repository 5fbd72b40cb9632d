/*
 * Gives FileError values a category of their own, so that MakeError turns each into a
 * std::error_code whose message() tells the reader in words what went wrong.
 */
#include "it8/files/file_errors.h"

#include <string>

namespace it8::files {
namespace {

class FileErrorCategory final : public std::error_category {
public:
    const char* name() const noexcept override { return "it8 files"; }
    std::string message(int code) const override {
        switch (static_cast<FileError>(code)) {
        case FileError::NameMoved:
            return "its name was given to another file while it was being written";
        case FileError::Locked:
            return "another program was writing it and did not finish in time";
        }
        // Reached for any code outside the enum, such as one built from a raw int rather than
        // through MakeError.
        return "unknown file error";
    }
};

} // namespace

std::error_code MakeError(FileError error) {
    static const FileErrorCategory category; // immutable, shared by every code
    return {static_cast<int>(error), category};
}

} // namespace it8::files
