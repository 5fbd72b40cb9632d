// An open regular file on POSIX systems, as the in-place rewrite uses it.
#pragma once
#if !defined(_WIN32)

#include "it8/files/in_place_rewrite.h"

namespace it8::files {

/// Writes through `writeFd` and reads through `readFd` (-1 when the file could
/// not be opened for reading); neither is closed here.
class PosixFile final : public RewritableFile {
public:
    PosixFile(int writeFd, int readFd) : write_(writeFd), read_(readFd) {}

    bool ReadAt(std::uint64_t offset, char* data, std::size_t size) override;
    bool WriteAt(std::uint64_t offset, const char* data, std::size_t size) override;
    /// Allocates the room where the file system can (Linux fallocate); elsewhere,
    /// and where it cannot, grows the file by writing zeros past its end, so a
    /// full disk shows before any old byte is touched.
    bool Reserve(std::uint64_t size) override;
    bool Resize(std::uint64_t size) override;
    bool Flush() override;
    std::error_code Error() const override { return error_; }

private:
    bool Check(bool ok);
    bool GrowByWriting(std::uint64_t size);

    int write_;
    int read_;
    std::error_code error_;
};

} // namespace it8::files

#endif
