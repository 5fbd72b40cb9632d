#if !defined(_WIN32)

#include "it8/files/posix_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

#include "it8/files/posix_io.h"

namespace it8::files {

bool PosixFile::Check(bool ok) {
    if (!ok) {
        error_ = SystemError();
    }
    return ok;
}

bool PosixFile::ReadAt(std::uint64_t offset, char* data, std::size_t size) {
    if (read_ < 0) {
        error_ = SystemError(EBADF);
        return false;
    }
    return Check(ReadAllAt(read_, offset, data, size));
}

bool PosixFile::WriteAt(std::uint64_t offset, const char* data, std::size_t size) {
    return Check(WriteAllAt(write_, offset, data, size));
}

bool PosixFile::Reserve(std::uint64_t size) {
#if defined(__linux__)
    // The system call itself: the C library's posix_fallocate falls back to
    // reading and rewriting each block, which a write-only descriptor refuses.
    if (fallocate(write_, 0, 0, static_cast<off_t>(size)) == 0) {
        return true;
    }
    if (errno != EOPNOTSUPP && errno != ENOSYS && errno != EINVAL) {
        return Check(false);
    }
#endif
    return GrowByWriting(size);
}

// Writes zeros from the file's end up to `size` bytes; the old bytes stay.
bool PosixFile::GrowByWriting(std::uint64_t size) {
    struct stat info {};
    if (fstat(write_, &info) != 0) {
        return Check(false);
    }
    constexpr std::uint64_t kPiece = std::uint64_t{1} << 16;
    const std::vector<char> zeros(static_cast<std::size_t>(kPiece), '\0');
    for (auto end = static_cast<std::uint64_t>(info.st_size); end < size;) {
        const auto piece = static_cast<std::size_t>(std::min(size - end, kPiece));
        if (!WriteAllAt(write_, end, zeros.data(), piece)) {
            return Check(false);
        }
        end += piece;
    }
    return true;
}

bool PosixFile::Resize(std::uint64_t size) {
    return Check(ftruncate(write_, static_cast<off_t>(size)) == 0);
}

bool PosixFile::Flush() {
    return Check(fdatasync(write_) == 0 || errno == EINVAL);
}

} // namespace it8::files

#endif
