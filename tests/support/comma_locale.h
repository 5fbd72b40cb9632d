// A global C++ locale whose numbers have a decimal comma and grouped thousands,
// as some locales have, for tests of text that must not depend on it.
#pragma once

#include <locale>
#include <string>

namespace test_support {

/// Makes the comma locale the global one while it lives, then puts the
/// previous one back.
class CommaLocale {
public:
    CommaLocale()
        : previous_(std::locale::global(std::locale(std::locale::classic(), new Facet))) {}
    ~CommaLocale() { std::locale::global(previous_); }
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;

private:
    struct Facet : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
        char do_thousands_sep() const override { return '.'; }
        std::string do_grouping() const override { return "\3"; }
    };
    std::locale previous_;
};

} // namespace test_support
