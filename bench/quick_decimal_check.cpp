// Checks the reader's quick decimal path against the general conversion on
// many millions of random tokens (32 million by default, or argv[1]); prints
// how many it took and stops at the first difference (exit status 1).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "decimal_tokens.h"
#include "it8/read/number_text.h"
#include "it8/read/quick_decimal.h"

using test_support::Bits;
using test_support::RandomDecimalToken;

int main(int argc, char** argv) {
    const long long count = argc > 1 ? std::atoll(argv[1]) : 32LL << 20;
    std::mt19937_64 random(20261207);
    long long taken = 0;
    for (long long n = 0; n < count; ++n) {
        std::string token = RandomDecimalToken(random);
        std::string pointed = token;
        double quick = 0.0;
        if (!it8::ReadQuickDecimal(token.data(), token.size(), quick)) {
            continue;
        }
        ++taken;
        const auto comma = pointed.find(',');
        if (comma != std::string::npos) {
            pointed[comma] = '.';
        }
        const it8::NumberScan general = it8::ScanNumber(pointed.data(), pointed.size());
        if (token != pointed || general.stop != pointed.size() ||
            Bits(general.value) != Bits(quick)) {
            std::printf("differs on \"%s\": quick %.17g, general %.17g\n", pointed.c_str(), quick,
                        general.value);
            return 1;
        }
    }
    std::printf("quick decimal path: %lld random tokens, %lld read quickly, all bit-identical "
                "to the general conversion\n",
                count, taken);
    return 0;
}
