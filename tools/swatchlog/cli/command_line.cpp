/*
 * Gives the commands their words as UTF-8. On Windows it re-reads the wide command line and
 * converts each word, and it falls back to the argv bytes when that parse fails; elsewhere it
 * copies argv as given. PrepareConsole switches the Windows console's output code page to UTF-8.
 */
#include "cli/command_line.h"

#if defined(_WIN32)
#include <windows.h>

#include <shellapi.h>

#include <memory>
#endif

namespace swatchlog {

#if defined(_WIN32)

namespace {

std::string Utf8FromWide(const wchar_t* wide) {
    // This first call only measures. With length -1 the count includes the closing NUL, so a size
    // of 0 (failure) or 1 (only the NUL) gives an empty word.
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1) {
        return "";
    }
    std::string text(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide, -1, text.data(), size, nullptr, nullptr);
    text.resize(static_cast<std::size_t>(size - 1));
    return text;
}

struct LocalFreeDeleter {
    void operator()(LPWSTR* p) const { LocalFree(p); }
};

} // namespace

std::vector<std::string> CommandLineWords(int argc, char** argv) {
    int count = 0;
    const std::unique_ptr<LPWSTR, LocalFreeDeleter> wide(
        CommandLineToArgvW(GetCommandLineW(), &count));
    std::vector<std::string> words;
    if (!wide) {
        words.assign(argv + 1, argv + argc);
        return words;
    }
    for (int i = 1; i < count; ++i) {
        words.push_back(Utf8FromWide(wide.get()[i]));
    }
    return words;
}

void PrepareConsole() {
    SetConsoleOutputCP(CP_UTF8);
}

#else

std::vector<std::string> CommandLineWords(int argc, char** argv) {
    return std::vector<std::string>(argv + 1, argv + argc);
}

void PrepareConsole() {}

#endif

} // namespace swatchlog
