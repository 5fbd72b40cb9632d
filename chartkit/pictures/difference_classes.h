// Classes of colour difference for pictures: below 1 (not seen side by side),
// 1 to 2, 2 to 3, 3 to 5, 5 to 10 and 10 or more, each with a marker colour
// from green to red.
#pragma once

#include <string>
#include <vector>

namespace chartkit {

struct DifferenceClass {
    double from = 0.0;  ///< the class holds differences from `from` ...
    double below = 0.0; ///< ... to below `below` (infinity for the last)
    const char* colour; ///< "#rrggbb"
    std::string name;   ///< "1-2", "10 or more"
};

const std::vector<DifferenceClass>& DifferenceClasses();
/// The index of the class of `difference`; the last class for a non-finite one.
std::size_t DifferenceClassOf(double difference);

} // namespace chartkit
