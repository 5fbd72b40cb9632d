// Private files on Windows: a file in the user's temporary folder whose access
// list admits the user alone, deleted by the system when its last handle
// closes, also after the process was killed.
#if defined(_WIN32)

#include <algorithm>
#include <vector>

#include "it8/files/private_file.h"
#include "it8/files/temporary_name.h"
#include "it8/files/windows_error.h"

namespace it8::files {
namespace {

namespace fs = std::filesystem;

// A security descriptor whose access list grants everything to the process's
// user and nothing to anyone else, inheriting nothing from the folder.
class UserOnlySecurity {
public:
    // The user's SID comes from the process token; the ACL built from it holds a single entry
    // granting that SID all file access.
    bool Build() {
        HANDLE token = nullptr;
        if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) {
            return false;
        }
        DWORD size = 0;
        // This first call only reports the size the TokenUser data needs, so its failure is
        // expected and ignored.
        GetTokenInformation(token, TokenUser, nullptr, 0, &size);
        user_.resize(size);
        const bool got =
            size > 0 && GetTokenInformation(token, TokenUser, user_.data(), size, &size);
        CloseHandle(token);
        if (!got) {
            return false;
        }
        // The SID lies inside user_; AddAccessAllowedAce copies it into the ACL.
        const PSID sid = reinterpret_cast<TOKEN_USER*>(user_.data())->User.Sid;
        // Room for the ACL header, one allowed entry and the SID's length, enough for the single
        // entry added below.
        acl_.resize(sizeof(ACL) + sizeof(ACCESS_ALLOWED_ACE) + GetLengthSid(sid));
        const auto acl = reinterpret_cast<PACL>(acl_.data());
        // The descriptor points into acl_, so this object must live until CreateFileW has used it;
        // SE_DACL_PROTECTED stops the folder's entries from being inherited.
        return InitializeAcl(acl, static_cast<DWORD>(acl_.size()), ACL_REVISION) &&
               AddAccessAllowedAce(acl, ACL_REVISION, FILE_ALL_ACCESS, sid) &&
               InitializeSecurityDescriptor(&descriptor_, SECURITY_DESCRIPTOR_REVISION) &&
               SetSecurityDescriptorDacl(&descriptor_, TRUE, acl, FALSE) &&
               SetSecurityDescriptorControl(&descriptor_, SE_DACL_PROTECTED, SE_DACL_PROTECTED);
    }
    // The pointer refers to members of this object and is valid only while it lives; FALSE keeps
    // the handle from being inherited by child processes.
    SECURITY_ATTRIBUTES* Attributes() {
        attributes_ = {sizeof(SECURITY_ATTRIBUTES), &descriptor_, FALSE};
        return &attributes_;
    }

private:
    std::vector<unsigned char> user_;
    std::vector<unsigned char> acl_;
    SECURITY_DESCRIPTOR descriptor_{};
    SECURITY_ATTRIBUTES attributes_{};
};

// The file pointer is left at `size`, so with size 0 the next WriteFile starts at the beginning of
// the now empty file.
bool SetLength(HANDLE file, std::uint64_t size) {
    LARGE_INTEGER position{};
    position.QuadPart = static_cast<LONGLONG>(size);
    return SetFilePointerEx(file, position, nullptr, FILE_BEGIN) && SetEndOfFile(file);
}

} // namespace

struct PrivateFile::Held {
    HANDLE file = INVALID_HANDLE_VALUE;
    fs::path path;

    ~Held() {
        if (file != INVALID_HANDLE_VALUE) {
            CloseHandle(file);
        }
    }
};

PrivateFile::PrivateFile() : held_(std::make_unique<Held>()) {}
PrivateFile::~PrivateFile() = default;

