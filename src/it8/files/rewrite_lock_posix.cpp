// The rewrite lock on POSIX systems.
#if !defined(_WIN32)

#include <sys/file.h>

#include <algorithm>
#include <cerrno>
#include <thread>

#include "it8/files/file_errors.h"
#include "it8/files/posix_io.h"
#include "it8/files/rewrite_lock.h"

namespace it8::files {

std::error_code LockForRewrite(int fd, std::chrono::milliseconds wait) {
    // Asked without blocking, with pauses that grow from 1 ms to 50 ms, so
    // that a writer that never lets go cannot make this one wait for ever.
    const auto deadline = std::chrono::steady_clock::now() + wait;
    std::chrono::milliseconds pause{1};
    for (;;) {
        if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
            return {};
        }
        if (errno == EINTR) {
            continue;
        }
        if (errno == ENOTSUP || errno == EOPNOTSUPP || errno == ENOLCK) {
            return {};
        }
        if (errno != EWOULDBLOCK) {
            return SystemError();
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return MakeError(FileError::Locked);
        }
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::milliseconds{50});
    }
}

} // namespace it8::files

#endif
