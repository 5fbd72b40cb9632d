// The Windows interface for the files that hold, replace and clear files
// there: windows.h without its min and max macros, and the system's last error
// as a portable error code.
#pragma once
#if defined(_WIN32)

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <system_error>

namespace it8::files {

/// `error` (GetLastError by default) as a portable error code.
inline std::error_code SystemError(DWORD error = GetLastError()) {
    return {static_cast<int>(error), std::system_category()};
}

} // namespace it8::files

#endif
