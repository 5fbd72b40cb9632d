// The source chart of the merge and target writers: read once into memory,
// then read both as a chart and as the writer's own lines.
#include <string>
#include <utility>
#include <vector>

#include "it8/chart_file_text.h"
#include "it8/file_path.h"
#include "it8/it8_reader_writer.h"
#include "it8/write/chart_sections.h"
#include "it8/write/file_lines.h"
#include "it8/write/writer_source.h"

namespace it8 {

WriterSource::WriterSource(const text::TextLines& lines, const TableReadOptions& options)
    : lines(lines), options(options), text(lines.Text()) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") {
        text.remove_prefix(3);
    }
}

} // namespace it8

int CIT8ReaderWriter::WithSourceFile(const std::wstring& path,
                                     const std::function<int(const it8::WriterSource&)>& write) {
    // One read serves the chart and the lines; a file that cannot be read is
    // no readable chart.
    std::string text;
    if (!it8::ReadChartFileText(it8::ToFileSystemPath(path), text)) {
        return 22;
    }
    const it8::text::TextLines lines(std::move(text));
    const it8::TableReadOptions options;
    it8::WriterSource source(lines, options);
    source.text = lines.Text(); // its byte-order mark is gone already
    return write(source);
}

int CIT8ReaderWriter::LoadSourceChart(const it8::WriterSource& source, CIT8ReaderWriter& chart,
                                      std::vector<std::string>& lines) {
    // The chart tells which colour spaces and patches the file holds; the lines
    // are what the writer edits.
    const std::size_t count = source.lines.Count();
    it8::TableReadReport report;
    if (chart.ReadTableLines(source.lines, 0, count == 0 ? 0 : count - 1, L"", source.options,
                             report) != 0) {
        return 22;
    }
    lines = it8::FileLines(source.text);
    return 0;
}

int CIT8ReaderWriter::LoadMergeSource(const it8::WriterSource& source, CIT8ReaderWriter& chart,
                                      std::vector<std::string>& lines,
                                      it8::ChartSections& sections) {
    if (const int loaded = LoadSourceChart(source, chart, lines); loaded != 0) {
        return loaded;
    }
    sections = it8::LocateSections(lines);
    if (originalNumberOfSets < 1) {
        originalNumberOfSets = numberOfSets;
    }
    return sections.usable ? 0 : 24;
}
