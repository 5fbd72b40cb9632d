// File paths given by a user (UTF-8): the file-system and the library's wide
// form, reading a regular file whole, and whether two paths name one file.
#pragma once

#include <filesystem>
#include <string>

namespace chartkit {

/// The path (UTF-8) as a file-system path.
std::filesystem::path FileSystemPath(const std::string& utf8Path);
/// The path as the library's wide-string path; ChartError when it is not
/// valid UTF-8.
std::wstring LibraryPath(const std::string& utf8Path);
/// Reads the whole of a regular file (also through links) into `text`, opened
/// once and checked through its descriptor (ReadInputFile). False for anything
/// else: a missing or unreadable file, a folder, and devices and pipes, which
/// are never read since they may not end.
bool ReadRegularFile(const std::string& utf8Path, std::string& text);
/// The same, answering the text; ChartError ("PATH: the file cannot be read")
/// when ReadRegularFile cannot read it.
std::string ReadFileText(const std::string& utf8Path);
/// Whether two paths name the same file (also through links); a path that does
/// not exist yet is compared by its normalised absolute form.
bool SameFile(const std::string& first, const std::string& second);

} // namespace chartkit
