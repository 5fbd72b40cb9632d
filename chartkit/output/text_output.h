// A text output (a picture, a page) written whole or not at all.
#pragma once

#include <string>

#include "chartkit/output/pending_output.h"

namespace chartkit {

/// Writes `text` into the pending output's temporary file and commits it;
/// ChartError ("OUT: cannot be written") when the bytes cannot be written.
void CommitText(PendingOutput& pending, const std::string& outputPath, const std::string& text);

} // namespace chartkit
