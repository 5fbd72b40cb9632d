// The first table of a chart file as words, split at blanks the way ArgyllCMS
// writes its files: the data format's names and each data row's cells. Tests
// take expected values from it independently of the reader under test.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace test_support {

struct TableWords {
    std::vector<std::string> fields;
    std::vector<std::vector<std::string>> rows;

    /// The position of `field` among the fields; fields.size() when absent.
    std::size_t Column(const std::string& field) const;
};

/// The words of the first table of `text`.
TableWords SplitFirstTable(const std::string& text);

} // namespace test_support
