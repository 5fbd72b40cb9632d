#include "it8/chart_file_text.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>

#if defined(_WIN32)
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace it8 {

#if defined(_WIN32)

struct ChartFileSource::Handle {
    explicit Handle(HANDLE h) : handle(h) {}
    ~Handle() {
        if (handle != INVALID_HANDLE_VALUE) {
            CloseHandle(handle);
        }
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    HANDLE handle;
};

bool ChartFileSource::Open(const std::filesystem::path& path) {
    // Other programs may go on reading, writing, renaming or deleting the file
    // while it is read.
    auto file = std::make_unique<Handle>(CreateFileW(
        path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file->handle == INVALID_HANDLE_VALUE || GetFileType(file->handle) != FILE_TYPE_DISK) {
        return false; // missing, a folder, a device (NUL, CON, COM1) or a pipe
    }
    BY_HANDLE_FILE_INFORMATION info{};
    LARGE_INTEGER size{};
    if (!GetFileInformationByHandle(file->handle, &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ||
        !GetFileSizeEx(file->handle, &size) || size.QuadPart < 0) {
        return false;
    }
    remaining_ = static_cast<std::uint64_t>(size.QuadPart);
    file_ = std::move(file);
    return true;
}

bool ChartFileSource::Read(char* data, std::size_t room, std::size_t& got) {
    got = 0;
    const auto want = static_cast<DWORD>(std::min<std::uint64_t>(
        {static_cast<std::uint64_t>(room), remaining_, std::uint64_t{1} << 30}));
    if (want == 0 || file_ == nullptr) {
        return true;
    }
    DWORD done = 0;
    if (!ReadFile(file_->handle, data, want, &done, nullptr)) {
        return false;
    }
    got = done;
    // Nothing read: the file shrank meanwhile, and ends here.
    remaining_ = done == 0 ? 0 : remaining_ - done;
    return true;
}

#else

struct ChartFileSource::Handle {
    explicit Handle(int fd) : descriptor(fd) {}
    ~Handle() {
        if (descriptor >= 0) {
            close(descriptor);
        }
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    int descriptor;
};

bool ChartFileSource::Open(const std::filesystem::path& path) {
    // Non-blocking, so that opening a pipe without a writer returns at once; the
    // flag does not change reading a regular file.
    auto file =
        std::make_unique<Handle>(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    struct stat info {};
    if (file->descriptor < 0 || fstat(file->descriptor, &info) != 0 || !S_ISREG(info.st_mode) ||
        info.st_size < 0) {
        return false;
    }
    remaining_ = static_cast<std::uint64_t>(info.st_size);
    file_ = std::move(file);
    return true;
}

bool ChartFileSource::Read(char* data, std::size_t room, std::size_t& got) {
    got = 0;
    const auto want = static_cast<std::size_t>(std::min<std::uint64_t>(room, remaining_));
    if (want == 0 || file_ == nullptr) {
        return true;
    }
    for (;;) {
        const ssize_t done = read(file_->descriptor, data, want);
        if (done < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        got = static_cast<std::size_t>(done);
        // Nothing read: the file shrank meanwhile, and ends here.
        remaining_ = done == 0 ? 0 : remaining_ - got;
        return true;
    }
}

#endif

namespace {

// The file whole: its length taken at opening, read up to that.
bool ReadRegularFile(const std::filesystem::path& path, std::string& text) {
    ChartFileSource source;
    if (!source.Open(path) || source.Remaining() > text.max_size()) {
        return false;
    }
    text.resize(static_cast<std::size_t>(source.Remaining()));
    std::size_t done = 0;
    while (done < text.size()) {
        std::size_t got = 0;
        if (!source.Read(text.data() + done, text.size() - done, got)) {
            return false;
        }
        if (got == 0) {
            break; // the file shrank meanwhile
        }
        done += got;
    }
    text.resize(done);
    return true;
}

} // namespace

ChartFileSource::ChartFileSource() = default;
ChartFileSource::~ChartFileSource() = default;

bool ReadChartFileText(const std::filesystem::path& path, std::string& text) {
    text.clear();
    if (!ReadRegularFile(path, text)) {
        text.clear();
        return false;
    }
    // Editors on Windows often start a UTF-8 file with a byte-order mark; it is
    // no part of the first line.
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) {
        text.erase(0, 3);
    }
    return true;
}

} // namespace it8
