// The quick reading of plain decimal tokens against the general conversion and
// the C library's strtod, on random tokens of every length the quick path takes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "decimal_tokens.h"
#include "it8/read/number_text.h"
#include "it8/read/quick_decimal.h"

using test_support::Bits;
using test_support::RandomDecimalToken;

TEST(QuickDecimal, AgreesWithTheGeneralConversionOnRandomTokens) {
    std::mt19937_64 random(20261207);
    long long taken = 0;
    constexpr int kTokens = 1 << 19;
    for (int n = 0; n < kTokens; ++n) {
        const std::string token = RandomDecimalToken(random);
        std::string quickText = token;
        double quick = 0.0;
        if (!it8::ReadQuickDecimal(quickText.data(), quickText.size(), quick)) {
            ASSERT_EQ(quickText, token) << "a token not taken is left alone";
            continue;
        }
        ++taken;
        // What the general reading gives: a comma read as the point it stands for.
        std::string pointed = token;
        const auto comma = pointed.find(',');
        if (comma != std::string::npos) {
            pointed[comma] = '.';
        }
        ASSERT_EQ(quickText, pointed) << token;
        const it8::NumberScan general = it8::ScanNumber(pointed.data(), pointed.size());
        ASSERT_EQ(general.stop, pointed.size()) << token;
        ASSERT_EQ(Bits(quick), Bits(general.value)) << token;
        ASSERT_EQ(Bits(quick), Bits(std::strtod(pointed.c_str(), nullptr))) << token;
    }
    // Most tokens are of the common forms; the rest went the long way.
    EXPECT_GT(taken, kTokens / 2);
    EXPECT_LT(taken, kTokens);
}

TEST(QuickDecimal, LeavesOtherFormsToTheGeneralConversion) {
    for (const char* text :
         {"", "-", "+", ".5", "5.", "1.2.3", "1,2,3", "1e5", "0x10", " 1", "1 ", "inf", "nan",
          "12345678901234567890", "9007199254740993", "1.00000000000000000000001", "--1", "1-"}) {
        std::string token = text;
        double value = 42.0;
        EXPECT_FALSE(it8::ReadQuickDecimal(token.data(), token.size(), value)) << text;
        EXPECT_EQ(token, text);
        EXPECT_EQ(value, 42.0);
    }
    // The limits it still takes: 2^53 and 22 fraction digits.
    std::string largest = "9007199254740992";
    double value = 0.0;
    ASSERT_TRUE(it8::ReadQuickDecimal(largest.data(), largest.size(), value));
    EXPECT_EQ(value, 9007199254740992.0);
    std::string negativeZero = "-0,0";
    ASSERT_TRUE(it8::ReadQuickDecimal(negativeZero.data(), negativeZero.size(), value));
    EXPECT_TRUE(value == 0.0 && std::signbit(value));
    EXPECT_EQ(negativeZero, "-0.0");
}
