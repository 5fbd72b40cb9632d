// A writer run into a pending output, and the errors of a failed writer.
#include "chartkit/output/output_file.h"

#include <exception>
#include <memory>

#include <redavudeva/redavudeva.h>

#include "chartkit/errors/result_messages.h"
#include "chartkit/files/file_paths.h"
#include "chartkit/model/chart_model.h"
#include "chartkit/output/pending_output.h"
#include "chartkit/text/utf8_text.h"

namespace chartkit {

// The path is captured by value, so the returned function can outlive the caller's string.
FailureText DefaultFailureText(const std::string& outputPath) {
    return [outputPath](int code) {
        return ChartError(RepairUtf8(outputPath) + ": " + WithCode(DescribeWriteResult(code), code),
                          outputPath, code);
    };
}

FailureText DefaultFailureText(const std::string& outputPath, const Chart& source) {
    // The source's name and path are copied when the function is made, so the chart need not
    // outlive it.
    return [outputPath, name = source.Name(), path = source.Path()](int code) {
        // Only codes 21 and 22 blame the source: its name goes into the words as it is, and its
        // path into the error.
        if (code == 21 || code == 22) {
            return ChartError(name + ": " + WithCode(DescribeWriteResult(code), code), path, code);
        }
        return ChartError(RepairUtf8(outputPath) + ": " + WithCode(DescribeWriteResult(code), code),
                          outputPath, code);
    };
}

void RequirePatchCount(const std::wstring& libraryPath, std::size_t expected,
                       const std::string& problem) {
    // A fresh IT8 reader from the library's factory, owned here and freed on every way out.
    std::unique_ptr<CSwatchlogBase> chart(
        CSwatchlogFactory::GetReaderWriter(CSwatchlogFactory::READERWRITER_IT8));
    // A reader the factory does not make counts as a failed read with code -1.
    const int code = chart ? chart->ReadChartFile(libraryPath) : -1;
    if (code != 0) {
        throw ChartError(problem + ": the written file does not read back (" +
                         WithCode(DescribeReadResult(code), code) + "); nothing was written");
    }
    const auto count = static_cast<std::size_t>(chart->GetPatchCount());
    if (count != expected) {
        throw ChartError(problem + ": it reads back with " + std::to_string(count) +
                         " patches, not " + std::to_string(expected) + "; nothing was written");
    }
}

void RequireReadBack(const std::string& outputPath, std::string text, std::size_t expected,
                     const std::string& problem) {
    std::size_t count = 0;
    try {
        // The text is read from memory rather than from disk, the same way LoadTable reads a chart
        // file. Exceptions other than TableReadError pass through unchanged.
        count = static_cast<std::size_t>(
            LoadTable(ChartFile::FromText(outputPath, std::move(text))).Chart().GetPatchCount());
    } catch (const TableReadError& error) {
        // A read error without a library code (0) is described by its own message instead.
        const std::string why = error.Code() != 0
                                    ? WithCode(DescribeReadResult(error.Code()), error.Code())
                                    : error.what();
        throw ChartError(problem + ": the written file does not read back (" + why +
                         "); nothing was written");
    }
    if (count != expected) {
        throw ChartError(problem + ": it reads back with " + std::to_string(count) +
                         " patches, not " + std::to_string(expected) + "; nothing was written");
    }
}

void WriteOutputFile(const std::string& outputPath, const FailureText& failure,
                     const WriteFunction& write) {
    // Adapts a path writer to the pending form. `write` is captured by reference, which holds
    // because the lambda runs before this call returns.
    WriteOutputFile(outputPath, failure,
                    [&write](PendingOutput& pending) { return write(pending.LibraryPath()); });
}

void WriteOutputFile(const std::string& outputPath, const FailureText& failure,
                     const PendingWriteFunction& write) {
    LibraryPath(outputPath);
    // It is made before `write` runs, so an output that cannot be opened, or a private file that
    // cannot be made, fails before any work.
    PendingOutput pending(outputPath);
    int code = 0;
    try {
        code = write(pending);
    } catch (const ChartError&) {
        // A ChartError already names its file, so it passes unchanged.
        throw;
    } catch (const std::exception& error) {
        // The library's exception stays attached, for callers that tell its kind apart.
        std::throw_with_nested(ChartError(
            RepairUtf8(outputPath) + ": " + DescribeLibraryException(error), outputPath, 0));
    }
    // Throwing here skips Commit, so the pending output is never put in place and an existing
    // output keeps its content.
    if (code != 0) {
        throw failure(code);
    }
    // Reached only with code 0 and no exception. Commit throws its own ChartError when the content
    // cannot be put in place.
    pending.Commit();
}

} // namespace chartkit
