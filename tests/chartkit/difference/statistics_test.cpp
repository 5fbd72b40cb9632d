// Statistics of colour differences: worked by hand on small lists.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "chartkit/difference/statistics.h"

namespace chartkit {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(Statistics, DescribeAndPercentilesOfAList) {
    // Sorted 1 2 3 4 10: mean 4, deviations -3 -2 -1 0 6, squares 9 4 1 0 36, over n = 5: 10.
    const std::vector<double> values{3, 1, 10, 4, 2};
    const Statistics s = Describe(values);
    EXPECT_EQ(s.count, 5u);
    EXPECT_EQ(s.skipped, 0u);
    EXPECT_DOUBLE_EQ(s.mean, 4);
    EXPECT_DOUBLE_EQ(s.median, 3);
    EXPECT_DOUBLE_EQ(s.stddev, std::sqrt(10.0));
    EXPECT_DOUBLE_EQ(s.min, 1);
    EXPECT_DOUBLE_EQ(s.max, 10);
    // Rank p / 100 * 4: p95 at 3.8 is 4 + 0.8 * 6, p25 at 1 is 2, p0 and p100 the ends.
    EXPECT_DOUBLE_EQ(Percentile(values, 95), 8.8);
    EXPECT_DOUBLE_EQ(Percentile(values, 25), 2);
    EXPECT_DOUBLE_EQ(Percentile(values, 0), 1);
    EXPECT_DOUBLE_EQ(Percentile(values, 100), 10);
    // An even count takes the median halfway: 1 2 | 4 10 gives 3.
    EXPECT_DOUBLE_EQ(Describe({10, 1, 4, 2}).median, 3);
}

TEST(Statistics, EmptyListsAndValuesThatCouldNotBeComputed) {
    // Non-finite values are left out and counted: 2 and 4 remain.
    const Statistics s = Describe({kNaN, 2, kInf, 4});
    EXPECT_EQ(s.count, 2u);
    EXPECT_EQ(s.skipped, 2u);
    EXPECT_DOUBLE_EQ(s.mean, 3);
    EXPECT_DOUBLE_EQ(s.stddev, 1);
    EXPECT_DOUBLE_EQ(s.max, 4);
    // One patch deviates by nothing; no patch gives no numbers rather than zeros.
    EXPECT_EQ(Describe({5}).stddev, 0.0);
    EXPECT_TRUE(std::isnan(Describe({kNaN}).mean));
    EXPECT_EQ(Describe({}).count, 0u);
    EXPECT_EQ(Percentile({}, 50), 0.0);
    EXPECT_TRUE(std::isnan(Percentile({1, 2}, kNaN)));
}

TEST(Statistics, WorstPatchesAndSignedMeans) {
    // A difference that could not be computed is worse than any number.
    EXPECT_TRUE(WorseDifference(kNaN, 1e300));
    EXPECT_FALSE(WorseDifference(1e300, kNaN));
    EXPECT_FALSE(WorseDifference(kNaN, kInf));
    EXPECT_FALSE(WorseDifference(kInf, kNaN));

    // (1 + 3) / 2, (2 - 2) / 2 ...; the entry with a NaN is left out.
    const ComponentMeans means =
        MeanComponents({{1, 2, 3, 4, 5}, {3, -2, 1, 0, -1}, {kNaN, 0, 0, 0, 0}});
    EXPECT_EQ(means.count, 2u);
    EXPECT_DOUBLE_EQ(means.mean.dL, 2);
    EXPECT_DOUBLE_EQ(means.mean.da, 0);
    EXPECT_DOUBLE_EQ(means.mean.db, 2);
    EXPECT_DOUBLE_EQ(means.mean.dC, 2);
    EXPECT_DOUBLE_EQ(means.mean.dH, 2);
    EXPECT_TRUE(std::isnan(MeanComponents({}).mean.dH));
}

} // namespace
} // namespace chartkit
