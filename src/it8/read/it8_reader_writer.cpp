// Construction of the reader-writer and the entry points of reading a chart.
#include "it8/it8_reader_writer.h"

#include <utility>

#include "it8/file_path.h"
#include "it8/read/chart_line_reader.h"
#include "it8/read/table_lines.h"
#include "it8/text/chart_grammar.h"

CIT8ReaderWriter::CIT8ReaderWriter() = default;

CIT8ReaderWriter::~CIT8ReaderWriter() = default;

int CIT8ReaderWriter::CanReadFile(std::wstring /*path*/) {
    return 1;
}

void CIT8ReaderWriter::ResetReaderState() {
    ResetChart();
    fieldColumns.clear();
    spectralColumns.clear();
    nColorColumns.clear();
    deviceControlLines.clear();
    processColorIds.clear();
    lastRowMask = 0;
}

int CIT8ReaderWriter::ReadChartFile(std::wstring path) {
    if (path.empty()) {
        return 4;
    }
    // The file is read in pieces as its lines are parsed, so that its text is
    // never held whole beside the patches; the closer closes it on every way
    // out. Only a regular file is read: a device or a pipe answers 3, and so
    // does a read that fails part way, after which no chart stays behind.
    it8::ChartLineReader file;
    if (!file.OpenFile(it8::ToFileSystemPath(path))) {
        return 3;
    }
    const it8::ChartLineReaderCloser closer(file);
    ResetReaderState();
    filePath = std::move(path);
    it8::TableReadReport report;
    const int code = ReadFrom(file, it8::TableReadOptions(), report);
    if (file.Failed()) {
        ResetReaderState();
        return 3;
    }
    // May throw the whole-number errors for NUMBER_OF_STRIPS or NUMBER_OF_COLS
    // without a number; the chart read so far stays in the store then.
    ReadLayoutKeywords();
    return code;
}

int CIT8ReaderWriter::ReadTableLines(const it8::text::TextLines& lines, std::size_t first,
                                     std::size_t last, std::wstring path,
                                     const it8::TableReadOptions& options,
                                     it8::TableReadReport& report) {
    ResetReaderState();
    filePath = std::move(path);
    it8::TableLineSource source(lines, first, last);
    const int code = ReadFrom(source, options, report);
    ReadLayoutKeywords();
    return code;
}

int CIT8ReaderWriter::ReadFrom(it8::LineSource& source, const it8::TableReadOptions& options,
                               it8::TableReadReport& report) {
    int code = 0;
    try {
        code = ParseChartText(source, options, report);
    } catch (...) {
        // A patch that cannot be built (an unreadable spectral field name) or
        // exhausted memory ends the read: no half-read chart stays behind.
        ResetReaderState();
        throw;
    }
    if (code != 0) {
        ResetReaderState();
    }
    return code;
}
