// Random decimal tokens for checking the reader's quick decimal path against
// the general conversion (a test and a long check in bench/), and the bits of
// a double to compare them exactly.
#pragma once

#include <cstdint>
#include <cstring>
#include <random>
#include <string>

namespace test_support {

inline std::uint64_t Bits(double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Signs, up to 20 integer and 24 fraction digits, points and commas, runs of
// nines and zeros: the common forms and the edges of the quick path's limits;
// some fall outside the quick forms.
inline std::string RandomDecimalToken(std::mt19937_64& random) {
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

} // namespace test_support
