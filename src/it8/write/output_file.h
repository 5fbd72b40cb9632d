// Writing a finished chart text to its target file.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace it8 {

/// Writes every line followed by a line end as a text file holds it (CR LF on
/// Windows). Returns true when the whole text was written.
///
/// Whether the target may be written is decided by opening it for writing, not
/// from its permission bits: a target the caller may not write answers false
/// and stays as it was. A symbolic link is followed to the file it names; a loop
/// of links answers false.
///
/// The target is written as OutputTarget::Replace writes it: a new target, and
/// an existing regular file where that keeps its identity (one link, the
/// caller's own; POSIX only), is replaced by a new file that appears only when
/// complete and synced, with the old file's group, extended attributes and
/// mode; every other existing file (on Windows every one) is rewritten in place
/// and so keeps its owner, permissions, links and attributes, and a kill
/// meanwhile leaves the old text, the new one or a file that does not read. If
/// that write fails the old content is put back, and where it cannot be (the
/// old content could not be read, putting it back failed too, or the failure
/// came after a longer old content's tail was cut) the target is left empty. A
/// device, pipe or descriptor of the process is written as it is. A folder is
/// refused. In no case is part of the new text left behind.
bool WriteLinesToFile(const std::filesystem::path& target, const std::vector<std::string>& lines);

} // namespace it8
