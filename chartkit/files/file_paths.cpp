/*
 * Converts user-given UTF-8 paths into the forms the file system and the library take, reads
 * regular files through ReadInputFile, and tells whether two paths name one file. Failures to
 * convert or read become ChartError, the path repaired to valid UTF-8 for the message.
 */
#include "chartkit/files/file_paths.h"

#include <algorithm>
#include <system_error>

#include "chartkit/errors/chart_error.h"
#include "chartkit/files/input_file.h"
#include "chartkit/text/utf8_text.h"

namespace chartkit {
namespace fs = std::filesystem;

fs::path FileSystemPath(const std::string& utf8Path) {
#if defined(_WIN32)
    // Windows file-system paths are wide, so the UTF-8 bytes go through WideFromUtf8 first.
    std::wstring wide;
    WideFromUtf8(utf8Path, wide);
    return fs::path(wide);
#else
    return fs::path(utf8Path);
#endif
}

std::wstring LibraryPath(const std::string& utf8Path) {
    std::wstring wide;
    if (!WideFromUtf8(utf8Path, wide)) {
        throw ChartError(RepairUtf8(utf8Path) + ": the file name is not valid UTF-8", utf8Path, 0);
    }
    return wide;
}

bool ReadRegularFile(const std::string& utf8Path, std::string& text) {
    std::error_code error;
    // The error is dropped: every outcome but Read, TooLarge at the default limit included,
    // answers false.
    return ReadInputFile(utf8Path, text, error) == InputRead::Read;
}

std::string ReadFileText(const std::string& utf8Path) {
    std::string text;
    if (!ReadRegularFile(utf8Path, text)) {
        throw ChartError(RepairUtf8(utf8Path) + ": the file cannot be read");
    }
    return text;
}

bool SameFile(const std::string& first, const std::string& second) {
    std::error_code ec;
    const fs::path a = FileSystemPath(first);
    const fs::path b = FileSystemPath(second);
    if (fs::exists(a, ec) && fs::exists(b, ec)) {
        const bool same = fs::equivalent(a, b, ec);
        return !ec && same;
    }
    // Where either path is missing, equivalent cannot answer, so both are compared as normalised
    // absolute paths; weakly_canonical resolves only the part that exists.
    const fs::path normalA = fs::weakly_canonical(fs::absolute(a, ec), ec);
    const fs::path normalB = fs::weakly_canonical(fs::absolute(b, ec), ec);
    return normalA == normalB;
}

} // namespace chartkit
