// Construction of the reader-writer and the entry point of reading a chart file.
#include "it8/it8_reader_writer.h"

#include <utility>

#include "it8/chart_file_text.h"
#include "it8/file_path.h"
#include "it8/read/chart_line_reader.h"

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
    if (!chartStream.OpenFile(it8::ToFileSystemPath(path))) {
        return 3;
    }
    crLineEnds = chartStream.CrLineEnds();
    const it8::ChartLineReaderCloser closer(chartStream);

    ResetReaderState();
    filePath = std::move(path);
    int code = 0;
    try {
        code = ParseChartText();
    } catch (...) {
        // A patch that cannot be built (an unreadable spectral field name) or
        // exhausted memory ends the read: no half-read chart stays behind.
        ResetReaderState();
        throw;
    }
    if (chartStream.Failed()) {
        ResetReaderState();
        return 3;
    }
    if (code != 0) {
        ResetReaderState();
    }
    // May throw the whole-number errors for NUMBER_OF_STRIPS or NUMBER_OF_COLS
    // without a number; the chart read so far stays in the store then.
    ReadLayoutKeywords();
    return code;
}
