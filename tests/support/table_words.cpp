/*
 * Splits chart text into blank-separated words and sorts them by block: words between
 * BEGIN_DATA_FORMAT and END_DATA_FORMAT become field names, each non-empty line after BEGIN_DATA
 * becomes a row, and reading stops at the first END_DATA.
 */
#include "table_words.h"

#include <algorithm>
#include <sstream>

namespace test_support {

std::size_t TableWords::Column(const std::string& field) const {
    // With a name listed twice, the first position is returned.
    return static_cast<std::size_t>(std::find(fields.begin(), fields.end(), field) -
                                    fields.begin());
}

TableWords SplitFirstTable(const std::string& text) {
    TableWords table;
    std::istringstream lines(text);
    int part = 0; // 1 in the data format, 2 in the data block
    for (std::string line; std::getline(lines, line);) {
        std::istringstream split(line);
        std::vector<std::string> words;
        for (std::string word; split >> word;) {
            words.push_back(word);
        }
        if (words.empty()) {
            continue;
        }
        if (words[0] == "END_DATA") {
            break;
        }
        if (words[0] == "BEGIN_DATA_FORMAT" || words[0] == "BEGIN_DATA") {
            part = words[0] == "BEGIN_DATA" ? 2 : 1;
        } else if (words[0] == "END_DATA_FORMAT") {
            part = 0;
        } else if (part == 1) {
            table.fields.insert(table.fields.end(), words.begin(), words.end());
        } else if (part == 2) {
            table.rows.push_back(words);
        }
    }
    return table;
}

} // namespace test_support