std::error_code PrivateFile::Create() {
    UserOnlySecurity security;
    if (!security.Build()) {
        return SystemError();
    }
    wchar_t buffer[MAX_PATH + 1] = {};
    // A result above MAX_PATH is the length the path would need, meaning it did not fit; 0 is a
    // failure.
    const DWORD length = GetTempPathW(MAX_PATH + 1, buffer);
    if (length == 0 || length > MAX_PATH) {
        return SystemError();
    }
    const fs::path folder(buffer);
    // CREATE_NEW fails with ERROR_FILE_EXISTS on a taken name, which tries a fresh name; any other
    // error ends the loop.
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
        const fs::path name = folder / TemporaryName("redavudeva-private-");
        // The library's reader and writers open it again by name: they share
        // everything, so this handle must share reading and writing too; the
        // access list keeps everyone else out.
        held_->file = CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  security.Attributes(), CREATE_NEW,
                                  FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
        // FILE_FLAG_DELETE_ON_CLOSE needs the DELETE right asked for above; with it the file goes
        // when its last handle closes.
        if (held_->file != INVALID_HANDLE_VALUE) {
            held_->path = name;
            return {};
        }
        if (GetLastError() != ERROR_FILE_EXISTS) {
            break;
        }
    }
    return SystemError();
}

const fs::path& PrivateFile::Path() const {
    return held_->path;
}

std::error_code PrivateFile::Clear() {
    return SetLength(held_->file, 0) ? std::error_code() : SystemError();
}

std::error_code PrivateFile::Write(const Content& content) {
    if (std::error_code error = Clear()) {
        return error;
    }
    std::error_code error;
    const bool written = content.pieces([&](const char* data, std::size_t size) {
        while (size > 0) {
            // WriteFile counts bytes in a DWORD, so a piece is written at most 1 GiB at a time: a
            // 3 GiB piece takes three calls.
            const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
            DWORD step = 0;
            // A write of nothing would never advance, so it ends the loop as a failure.
            if (!WriteFile(held_->file, data, chunk, &step, nullptr) || step == 0) {
                error = SystemError();
                return false;
            }
            data += step;
            size -= step;
        }
        return true;
    });
    // A false with no error set comes from the Content's own producer rather than from WriteFile,
    // and is reported as an I/O error.
    if (!written && !error) {
        error = std::make_error_code(std::errc::io_error);
    }
    return error;
}

std::error_code PrivateFile::AsContent(Content& content) const {
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(held_->file, &size)) {
        return SystemError();
    }
    // The lambda captures the handle and size, not this object; the handle stays valid only while
    // the PrivateFile lives.
    const HANDLE file = held_->file;
    const auto total = static_cast<std::uint64_t>(size.QuadPart);
    content = {total, [file, total](const PieceSink& sink) {
                   std::vector<char> buffer(
                       static_cast<std::size_t>(std::min<std::uint64_t>(total, 1u << 20)));
                   for (std::uint64_t offset = 0; offset < total;) {
                       OVERLAPPED at{};
                       // The OVERLAPPED offset makes ReadFile read at that position; 5 GiB, for
                       // example, gives OffsetHigh 1 and Offset 1 GiB.
                       at.Offset = static_cast<DWORD>(offset & 0xFFFFFFFFu);
                       at.OffsetHigh = static_cast<DWORD>(offset >> 32);
                       const DWORD want = static_cast<DWORD>(
                           std::min<std::uint64_t>(total - offset, buffer.size()));
                       DWORD got = 0;
                       // Reading nothing before `total` means the file ended sooner than its size
                       // said, and is a failure.
                       if (!ReadFile(file, buffer.data(), want, &got, &at) || got == 0 ||
                           !sink(buffer.data(), got)) {
                           return false;
                       }
                       offset += got;
                   }
                   return true;
               }};
    return {};
}

std::error_code PrivateFile::LastSystemError() {
    return SystemError();
}

std::error_code PrivateFile::Seal() {
    // Nothing is sealed, so the file's bytes can still change through its handle.
    return {}; // the access list already keeps every other user out
}

} // namespace it8::files

#endif
