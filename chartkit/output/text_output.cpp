/*
 * Writes a whole text into a pending output's file and then commits it.
 */
#include "chartkit/output/text_output.h"

#include <fstream>

#include "chartkit/errors/chart_error.h"
#include "chartkit/files/file_paths.h"
#include "chartkit/text/utf8_text.h"

namespace chartkit {

void CommitText(PendingOutput& pending, const std::string& outputPath, const std::string& text) {
    {
        // Binary mode keeps the bytes as given, with no newline translation. The stream is closed
        // before the check, so a failed flush also counts as a failure.
        std::ofstream file(FileSystemPath(pending.TemporaryPath()), std::ios::binary);
        file << text;
        file.close();
        if (!file) {
            throw ChartError(RepairUtf8(outputPath) + ": cannot be written");
        }
    }
    pending.Commit();
}

} // namespace chartkit
