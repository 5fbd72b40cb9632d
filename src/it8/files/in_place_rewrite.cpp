#include "it8/files/in_place_rewrite.h"

#include <algorithm>
#include <string>

#include "it8/files/private_file.h"

namespace it8::files {
namespace {

// What the file starts with while it is between its old and its new content: a
// first line that every chart reader refuses, whatever follows it. Ours reads a
// data block before any data format (result 9); readers that take the first
// line for the file's type whatever it says (Little CMS) refuse a first line
// of more than two words, and those that want a known type (ArgyllCMS) find none.
constexpr char kUnreadableLead[] = "BEGIN_DATA BEGIN_DATA BEGIN_DATA\n";
constexpr std::size_t kLeadSize = sizeof kUnreadableLead - 1;

// Puts the kept old bytes back, their lead last so that the file does not read
// until they are all there, and the old length.
bool PutBack(RewritableFile& file, const std::string& keep, std::uint64_t oldSize) {
    const std::size_t lead = std::min(keep.size(), kLeadSize);
    return (keep.size() <= lead || file.WriteAt(lead, keep.data() + lead, keep.size() - lead)) &&
           file.Resize(oldSize) && file.Flush() &&
           (lead == 0 || file.WriteAt(0, keep.data(), lead)) && file.Flush();
}

// After a failed rewrite: the old content put back where it was kept and its
// tail is still there, else the file left empty where that can be done;
// otherwise what it holds is not known, but it starts with the unreadable lead.
WriteResult Recover(RewritableFile& file, const std::string& keep, bool kept, bool tailCut,
                    std::uint64_t oldSize, std::error_code error) {
    if (!error) {
        error = std::make_error_code(std::errc::io_error); // the content's source failed
    }
    if (kept && !tailCut && PutBack(file, keep, oldSize)) {
        return {Outcome::Restored, error};
    }
    if (file.Resize(0) && file.Flush()) {
        return {Outcome::Emptied, error};
    }
    return {Outcome::Uncertain, error};
}

} // namespace

WriteResult RewriteInPlace(RewritableFile& file, std::uint64_t oldSize, bool readable,
                           const Content& content) {
    if (content.size == kUnknownSize) {
        // Its length decides the room reserved, so the content is made whole
        // in a private file before the target is touched; a content that
        // cannot be made leaves the target as it was.
        PrivateFile whole;
        Content measured;
        std::error_code error = whole.Create();
        error = error ? error : whole.Write(content);
        error = error ? error : whole.AsContent(measured);
        if (error) {
            return {Outcome::Unchanged, error};
        }
        return RewriteInPlace(file, oldSize, readable, measured);
    }
    const std::uint64_t newSize = content.size;
    std::error_code error;
    const auto failed = [&file, &error] {
        if (!error) {
            error = file.Error();
        }
        return false;
    };
    // Only the bytes the new content overwrites need to be kept; the rest of a
    // longer old file stays on disk until the final resize.
    std::string keep;
    bool kept = false;
    if (readable) {
        keep.resize(static_cast<std::size_t>(std::min(oldSize, newSize)));
        kept = file.ReadAt(0, keep.data(), keep.size());
    }
    if (newSize > oldSize && !file.Reserve(newSize)) {
        failed();
        // Nothing of the old content was changed yet; only the length may be.
        if (!file.Resize(oldSize)) {
            return {Outcome::Uncertain, error};
        }
        return {Outcome::Unchanged, error};
    }
    // The file starts with the unreadable lead from here until the new content
    // and its length are on disk, and the new content's first bytes go in
    // last: a writer killed at any moment leaves the old content, the new one
    // or a file that does not read, never new lines followed by old ones.
    bool ok =
        newSize == 0 || ((file.WriteAt(0, kUnreadableLead, kLeadSize) && file.Flush()) || failed());
    std::string lead;
    std::uint64_t offset = 0;
    ok = ok && content.pieces([&](const char* data, std::size_t size) {
        if (size > newSize - offset) {
            return false; // more bytes than the content announced
        }
        const std::size_t toLead =
            offset < kLeadSize ? std::min<std::size_t>(size, kLeadSize - offset) : 0;
        lead.append(data, toLead);
        const std::uint64_t at = offset + toLead;
        offset += size;
        return size == toLead || file.WriteAt(at, data + toLead, size - toLead) || failed();
    });
    // The old tail is cut off only once the new content is on disk, so that up
    // to then the old content can still be put back whole. Once it is cut, the
    // kept bytes no longer make the whole old content.
    bool tailCut = false;
    if (ok && offset == newSize && (file.Flush() || failed())) {
        if ((file.Resize(newSize) && file.Flush()) || failed()) {
            tailCut = newSize < oldSize;
            if ((lead.empty() || file.WriteAt(0, lead.data(), lead.size()) || failed()) &&
                (file.Flush() || failed())) {
                return {Outcome::Written, {}};
            }
        }
    }
    return Recover(file, keep, kept, tailCut, oldSize, error);
}

} // namespace it8::files
