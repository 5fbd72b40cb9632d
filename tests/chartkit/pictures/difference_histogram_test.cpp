// The classes of the difference picture and the bins of the histogram.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "chartkit/pictures/difference_classes.h"
#include "chartkit/pictures/difference_histogram.h"

namespace chartkit {
namespace {

TEST(DifferenceClasses, BoundsBelongToTheUpperClass) {
    EXPECT_EQ(DifferenceClassOf(0.0), 0u);
    EXPECT_EQ(DifferenceClassOf(0.999), 0u);
    EXPECT_EQ(DifferenceClassOf(1.0), 1u);
    EXPECT_EQ(DifferenceClassOf(4.99), 3u);
    EXPECT_EQ(DifferenceClassOf(5.0), 4u);
    EXPECT_EQ(DifferenceClassOf(10.0), 5u);
    EXPECT_EQ(DifferenceClassOf(1e9), 5u);
    EXPECT_EQ(DifferenceClassOf(std::nan("")), 5u);
}

TEST(DifferenceHistogram, BinsCountEveryFiniteDifferenceOnce) {
    EXPECT_EQ(BinWidth(4.0), 0.25);
    EXPECT_EQ(BinWidth(6.66), 0.5);
    EXPECT_EQ(BinWidth(12.25), 1.0);
    EXPECT_EQ(BinWidth(85.0), 3.0); // at most 40 bins: ceil(85 / 40)
    // Bins of 0.5: [0, 0.5) holds 0 and 0.49; 0.5 opens the second; 1.2 is in
    // the third; 6.66 in [6.5, 7), the fourteenth. NaN is left out.
    const std::vector<double> values{0.0, 0.49, 0.5, 1.2, 6.66, std::nan("")};
    const std::vector<std::size_t> counts = BinCounts(values, 0.5);
    ASSERT_EQ(counts.size(), 14u);
    EXPECT_EQ(counts[0], 2u);
    EXPECT_EQ(counts[1], 1u);
    EXPECT_EQ(counts[2], 1u);
    EXPECT_EQ(counts[13], 1u);
    EXPECT_EQ(BinCounts({}, 0.25), (std::vector<std::size_t>{0}));
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(BinWidth(inf), 1.0);
}

} // namespace
} // namespace chartkit
