// Writers that rewrite one file in place take turns: each holds an advisory
// lock on the file from before it reads the old content until the new content
// is committed, so that two of them never leave the head of one content and the
// tail of the other.
#pragma once

#include <chrono>
#include <system_error>

namespace it8::files {

/// How long a writer waits for another writer of the same file to finish
/// before it gives up and writes nothing.
constexpr std::chrono::seconds kRewriteLockWait{60};

/// Takes the exclusive advisory lock of the regular file open as `fd` (POSIX:
/// flock, which holds for the open file and is let go when it is closed or
/// its process ends, however that ends). Waits while another writer holds it,
/// at most `wait`; then answers FileError::Locked. Other errors are the
/// system's. A file system without such locks (answering "not supported")
/// counts as locked: there is nobody to take turns with through it.
std::error_code LockForRewrite(int fd, std::chrono::milliseconds wait = kRewriteLockWait);

} // namespace it8::files
