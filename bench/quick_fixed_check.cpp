// Checks the writers' quick fixed-notation path against the general conversion
// (std::to_chars, which gives printf's "%.Nf" text in the classic locale) on
// many millions of random values (32 million by default, or argv[1]); prints
// how many it took and stops at the first difference (exit status 1).
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <system_error>

#include "it8/write/number_format.h"

namespace {

double FromBits(std::uint64_t bits) {
    double value = 0.0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Chart-like values of every magnitude, values next to the halves where
// rounding turns, runs of nines that carry into a new digit, integers, and
// doubles of any bit pattern (NaN, infinities, subnormals, huge values).
double RandomValue(std::mt19937_64& random, int decimals) {
    std::uniform_int_distribution<int> pick(0, 99);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const double sign = pick(random) < 20 ? -1.0 : 1.0;
    const int kind = pick(random);
    if (kind < 40) {
        const int exponent = pick(random) < 70 ? pick(random) % 3 : pick(random) % 26 - 11;
        return sign * unit(random) * std::pow(10.0, exponent);
    }
    if (kind < 70) {
        // (k + 1/2) / 10^decimals and its neighbours one or two steps away.
        const auto k =
            static_cast<double>(random() % (pick(random) < 50 ? 100000 : 10000000000000));
        double value = (k + 0.5) / std::pow(10.0, decimals);
        for (int steps = pick(random) % 5 - 2; steps != 0; steps += steps > 0 ? -1 : 1) {
            value = std::nextafter(value, steps > 0 ? 1e300 : -1e300);
        }
        return sign * value;
    }
    if (kind < 80) {
        // 9.99995, 99.9999949..., 0.0099999: nines that carry when rounded.
        const int nines = 1 + pick(random) % 16;
        const int point = pick(random) % 14 - 6;
        double value = 1.0 - std::pow(10.0, -nines);
        value *= std::pow(10.0, point);
        if (pick(random) < 50) {
            value = std::nextafter(value, pick(random) < 50 ? 0.0 : 1e300);
        }
        return sign * value;
    }
    if (kind < 88) {
        return sign * static_cast<double>(random() % 100000000);
    }
    return FromBits(random());
}

} // namespace

int main(int argc, char** argv) {
    const long long count = argc > 1 ? std::atoll(argv[1]) : 32LL << 20;
    std::mt19937_64 random(20261207);
    char quick[512];
    char general[512]; // the longest, -DBL_MAX with 12 decimals, takes 322 characters
    long long fitted = 0;
    for (long long n = 0; n < count; ++n) {
        // The writers use 2 and 5 decimals; the quick path covers 0 to 9.
        const int choice = static_cast<int>(random() % 8);
        const int decimals = choice < 3 ? 2 : choice < 6 ? 5 : static_cast<int>(random() % 13);
        const double value = RandomValue(random, decimals);
        const auto expected = std::to_chars(general, general + sizeof general, value,
                                            std::chars_format::fixed, decimals);
        if (expected.ec != std::errc()) {
            std::printf("the general conversion failed on %.17g\n", value);
            return 1;
        }
        const auto length = static_cast<std::size_t>(expected.ptr - general);
        // A room from none to a little more than the text: the quick path must
        // refuse exactly the texts that do not fit.
        const std::size_t room =
            random() % 4 == 0 ? static_cast<std::size_t>(random() % (length + 3)) : sizeof quick;
        const char* const end = it8::FormatFixedInto(quick, room, value, decimals);
        const bool fits = length <= room;
        if ((end != nullptr) != fits ||
            (end != nullptr && (static_cast<std::size_t>(end - quick) != length ||
                                std::memcmp(quick, general, length) != 0))) {
            std::printf("differs on %.17g with %d decimals in a room of %zu: quick \"%.*s\", "
                        "general \"%.*s\"\n",
                        value, decimals, room, end != nullptr ? static_cast<int>(end - quick) : 0,
                        quick, static_cast<int>(length), general);
            return 1;
        }
        fitted += end != nullptr ? 1 : 0;
    }
    std::printf("quick fixed notation: %lld random values, %lld of them fitting their room, all "
                "byte-identical to the general conversion\n",
                count, fitted);
    return 0;
}
