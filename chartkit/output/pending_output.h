// An output file written first into a private file and put in place only
// when complete, keeping an existing output's identity.
#pragma once

#include <memory>
#include <string>

namespace chartkit {

/// An output file whose content is written first into a private file
/// (it8::files::PrivateFile: on Linux an anonymous file in memory, reached by
/// the library's writers through /proc/self/fd/N) and put in place by
/// Commit(), so that a failure leaves no output file and an existing one
/// untouched. The private file is held by its descriptor from creation to
/// commit and has no name anyone could open, swap or find left behind after a
/// kill.
///
/// An existing output is opened for writing (not truncated) when the object is
/// made: one the user may not write, a folder or a loop of symbolic links is
/// refused there with ChartError (the file and the reason) before any work is
/// done, and so is a new output in a folder the user may not write (POSIX). A
/// symbolic link is followed to the file it names.
///
/// Commit() refuses (ChartError) when the output's name no longer leads to the
/// file checked at the start. Otherwise it puts the content in place with the
/// library's rules for keeping an output's identity (it8::files::OutputTarget):
/// a new output, or on POSIX the user's own regular file with one link whose
/// group, attributes and mode can be carried over, is replaced by a complete
/// new file, synced with its folder before and after the rename; any other
/// existing output (on Windows every one) gets the content written in place
/// and keeps its owner, permissions, links and attributes; when that fails its
/// old content is put back where it can be, and the ChartError says which
/// state the output was left in. A device, a pipe or one of the process's own
/// descriptors (-o /dev/stdout) is written through as it is, appending where
/// it appends.
class PendingOutput {
public:
    explicit PendingOutput(std::string finalPath);
    ~PendingOutput();
    PendingOutput(const PendingOutput&) = delete;
    PendingOutput& operator=(const PendingOutput&) = delete;

    /// The path by which a library writer fills the private file, empty at
    /// first; a writer handed it writes into the file itself.
    const std::wstring& LibraryPath() const { return libraryPath_; }
    /// The content written so far, read through the descriptor.
    std::string Text() const;
    /// Makes `text` the whole content, written through the descriptor.
    void SetText(const std::string& text);
    /// Puts the content in place; ChartError on failure. Call once.
    void Commit();

private:
    struct Held; // the output, held open from the check to the commit, and the private file
    std::string final_;
    std::wstring libraryPath_;
    std::unique_ptr<Held> held_;
};

} // namespace chartkit
