// Running a writer into an output file that appears whole or not at all, and
// the errors that say which file a failed writer blames.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "chartkit/errors/chart_error.h"

namespace chartkit {

class Chart;
class PendingOutput;

using WriteFunction = std::function<int(const std::wstring& temporaryPath)>;
/// A writer that also reads and rewrites what it wrote (PendingOutput::Text, SetText).
using PendingWriteFunction = std::function<int(PendingOutput& pending)>;
/// Turns a non-zero result code of a writer into the error, which names the
/// file it blames and carries the code.
using FailureText = std::function<ChartError(int code)>;

/// The usual failure of a writer without a source file: "OUT: reason [code N]".
FailureText DefaultFailureText(const std::string& outputPath);
/// The usual failure of a writer that re-reads the chart `source`: the codes
/// that concern the source (21, 22) blame it (by its name, with the table),
/// the others blame `outputPath`.
FailureText DefaultFailureText(const std::string& outputPath, const Chart& source);

/// Reads the written file at `libraryPath` back through the library and throws
/// ChartError ("`problem`: it reads as N patches, not M") unless it reads with
/// `expected` patches.
void RequirePatchCount(const std::wstring& libraryPath, std::size_t expected,
                       const std::string& problem);

/// Reads chart text about to be written to `outputPath` back as the layer
/// reads a chart file (LoadTable) and throws ChartError ("`problem`: it reads
/// back with N patches, not M") unless it reads with `expected` patches.
void RequireReadBack(const std::string& outputPath, std::string text, std::size_t expected,
                     const std::string& problem);

/// Writes `outputPath` whole or not at all: `write` gets the path of a private
/// file (PendingOutput::LibraryPath) and answers the library's result code; a
/// non-zero code, an exception or a failed commit throw ChartError and leave
/// no trace of the output. A ChartError from `write` passes unchanged; a
/// library exception stays attached to the ChartError as its nested exception.
void WriteOutputFile(const std::string& outputPath, const FailureText& failure,
                     const WriteFunction& write);
/// The same with the pending output itself handed to `write`.
void WriteOutputFile(const std::string& outputPath, const FailureText& failure,
                     const PendingWriteFunction& write);

} // namespace chartkit
