// Carrying a file's extended attributes (access lists and security labels
// among them) over to the new file that replaces it.
#pragma once
#if !defined(_WIN32)

namespace it8::files {

/// Gives the file open as `to` exactly the extended attributes of the file open
/// as `from`: each one `from` carries is set to its value where `to` does not
/// already hold that value, and each one `to` carries beyond those (an access
/// list inherited from its folder, say) is removed. False when any of it is not
/// possible here (a file system without attributes, one the caller may not
/// set, an attribute that cannot be read); the files must then not be
/// exchanged. Where the system has no extended attributes, true.
bool CopyExtendedAttributes(int from, int to);

} // namespace it8::files

#endif
