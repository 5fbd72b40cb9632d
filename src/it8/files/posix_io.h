// Descriptors and whole transfers on POSIX systems, shared by the target,
// temporary and private files.
#pragma once
#if !defined(_WIN32)

#include <sys/types.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <system_error>

#include "it8/files/content.h"

namespace it8::files {

/// `error` (errno by default) as a portable error code.
std::error_code SystemError(int error = errno);

/// Owns one descriptor and closes it when it goes.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() { Close(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    /// Takes over `fd`, closing the descriptor held before.
    void Reset(int fd) {
        Close();
        fd_ = fd;
    }
    /// Closes the descriptor; false when closing reported an error (a late
    /// write error).
    bool Close();

private:
    int fd_;
};

/// Writes all `size` bytes at the descriptor's position (at its end when it
/// appends), retrying after interruptions and short writes and waiting where a
/// descriptor that does not block is full. False with errno set on failure.
bool WriteAll(int fd, const char* data, std::size_t size);
/// Writes all `size` bytes at `offset`. False with errno set on failure.
bool WriteAllAt(int fd, std::uint64_t offset, const char* data, std::size_t size);
/// Reads exactly `size` bytes from `offset`; a file that ends sooner is an error
/// (EIO). False with errno set on failure.
bool ReadAllAt(int fd, std::uint64_t offset, char* data, std::size_t size);

/// Hands every piece of `content` to `fd` at its position; on failure `error`
/// says why.
bool WritePieces(int fd, const Content& content, std::error_code& error);

/// The content of the regular file open as `fd` (`size` bytes from its start),
/// read through the descriptor piece by piece; `fd` must outlive it.
Content DescriptorContent(int fd, std::uint64_t size);

/// Makes a folder's entries durable (after a file was linked or renamed into
/// it). File systems that cannot sync a folder are taken as done.
std::error_code SyncFolder(const std::filesystem::path& folder);

/// The folder a file's name is in ("." for a bare name).
std::filesystem::path FolderOf(const std::filesystem::path& file);

} // namespace it8::files

#endif
