// Private files on POSIX systems.
#if !defined(_WIN32)

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#if defined(__linux__)
#include <sys/mman.h>
#endif

#include <string>

#include "it8/files/posix_io.h"
#include "it8/files/private_file.h"
#include "it8/files/temporary_name.h"

namespace it8::files {
namespace {

namespace fs = std::filesystem;

// When the library reports an error finding a temporary folder, /tmp is used instead.
fs::path TemporaryFolder() {
    std::error_code ec;
    fs::path folder = fs::temp_directory_path(ec);
    return ec ? fs::path("/tmp") : folder;
}

} // namespace

struct PrivateFile::Held {
    Descriptor file;
    fs::path path;
    // Empty for the memory file and the O_TMPFILE file, which have no name to remove.
    fs::path name; // the file's own name, removed at the end; empty where it has none
    bool sealable = false;

    // Only the named fallback file is unlinked here; the descriptor member is destroyed after this
    // body runs, so the file is closed after its name is gone.
    ~Held() {
        if (!name.empty()) {
            unlink(name.c_str());
        }
    }
};

PrivateFile::PrivateFile() : held_(std::make_unique<Held>()) {}
PrivateFile::~PrivateFile() = default;

std::error_code PrivateFile::Create() {
    Held& held = *held_;
#if defined(__linux__)
    // The memory file is only worth making when /proc/self/fd can be searched, since Path()
    // reaches the descriptor through it; otherwise a named file is made.
    if (access("/proc/self/fd", X_OK) == 0) {
        held.file.Reset(memfd_create("redavudeva-private", MFD_CLOEXEC | MFD_ALLOW_SEALING));
        // Only a memfd made with MFD_ALLOW_SEALING can take seals in Seal(); the O_TMPFILE
        // fallback leaves sealable false.
        held.sealable = held.file.get() >= 0;
#if defined(O_TMPFILE)
        if (held.file.get() < 0) {
            held.file.Reset(open(TemporaryFolder().c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600));
        }
#endif
        if (held.file.get() >= 0) {
            // Descriptor 5, for example, gives /proc/self/fd/5.
            held.path = "/proc/self/fd/" + std::to_string(held.file.get());
            return {};
        }
    }
#endif
    // O_EXCL with O_NOFOLLOW refuses any existing name or symbolic link, so another's file is
    // never opened; only EEXIST tries a fresh name, and any other error ends the loop.
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
        const fs::path name = TemporaryFolder() / TemporaryName("redavudeva-private-");
        held.file.Reset(open(name.c_str(),
                             O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0600));
        if (held.file.get() >= 0) {
            held.name = name;
            held.path = name;
            return {};
        }
        if (errno != EEXIST) {
            break;
        }
    }
    return SystemError();
}

const fs::path& PrivateFile::Path() const {
    return held_->path;
}

std::error_code PrivateFile::Clear() {
    const int fd = held_->file.get();
    // Truncating keeps the descriptor's position, so later writes through it would leave a hole of
    // zeros; lseek answers the new offset, so anything but 0 is a failure.
    if (ftruncate(fd, 0) != 0 || lseek(fd, 0, SEEK_SET) != 0) {
        return SystemError();
    }
    return {};
}

std::error_code PrivateFile::Write(const Content& content) {
    if (std::error_code error = Clear()) {
        return error;
    }
    std::error_code error;
    // Writes at the position Clear set to the start; WritePieces sets `error` on every failure, so
    // its boolean is not needed.
    WritePieces(held_->file.get(), content, error);
    return error;
}

std::error_code PrivateFile::LastSystemError() {
    return SystemError();
}

std::error_code PrivateFile::AsContent(Content& content) const {
    struct stat info {};
    if (fstat(held_->file.get(), &info) != 0) {
        return SystemError();
    }
    // The size is fixed now: the Content reads exactly that many bytes, so later growth is not
    // seen and shrinking makes its reads fail with EIO.
    content = DescriptorContent(held_->file.get(), static_cast<std::uint64_t>(info.st_size));
    return {};
}

std::error_code PrivateFile::Seal() {
#if defined(__linux__)
    // F_SEAL_SEAL stops any later change of the seals; a file that cannot be sealed returns
    // success unchanged.
    if (held_->sealable && fcntl(held_->file.get(), F_ADD_SEALS,
                                 F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL) != 0) {
        return SystemError();
    }
#endif
    return {};
}

} // namespace it8::files

#endif
