// Numbers as chartkit writes them: a decimal point whatever the locale.
#include <gtest/gtest.h>

#include <limits>

#include "chartkit/text/number_format.h"
#include "comma_locale.h"

namespace chartkit {
namespace {

TEST(NumberFormat, PointWhateverTheLocaleNoNegativeZero) {
    {
        const test_support::CommaLocale comma;
        EXPECT_EQ(FormatFixed(1234.5, 2), "1234.50");
        EXPECT_EQ(FormatShortest(0.1), "0.1");
    }
    EXPECT_EQ(FormatFixed(-0.004, 2), "0.00");
    EXPECT_EQ(FormatFixed(-std::numeric_limits<double>::infinity(), 2), "-inf");
}

} // namespace
} // namespace chartkit
