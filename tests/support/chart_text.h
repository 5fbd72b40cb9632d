// The text of a small chart file for tests: its first lines, the data format
// and one line per row.
#pragma once

#include <sstream>
#include <string>
#include <vector>

namespace test_support {

/// `lead` (the identification and any header lines, each ending in a line
/// break), NUMBER_OF_FIELDS where `stateFieldCount` (counted from `fields`),
/// the data format `fields` (names separated by blanks), NUMBER_OF_SETS and
/// `rows`, one per line.
inline std::string ChartText(const std::string& lead, const std::string& fields,
                             const std::vector<std::string>& rows, bool stateFieldCount = true) {
    std::string text = lead;
    if (stateFieldCount) {
        std::istringstream names(fields);
        std::size_t count = 0;
        for (std::string name; names >> name;) {
            ++count;
        }
        text += "NUMBER_OF_FIELDS " + std::to_string(count) + "\n";
    }
    text += "BEGIN_DATA_FORMAT\n" + fields + "\nEND_DATA_FORMAT\nNUMBER_OF_SETS " +
            std::to_string(rows.size()) + "\nBEGIN_DATA\n";
    for (const auto& row : rows) {
        text += row + "\n";
    }
    return text + "END_DATA\n";
}

} // namespace test_support
