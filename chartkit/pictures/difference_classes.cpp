/*
 * Holds the fixed table of difference classes and maps a difference to its class. The mapping
 * scans the table for the first upper bound the value lies below, and it sends non-finite
 * differences to the last class.
 */
#include "chartkit/pictures/difference_classes.h"

#include <cmath>
#include <limits>

namespace chartkit {

const std::vector<DifferenceClass>& DifferenceClasses() {
    static const std::vector<DifferenceClass> classes{
        {0.0, 1.0, "#1a9850", "below 1"},
        {1.0, 2.0, "#91cf60", "1 to 2"},
        {2.0, 3.0, "#d9c21a", "2 to 3"},
        {3.0, 5.0, "#fc8d59", "3 to 5"},
        {5.0, 10.0, "#e34a33", "5 to 10"},
        {10.0, std::numeric_limits<double>::infinity(), "#7f0000", "10 or more"}};
    return classes;
}

// Example: 2.5 is not below 1.0 or 2.0 but is below 3.0, so the index is 2. A negative difference
// is below the first bound and lands in class 0.
std::size_t DifferenceClassOf(double difference) {
    const auto& classes = DifferenceClasses();
    if (!std::isfinite(difference)) {
        return classes.size() - 1;
    }
    for (std::size_t i = 0; i < classes.size(); ++i) {
        if (difference < classes[i].below) {
            return i;
        }
    }
    return classes.size() - 1;
}

} // namespace chartkit
