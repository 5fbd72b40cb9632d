#if !defined(_WIN32)

#include "it8/files/posix_io.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

namespace it8::files {
namespace {

// Runs `call` (a read or write of the rest) until `size` bytes moved: retries
// after interruptions and short transfers, and waits for a descriptor that
// does not block to take more. A transfer of nothing is an error (EIO).
template <typename Call> bool Transfer(int fd, std::size_t size, Call call) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t step = call(done, size - done);
        if (step < 0 && errno == EINTR) {
            continue;
        }
        if (step < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // A pipe or terminal shared with others may be set not to block.
            pollfd ready{fd, POLLOUT, 0};
            if (poll(&ready, 1, -1) < 0 && errno != EINTR) {
                return false;
            }
            continue;
        }
        if (step <= 0) {
            if (step == 0) {
                errno = EIO;
            }
            return false;
        }
        done += static_cast<std::size_t>(step);
    }
    return true;
}

} // namespace

std::error_code SystemError(int error) {
    return {error, std::generic_category()};
}

bool Descriptor::Close() {
    const int fd = fd_;
    fd_ = -1;
    return fd < 0 || close(fd) == 0;
}

bool WriteAll(int fd, const char* data, std::size_t size) {
    return Transfer(
        fd, size, [&](std::size_t done, std::size_t rest) { return write(fd, data + done, rest); });
}

bool WriteAllAt(int fd, std::uint64_t offset, const char* data, std::size_t size) {
    return Transfer(fd, size, [&](std::size_t done, std::size_t rest) {
        return pwrite(fd, data + done, rest, static_cast<off_t>(offset + done));
    });
}

bool ReadAllAt(int fd, std::uint64_t offset, char* data, std::size_t size) {
    return Transfer(fd, size, [&](std::size_t done, std::size_t rest) {
        return pread(fd, data + done, rest, static_cast<off_t>(offset + done));
    });
}

bool WritePieces(int fd, const Content& content, std::error_code& error) {
    const bool written = content.pieces([&](const char* data, std::size_t size) {
        return WriteAll(fd, data, size) || (error = SystemError(), false);
    });
    if (!written && !error) {
        error = std::make_error_code(std::errc::io_error);
    }
    return written;
}

Content DescriptorContent(int fd, std::uint64_t size) {
    return {size, [fd, size](const PieceSink& sink) {
                constexpr std::uint64_t kPiece = std::uint64_t{1} << 20;
                std::vector<char> buffer(static_cast<std::size_t>(std::min(size, kPiece)));
                for (std::uint64_t offset = 0; offset < size;) {
                    const auto piece = static_cast<std::size_t>(std::min(size - offset, kPiece));
                    if (!ReadAllAt(fd, offset, buffer.data(), piece) ||
                        !sink(buffer.data(), piece)) {
                        return false;
                    }
                    offset += piece;
                }
                return true;
            }};
}

std::error_code SyncFolder(const std::filesystem::path& folder) {
    const Descriptor dir(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOCTTY));
    if (dir.get() < 0) {
        // A folder the caller may write and search but not read cannot be
        // opened to sync it; the file is in place all the same, so the sync
        // is left to the system rather than the write reported as failed.
        if (errno == EACCES || errno == EPERM) {
            return {};
        }
        return SystemError();
    }
    if (fsync(dir.get()) != 0 && errno != EINVAL && errno != EROFS && errno != ENOTSUP) {
        return SystemError();
    }
    return {};
}

std::filesystem::path FolderOf(const std::filesystem::path& file) {
    return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

} // namespace it8::files

#endif
