/*
 * Joins the lines into text with native line ends and hands it to an output target, reporting
 * success only when the target reports it written.
 */
#include "it8/write/output_file.h"

#include "it8/files/output_target.h"
#include "it8/write/native_text.h"

namespace it8 {

bool WriteLinesToFile(const std::filesystem::path& target, const std::vector<std::string>& lines) {
    files::OutputTarget output;
    if (output.Open(target)) {
        return false;
    }
    // NativeTextContent takes string views, which point into the caller's lines.
    const std::vector<std::string_view> views(lines.begin(), lines.end());
    return output.Replace(NativeTextContent(views)).outcome == files::Outcome::Written;
}

} // namespace it8
