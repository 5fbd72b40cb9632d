// The reader-writer's general line splitter, for hosts and writers that split
// at separators of their own choosing.
#include <string>
#include <vector>

#include "it8/it8_reader_writer.h"

std::vector<std::string> CIT8ReaderWriter::SplitLine(const std::string& line,
                                                     const std::string& separators) {
    std::vector<std::string> tokens;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && separators.find(line[i]) != std::string::npos) {
            ++i;
        }
        const std::size_t start = i;
        while (i < line.size() && separators.find(line[i]) == std::string::npos) {
            ++i;
        }
        if (i > start) {
            tokens.emplace_back(line, start, i - start);
        }
    }
    return tokens;
}
