// The press sheets of tests/data/press/ and the figures computed for them with
// python3-colormath and ArgyllCMS colverify (make_press_sheets.py there says
// how): densities, Murray-Davies TVI, preset verdicts, media-relative dE*ab.
#pragma once

#include <array>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace test_support {

/// The path of a file of tests/data/press/ ("wedge_fail.it8").
std::string PressSheet(const std::string& name);

struct PressFigures {
    /// {status, filter} -> nm -> product (peak 100), as colormath ships them;
    /// status "ISO" filter "visual" for the ISO visual product.
    std::map<std::pair<std::string, std::string>, std::map<int, double>> products;
    /// {sheet, status} -> per sample (1-based id - 1) red, green, blue, visual.
    std::map<std::pair<std::string, std::string>, std::vector<std::array<double, 4>>> densities;
    /// {sheet, status, ink letter} -> nominal -> TVI.
    std::map<std::tuple<std::string, std::string, std::string>, std::map<double, double>> tvi;
    /// {sheet, preset} -> rule text, value, outcome ("pass", "fail") in order.
    std::map<std::pair<std::string, std::string>,
             std::vector<std::tuple<std::string, double, std::string>>>
        verdicts;
    /// sheet -> sample id -> colverify -N dE*ab from its reference.
    std::map<std::string, std::map<std::string, double>> colverify;
};

/// The figures of reference_figures.txt.
const PressFigures& ReadPressFigures();

} // namespace test_support
