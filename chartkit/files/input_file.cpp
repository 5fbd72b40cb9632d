/*
 * Reads an input file whole through a single descriptor, with a small per-platform layer (open,
 * status, read, close, file-type tests) under one portable reader. ReadInputFile opens first,
 * checks the type and size through that descriptor, then reads in pieces until a read answers 0,
 * refusing a file that is or grows past the limit; OpenFile closes the descriptor on every return.
 * ParseByteSize and ByteSizeText turn sizes between text and bytes with binary units, and
 * TooLargeText builds the refusal message from them.
 */
#include "chartkit/files/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#if defined(_WIN32)
#include <io.h>
#include <share.h>

#include <filesystem>
#else
#include <unistd.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "chartkit/files/file_paths.h"
#include "chartkit/text/utf8_text.h"

namespace chartkit {
namespace {

#if defined(_WIN32)
using FileInfo = struct _stat64;
int OpenForReading(const std::string& utf8Path) {
    int fd = -1;
    const errno_t failed = _wsopen_s(&fd, FileSystemPath(utf8Path).c_str(),
                                     _O_RDONLY | _O_BINARY | _O_NOINHERIT, _SH_DENYNO, 0);
    return failed != 0 ? -1 : fd;
}
int Status(int fd, FileInfo& info) {
    return _fstat64(fd, &info);
}
long long ReadSome(int fd, char* data, std::size_t size) {
    // _read takes an unsigned count, so one call asks for at most 2^30 bytes; the loop in
    // ReadInputFile asks again for the rest.
    const unsigned piece = size > (1u << 30) ? (1u << 30) : static_cast<unsigned>(size);
    return _read(fd, data, piece);
}
void CloseFile(int fd) {
    _close(fd);
}
bool IsFolder(const FileInfo& info) {
    return (info.st_mode & _S_IFMT) == _S_IFDIR;
}
bool IsRegular(const FileInfo& info) {
    return (info.st_mode & _S_IFMT) == _S_IFREG;
}
// Windows does not open a folder as a file; asked only to say so.
bool NamesFolder(const std::string& utf8Path) {
    std::error_code ec;
    return std::filesystem::is_directory(FileSystemPath(utf8Path), ec);
}
#else
using FileInfo = struct stat;
int OpenForReading(const std::string& utf8Path) {
    // Without O_NONBLOCK, opening a pipe would wait for a writer before the
    // descriptor could be checked; for a regular file it changes nothing.
    int fd = -1;
    do {
        fd = open(utf8Path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    } while (fd < 0 && errno == EINTR);
    return fd;
}
int Status(int fd, FileInfo& info) {
    return fstat(fd, &info);
}
long long ReadSome(int fd, char* data, std::size_t size) {
    return static_cast<long long>(read(fd, data, size));
}
void CloseFile(int fd) {
    close(fd);
}
bool IsFolder(const FileInfo& info) {
    return S_ISDIR(info.st_mode);
}
bool IsRegular(const FileInfo& info) {
    return S_ISREG(info.st_mode);
}
bool NamesFolder(const std::string&) {
    return false; // opened, and found a folder by its descriptor
}
#endif

std::error_code LastError() {
    // Must be taken right after the failing call, before another call can change errno.
    return std::error_code(errno, std::generic_category());
}

// Owns one descriptor and closes it on destruction unless it is negative, so a failed open (-1) is
// never closed; copies are deleted so it is closed once.
class OpenFile {
public:
    explicit OpenFile(int fd) : fd_(fd) {}
    ~OpenFile() {
        if (fd_ >= 0) {
            CloseFile(fd_);
        }
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

} // namespace

bool ParseByteSize(const std::string& text, std::uint64_t& bytes) {
    std::size_t digits = 0;
    std::uint64_t number = 0;
    for (; digits < text.size() && text[digits] >= '0' && text[digits] <= '9'; ++digits) {
        // Checked before the next digit: above 2^63/10 another digit would pass 2^63, so such a
        // number is refused instead of wrapping.
        if (number > (std::uint64_t{1} << 63) / 10) {
            return false;
        }
        number = number * 10 + static_cast<std::uint64_t>(text[digits] - '0');
    }
    // At least one digit, and at most one character after them, which must be the unit.
    if (digits == 0 || text.size() > digits + 1) {
        return false;
    }
    int shift = 0;
    if (text.size() == digits + 1) {
        const char unit = text[digits];
        const char* const units = "KMGT";
        const char* found =
            std::strchr(units, unit >= 'a' && unit <= 'z' ? unit - 'a' + 'A' : unit);
        // strchr also finds the terminating NUL of units, so a '\0' unit has to be refused by
        // hand.
        if (unit == '\0' || found == nullptr) {
            return false;
        }
        // K gives a shift of 10, M 20, G 30, T 40: "4G" is 4 << 30.
        shift = 10 * static_cast<int>(found - units + 1);
    }
    // 2^63 >> 40 is 8388608, so "8388608T" gives exactly 2^63 and passes, while "8388609T" is
    // refused.
    if (number > ((std::uint64_t{1} << 63) >> shift)) {
        return false;
    }
    bytes = number << shift;
    return true;
}

std::string TooLargeText(const std::string& utf8Path, std::uint64_t limit) {
    return RepairUtf8(utf8Path) + ": is larger than " + ByteSizeText(limit) +
           ", the most a chart file is read at (max-input raises it)";
}

std::string ByteSizeText(std::uint64_t bytes) {
    const char* const units[] = {"bytes", "KiB", "MiB", "GiB", "TiB"};
    std::size_t unit = 0;
    // Divides only while the division is exact and a larger unit remains: 1536 * 2^20 becomes 1536
    // KiB * 1024, then 1536 MiB, and stops since 1536 % 1024 is not 0; 0 stays "0 bytes".
    while (unit + 1 < std::size(units) && bytes != 0 && bytes % 1024 == 0) {
        bytes /= 1024;
        ++unit;
    }
    return std::to_string(bytes) + " " + units[unit];
}

InputRead ReadInputFile(const std::string& utf8Path, std::string& text, std::error_code& error,
                        std::uint64_t limit) {
    text.clear();
    error.clear();
    const OpenFile file(OpenForReading(utf8Path));
    if (file.get() < 0) {
        error = LastError();
        // Either the open reported a folder through errno, or, on Windows only, the path is asked
        // whether it names one.
        const bool folder = error == std::errc::is_a_directory || NamesFolder(utf8Path);
        return folder ? InputRead::Folder : InputRead::CannotOpen;
    }
    FileInfo info{};
    if (Status(file.get(), info) != 0) {
        error = LastError();
        return InputRead::CannotOpen;
    }
    if (IsFolder(info)) {
        return InputRead::Folder;
    }
    if (!IsRegular(info)) {
        return InputRead::NotRegular;
    }
    // A size of 0 or less is not refused here; the loop below judges by what is actually read.
    if (info.st_size > 0 && static_cast<std::uint64_t>(info.st_size) > limit) {
        return InputRead::TooLarge;
    }
    // The size is a hint; a file that grows while it is read is read to its
    // end, or to the limit.
    std::size_t piece = std::size_t{1} << 20;
    // A file under 1 GiB gets a first piece of its size plus one, so a file that does not grow is
    // read whole by the first call.
    if (info.st_size >= 0 && static_cast<std::uint64_t>(info.st_size) < (std::uint64_t{1} << 30)) {
        piece = std::max(piece, static_cast<std::size_t>(info.st_size) + 1);
    }
    for (;;) {
        // True only after the pieces filled limit + 1 bytes, which proves the file larger than the
        // limit; the memory is released before refusing.
        if (text.size() > limit) {
            text.clear();
            text.shrink_to_fit();
            return InputRead::TooLarge;
        }
        const std::size_t before = text.size();
        // One byte past the limit is enough to know that the file is larger.
        piece = static_cast<std::size_t>(
            std::min<std::uint64_t>(piece, limit + 1 - static_cast<std::uint64_t>(before)));
        text.resize(before + piece);
        const long long got = ReadSome(file.get(), text.data() + before, piece);
        if (got < 0) {
            // Interrupted by a signal: the unused room is dropped and the same read is asked
            // again.
            if (errno == EINTR) {
                text.resize(before);
                continue;
            }
            error = LastError();
            text.clear();
            return InputRead::Failed;
        }
        // A short read does not end the file; only a read answering 0 does.
        text.resize(before + static_cast<std::size_t>(got));
        if (got == 0) {
            return InputRead::Read;
        }
        // Room left from the first piece is used first, so that a file that
        // did not grow ends with a read of what is left over, without moving the text.
        piece = std::max<std::size_t>(text.capacity() - text.size(), std::size_t{1} << 16);
    }
}

} // namespace chartkit
