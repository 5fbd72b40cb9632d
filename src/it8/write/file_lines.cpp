// Reading a chart file as a list of trimmed, non-empty lines.
#include "it8/write/file_lines.h"

#include "it8/chart_file_text.h"
#include "it8/file_path.h"
#include "it8/it8_reader_writer.h"
#include "it8/write/line_text.h"

namespace {

bool IsLineEnd(char c) {
    return c == '\n' || c == '\r';
}

} // namespace

namespace it8 {

std::vector<std::string> FileLines(std::string_view text) {
    text = text.substr(0, text.find('\0'));
    std::vector<std::string> lines;
    std::size_t position = 0;
    while (position < text.size()) {
        while (position < text.size() && IsLineEnd(text[position])) {
            ++position;
        }
        std::size_t end = position;
        while (end < text.size() && !IsLineEnd(text[end])) {
            ++end;
        }
        if (end > position) {
            lines.push_back(it8::TrimSpaces(text.substr(position, end - position)));
        }
        position = end;
    }
    return lines;
}

} // namespace it8

int CIT8ReaderWriter::ReadFileLines(std::wstring path, std::vector<std::string>& lines) {
    lines.clear();
    // Read as bytes: every kind of line end is split off anyway. Only a
    // regular file is read, so a device or a pipe answers 21.
    std::string text;
    if (!it8::ReadChartFileText(it8::ToFileSystemPath(path), text)) {
        return 21;
    }
    lines = it8::FileLines(text);
    return 0;
}
