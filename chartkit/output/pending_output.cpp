// Output files written first into a private file, then put in place with the
// shared rules that keep an existing output's identity.
#include "chartkit/output/pending_output.h"

#if !defined(_WIN32)
#include <unistd.h>
#endif

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "chartkit/files/file_paths.h"
#include "chartkit/output/output_error.h"
#include "it8/files/output_target.h"
#include "it8/files/private_file.h"

namespace chartkit {
namespace {

// Whether a new file can be made in `folder`, asked before any work is done;
// the commit finds out for certain.
std::error_code FolderRefuses(const std::filesystem::path& folder) {
#if defined(_WIN32)
    (void)folder;
    // Windows is not asked here; only the commit tells.
    return {};
#else
    // An empty folder means the current one. Making a file in a folder needs both write and search
    // permission on it.
    if (access(folder.empty() ? "." : folder.c_str(), W_OK | X_OK) != 0) {
        // errno is read straight after access, before another call can change it.
        return std::error_code(errno, std::generic_category());
    }
    return {};
#endif
}

} // namespace

// The output stays open from the constructor to Commit, so Commit can check that its name still
// leads to the same file.
struct PendingOutput::Held {
    it8::files::OutputTarget output;
    it8::files::PrivateFile content;
};

// held_ is fully built before the body runs, so a throw below frees it. The checks run in order:
// the output itself, then the folder of a new output, then the private file. Each failure throws
// with nothing written.
PendingOutput::PendingOutput(std::string finalPath)
    : final_(std::move(finalPath)), held_(std::make_unique<Held>()) {
    it8::files::OutputTarget& output = held_->output;
    if (const std::error_code error = output.Open(FileSystemPath(final_))) {
        throw OutputError(final_, Reason(error), "nothing was written");
    }
    // Only a missing output needs its folder checked; Open already refuses an existing output the
    // user may not write.
    if (output.Kind() == it8::files::TargetKind::Missing) {
        if (const std::error_code error = FolderRefuses(output.Folder())) {
            throw OutputError(final_, Reason(error), "nothing was written");
        }
    }
    if (const std::error_code error = held_->content.Create()) {
        throw OutputError(final_, "no private file can be made: " + Reason(error),
                          "nothing was written");
    }
#if defined(_WIN32)
    libraryPath_ = held_->content.Path().wstring();
#else
    libraryPath_ = chartkit::LibraryPath(held_->content.Path().u8string());
#endif
}

// Defined here, where Held is complete, because std::unique_ptr must see the full type to destroy
// it.
PendingOutput::~PendingOutput() = default;

std::string PendingOutput::Text() const {
    std::string text;
    // The text is read through the private file, and a failed read throws instead of returning
    // text.
    if (const std::error_code error = held_->content.Read(text)) {
        throw OutputError(final_, "the written content cannot be read back: " + Reason(error),
                          "nothing was written");
    }
    return text;
}

void PendingOutput::SetText(const std::string& text) {
    if (const std::error_code error = held_->content.Write(it8::files::BytesContent(text))) {
        throw OutputError(final_, Reason(error), "nothing was written");
    }
}

void PendingOutput::Commit() {
    it8::files::OutputTarget& output = held_->output;
    // This is checked first, so content never goes to a file that took the output's name after the
    // start.
    if (!output.StillNamed()) {
        throw OutputError(final_, "it was replaced or removed while the command ran",
                          "the new content was not written");
    }
    it8::files::Content content;
    // The private file's content is taken as a whole before the output is touched.
    if (const std::error_code error = held_->content.AsContent(content)) {
        throw OutputError(final_, "the written content cannot be read back: " + Reason(error),
                          "nothing was written");
    }
    // Replace reports how far it got, and ThrowUnlessWritten returns only for Written.
    ThrowUnlessWritten(final_, output.Replace(content));
}

} // namespace chartkit
