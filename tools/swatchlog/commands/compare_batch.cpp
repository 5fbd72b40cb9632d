/*
 * Compares several measured chart files with one reference and prints a summary row or JSON object
 * per file. CheckAll reads the reference file once, then worker threads draw indexes from a shared
 * atomic counter and call CheckOne for each, which keeps only the figures a FileResult needs. Each
 * result is stored at its file's index, so the output follows the order given, whichever thread
 * finished first. RunBatch then writes each file's warnings, notes and errors to standard error,
 * picks the exit status, and has PrintTable or PrintJson write the results.
 */
#include "commands/compare_batch.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <optional>
#include <thread>

#include "chartkit/comparison/comparison_records.h"
#include "chartkit/errors/chart_error.h"
#include "chartkit/text/number_format.h"
#include "chartkit/text/utf8_text.h"
#include "cli/exit_status.h"
#include "cli/remedy_words.h"
#include "commands/press_output.h"
#include "formats/json_record.h"
#include "formats/json_writer.h"
#include "formats/text_table.h"

namespace swatchlog {

using chartkit::ChartCheck;
using chartkit::FormatFixed;
using chartkit::RepairUtf8;

namespace {

// What is kept of one file's check once its charts are let go.
struct FileResult {
    std::string measured;
    std::string error; ///< why the file could not be compared; empty when it was
    std::size_t paired = 0;
    chartkit::PairBy by = chartkit::PairBy::Auto;
    chartkit::DifferenceSummary summary;
    std::vector<chartkit::Verdict> verdicts;
    // This starts true and only a completed check sets it. A file with an error keeps true, so
    // callers test error first.
    bool within = true;
    std::vector<std::string> warnings;
    std::vector<std::string> notes;
};

// The reference as read once for the whole run, or why it could not be.
struct ReferenceFile {
    // file is null when reading failed, and error then holds the reason that every measured file
    // is given.
    std::shared_ptr<const chartkit::ChartFile> file;
    std::string error;
};

FileResult CheckOne(const ReferenceFile& reference, const std::string& measured,
                    const chartkit::CheckOptions& options) {
    FileResult result;
    result.measured = measured;
    // When the reference could not be read, each measured file gets the same error without being
    // read itself.
    if (!reference.file) {
        result.error = reference.error;
        return result;
    }
    try {
        const ChartCheck check = chartkit::CheckCharts(
            reference.file, chartkit::ChartFile::Read(measured, options.inputLimit), options);
        result.paired = check.comparison.pairs.size();
        result.by = check.comparison.pairing.by;
        result.summary = check.summary.formula;
        result.verdicts = check.verdicts;
        result.within = check.WithinTolerance();
        result.warnings = check.warnings;
        result.notes = check.notes;
    } catch (const std::exception& error) {
        result.error = ErrorText(error);
    }
    return result;
}

// Each worker thread takes the next file until none is left; each check reads
// its own chart objects, the reference's from the one reading of its file.
std::vector<FileResult> CheckAll(const std::string& referencePath,
                                 const std::vector<std::string>& measured,
                                 const chartkit::CheckOptions& options) {
    ReferenceFile reference;
    try {
        reference.file = chartkit::ChartFile::Read(referencePath, options.inputLimit);
    } catch (const std::exception& error) {
        reference.error = ErrorText(error);
    }
    std::vector<FileResult> results(measured.size());
    std::atomic<std::size_t> next{0};
    const auto work = [&]() {
        // next++ hands each index to exactly one thread, and each writes a distinct slot. With 3
        // files and 2 threads, indexes 0 and 1 go out first, the first thread to finish takes 2,
        // and both then draw 3 or 4 and stop.
        for (std::size_t i = next++; i < measured.size(); i = next++) {
            results[i] = CheckOne(reference, measured[i], options);
        }
    };
    // hardware_concurrency may answer 0, so max makes it at least one. min keeps the workers no
    // more than the files, so 8 cores and 3 files give 3 workers.
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t count = std::min(cores, measured.size());
    std::vector<std::thread> threads;
    // The calling thread is itself a worker, so count minus one threads are started. With no files
    // no thread starts and work returns at once.
    for (std::size_t t = 1; t < count; ++t) {
        threads.emplace_back(work);
    }
    work();
    // Every thread is joined before results is returned, so every slot has been written.
    for (std::thread& thread : threads) {
        thread.join();
    }
    return results;
}

// An error takes precedence. "-" means no tolerance rule gave a verdict and nothing failed by
// itself. Otherwise within decides between pass and fail.
std::string VerdictText(const FileResult& result) {
    if (!result.error.empty()) {
        return "error";
    }
    if (result.verdicts.empty() && result.within) {
        return "-"; // no rules and nothing that fails by itself
    }
    return result.within ? "pass" : "fail";
}

void PrintTable(const std::vector<FileResult>& results, TableFormat format, std::ostream& out) {
    TextTable table;
    table.AddColumn("FILE", false);
    table.AddColumn("PAIRED", true);
    table.AddColumn("BY", false);
    for (const char* header : {"MEAN", "MEDIAN", "P95", "MAX"}) {
        table.AddColumn(header, true);
    }
    table.AddColumn("VERDICT", false);
    // Two decimals for the aligned table, four for tsv and csv.
    const int decimals = format == TableFormat::Table ? 2 : 4;
    for (const FileResult& r : results) {
        if (!r.error.empty()) {
            // A file with an error keeps its row, with empty figures, so the number of rows equals
            // the number of files.
            table.AddRow({RepairUtf8(r.measured), "", "", "", "", "", "", "error"});
            continue;
        }
        table.AddRow({RepairUtf8(r.measured), std::to_string(r.paired), chartkit::PairByKey(r.by),
                      FormatFixed(r.summary.statistics.mean, decimals),
                      FormatFixed(r.summary.statistics.median, decimals),
                      FormatFixed(r.summary.p95, decimals),
                      FormatFixed(r.summary.statistics.max, decimals), VerdictText(r)});
    }
    out << CutNote(table.Print(out, format));
}

void PrintJson(const std::string& reference, const chartkit::CheckOptions& options,
               const std::vector<FileResult>& results, std::ostream& out) {
    JsonWriter json(out);
    json.BeginObject();
    json.Key("reference");
    json.String(reference);
    json.Key("formula");
    json.String(chartkit::FormulaName(options.compare.formula));
    json.Key("files");
    json.BeginArray();
    for (const FileResult& r : results) {
        json.BeginObject();
        json.Key("measured");
        json.String(r.measured);
        json.Key("error");
        if (r.error.empty()) {
            json.Null();
        } else {
            json.String(r.error);
        }
        json.Key("paired");
        json.Integer(static_cast<long long>(r.paired));
        json.Key("paired_by");
        // A file with an error keeps every key, its summary blanked and its verdicts empty, so
        // every object in the array has the same keys.
        json.String(r.error.empty() ? chartkit::PairByKey(r.by) : "");
        const chartkit::Record summary = chartkit::SummaryRecord(r.summary);
        JsonFields(json, r.error.empty() ? summary : chartkit::Blanked(summary));
        // A file that could not be compared has no verdicts and no within_tolerance.
        JsonFields(json, r.error.empty() ? chartkit::VerdictsRecord(r.verdicts, r.within)
                                         : chartkit::VerdictsRecord({}, true));
        json.EndObject();
    }
    json.EndArray();
    json.EndObject();
    json.Finish();
}

} // namespace

int RunBatch(const std::string& reference, const std::vector<std::string>& measured,
             const chartkit::CheckOptions& options, const OutputFormat& format, std::ostream& out,
             std::ostream& err) {
    const std::vector<FileResult> results = CheckAll(reference, measured, options);
    bool failed = false;
    bool outside = false;
    for (const FileResult& r : results) {
        const std::string lead = "swatchlog compare: " + RepairUtf8(r.measured) + ": ";
        for (const auto& warning : r.warnings) {
            err << lead << "warning: " << RepairUtf8(warning) << "\n";
        }
        for (const auto& note : r.notes) {
            err << lead << "note: " << RepairUtf8(note) << "\n";
        }
        if (!r.error.empty()) {
            err << lead << RepairUtf8(r.error) << "\n";
            failed = true;
        } else if (!r.within) {
            outside = true;
        }
    }
    if (format.json) {
        PrintJson(reference, options, results, out);
    } else {
        PrintTable(results, format.table, out);
    }
    // A file that could not be compared outranks tolerance: status 1 comes before 3, and 3 before
    // 0.
    return failed ? kExitChartError : outside ? kExitOutsideTolerance : kExitSuccess;
}

} // namespace swatchlog
