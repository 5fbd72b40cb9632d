/*
 * Parses the spec2cie fixture line by line into sets, skipping blank and '#' lines. A "set" line
 * opens a new set and fills its grid from first, last and step, and the "spectrum" and "lab" lines
 * that follow it add to the latest set, so they must come after a set line. An unreadable file
 * gives an empty vector.
 */
#include "condition_reference.h"

#include <fstream>
#include <sstream>

namespace test_support {

std::vector<ReferenceSet> ReadConditionReference() {
    std::vector<ReferenceSet> sets;
    std::ifstream in(std::string(REDAVUDEVA_TEST_DATA_DIR) +
                     "/spectra/reference_conditions_tcs.txt");
    for (std::string line, word; std::getline(in, line);) {
        std::istringstream words(line);
        // Classic locale, so a decimal point still parses while a test has made a comma locale
        // global.
        words.imbue(std::locale::classic());
        if (line.empty() || line[0] == '#' || !(words >> word)) {
            continue;
        }
        if (word == "set") {
            int first = 0, last = 0, step = 0;
            sets.emplace_back();
            words >> sets.back().name >> first >> last >> step;
            for (int nm = first; nm <= last; nm += step) {
                sets.back().wavelengths.push_back(nm);
            }
        } else if (word == "spectrum") {
            // The word after "spectrum" is dropped; every spectrum's numbers go into one flat
            // vector, row after row.
            words >> word;
            for (double value; words >> value;) {
                sets.back().spectra.push_back(value);
            }
        } else if (word == "lab") {
            std::string condition, sample;
            ReferenceLab lab;
            words >> condition >> sample >> lab.l >> lab.a >> lab.b;
            sets.back().lab[condition].push_back(lab);
        }
    }
    return sets;
}

} // namespace test_support
