// Errors of the file layer that the system has no code for.
#pragma once

#include <system_error>

namespace it8::files {

enum class FileError {
    /// The target's name was given to another file (or taken away) after the
    /// target was opened, so the file opened is no longer the one named.
    NameMoved = 1,
    /// Another writer was rewriting the file in place and did not finish
    /// within the wait (see LockForRewrite).
    Locked = 2,
};

/// `error` as an error code with a message in words.
std::error_code MakeError(FileError error);

} // namespace it8::files
