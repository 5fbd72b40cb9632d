/*
 * Reads reference_figures.txt into a PressFigures: each line's first word picks which map the rest
 * of the line fills, and lines with any other first word are skipped. ReadPressFigures keeps the
 * result in a function-local static, so the file is parsed on the first call and later calls share
 * it; a missing file throws runtime_error from that call, and a later call tries again.
 */
#include "press_figures.h"

#include <algorithm>
#include <fstream>
#include <locale>
#include <sstream>
#include <stdexcept>

namespace test_support {
namespace {

PressFigures Read() {
    std::ifstream in(PressSheet("reference_figures.txt"));
    if (!in) {
        throw std::runtime_error("cannot read tests/data/press/reference_figures.txt");
    }
    PressFigures figures;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        // Classic locale, so figures such as 0.25 read the same under a comma locale.
        words.imbue(std::locale::classic());
        std::string kind;
        words >> kind;
        if (kind == "product") {
            std::string status, filter;
            int nm = 0;
            double value = 0;
            words >> status >> filter >> nm >> value;
            // A later line with the same status, filter and nm overwrites the earlier value.
            figures.products[{status, filter}][nm] = value;
        } else if (kind == "density") {
            std::string sheet, status;
            std::size_t sample = 0;
            std::array<double, 4> d{};
            words >> sheet >> sample >> status >> d[0] >> d[1] >> d[2] >> d[3];
            auto& rows = figures.densities[{sheet, status}];
            // Rows only grow, to the largest sample id seen, so the 1-based id fits at sample - 1:
            // sample 3 on empty rows gives three rows, the first two all zero until their lines
            // come.
            rows.resize(std::max(rows.size(), sample));
            rows[sample - 1] = d;
        } else if (kind == "tvi") {
            std::string sheet, status, ink;
            double nominal = 0, tvi = 0;
            words >> sheet >> status >> ink >> nominal >> tvi;
            figures.tvi[{sheet, status, ink}][nominal] = tvi;
        } else if (kind == "verdict") {
            std::string sheet, preset, rule, outcome;
            double value = 0;
            words >> sheet >> preset >> rule >> value >> outcome;
            // Verdicts keep the order of the file's lines.
            figures.verdicts[{sheet, preset}].emplace_back(rule, value, outcome);
        } else if (kind == "colverify") {
            std::string sheet, sample;
            double de = 0;
            words >> sheet >> sample >> de;
            figures.colverify[sheet][sample] = de;
        }
    }
    return figures;
}

} // namespace

std::string PressSheet(const std::string& name) {
    // Only builds the path from the test data directory; nothing checks that the file exists.
    return std::string(REDAVUDEVA_TEST_DATA_DIR) + "/press/" + name;
}

const PressFigures& ReadPressFigures() {
    static const PressFigures figures = Read();
    return figures;
}

} // namespace test_support
