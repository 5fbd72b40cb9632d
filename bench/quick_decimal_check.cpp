// Checks the reader's quick decimal path against the general conversion on
// many millions of random tokens (32 million by default, or argv[1]); prints
// how many it took and stops at the first difference (exit status 1).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "it8/read/number_text.h"
#include "it8/read/quick_decimal.h"

namespace {

std::uint64_t Bits(double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Signs, up to 20 integer and 24 fraction digits, points and commas, runs of
// nines and zeros: the common forms and the edges of the quick path's limits.
std::string RandomToken(std::mt19937_64& random) {
    std::uniform_int_distribution<int> pick(0, 99);
    std::string token;
    const int sign = pick(random);
    token += sign < 10 ? "-" : sign < 13 ? "+" : "";
    const auto digits = [&](int count) {
        const int kind = pick(random);
        for (int i = 0; i < count; ++i) {
            token += kind < 4 ? '9' : kind < 8 ? '0' : static_cast<char>('0' + pick(random) % 10);
        }
    };
    digits(1 + pick(random) % (pick(random) < 80 ? 4 : 20));
    if (pick(random) < 85) {
        token += pick(random) < 15 ? ',' : '.';
        digits(1 + pick(random) % (pick(random) < 80 ? 6 : 24));
    }
    return token;
}

} // namespace

int main(int argc, char** argv) {
    const long long count = argc > 1 ? std::atoll(argv[1]) : 32LL << 20;
    std::mt19937_64 random(20261207);
    long long taken = 0;
    for (long long n = 0; n < count; ++n) {
        std::string token = RandomToken(random);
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
