/*
 * Recognises spectral field names that follow one spelling, and rebuilds those names from the
 * pattern. Matcher fixes a Pattern from the first and the last sorted name: it reads both
 * wavelengths under each spelling in turn and requires an even step across the count of names.
 * Recognise then compares every name, in map order, with NameAt, and one mismatch rejects the
 * whole set. NameAt writes the lead, the zero-padded digits and the tail. NamesOnEngineGrid
 * rebuilds all the names and asks engine_spectrum::NameWatch whether a patch holding them as a map
 * would pass its values to the engine unchanged.
 */
#include "patch/spectral_name_pattern.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

#include "patch/engine_spectrum.h"
#include "patch/field_wavelength.h"

namespace spectral_name_pattern {
namespace {

struct Spelling {
    Form form;
    std::string_view lead;
    std::string_view tail;
};

constexpr Spelling kSpellings[] = {
    {Form::SpectralNm, "SPECTRAL_NM_", ""},
    {Form::Spectral, "SPECTRAL_", ""},
    {Form::NmLead, "NM", ""},
    {Form::NmTail, "", "NM"},
};

const Spelling* SpellingOf(Form form) {
    for (const Spelling& spelling : kSpellings) {
        if (spelling.form == form) {
            return &spelling;
        }
    }
    return nullptr;
}

// The digits between lead and tail as a wavelength: nothing unless they are
// all decimal digits and the value fits an int.
std::optional<int> DigitsBetween(std::string_view name, const Spelling& spelling) {
    // The name must be longer than the lead and tail together, so at least one digit remains.
    if (name.size() <= spelling.lead.size() + spelling.tail.size() ||
        name.substr(0, spelling.lead.size()) != spelling.lead ||
        name.substr(name.size() - spelling.tail.size()) != spelling.tail) {
        return std::nullopt;
    }
    const std::string_view digits = name.substr(
        spelling.lead.size(), name.size() - spelling.lead.size() - spelling.tail.size());
    std::int64_t value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
        // The check runs after each digit, so the int64 never overflows; "2147483648" is rejected.
        if (value > std::numeric_limits<int>::max()) {
            return std::nullopt;
        }
    }
    return static_cast<int>(value);
}

} // namespace

Matcher::Matcher(const std::string& first, const std::string& last, int count) {
    // Padded names all have one length, so first and last must match in size. A count below 1
    // leaves ok_ false.
    if (count < 1 || first.size() != last.size()) {
        return;
    }
    // The first spelling under which both names read as digits decides the pattern.
    for (const Spelling& spelling : kSpellings) {
        const auto startNm = DigitsBetween(first, spelling);
        const auto endNm = DigitsBetween(last, spelling);
        if (!startNm || !endNm) {
            continue;
        }
        const std::size_t digits = first.size() - spelling.lead.size() - spelling.tail.size();
        if (digits > std::numeric_limits<std::uint16_t>::max()) {
            // An oversized or uneven name ends matching outright instead of trying the next
            // spelling.
            return;
        }
        const std::int64_t span = std::int64_t{*endNm} - *startNm;
        // For first 380, last 730 and count 36, the span 350 divides by 35, giving a step of 10. A
        // single name needs equal ends.
        if (count == 1 ? span != 0 : (span <= 0 || span % (count - 1) != 0)) {
            return;
        }
        pattern_.form = spelling.form;
        pattern_.digits = static_cast<std::uint16_t>(digits);
        pattern_.startNm = *startNm;
        pattern_.stepNm = count == 1 ? 0 : static_cast<int>(span / (count - 1));
        pattern_.count = count;
        ok_ = true;
        return;
    }
}

bool Matcher::Matches(const std::string& name, int index) {
    // Once false, ok_ stays false, so later names cannot revive a rejected pattern.
    ok_ = ok_ && name == NameAt(pattern_, index);
    return ok_;
}

std::optional<Pattern> Matcher::Result() const {
    if (!ok_) {
        return std::nullopt;
    }
    return pattern_;
}

std::string NameAt(const Pattern& pattern, int index) {
    const Spelling* spelling = SpellingOf(pattern.form);
    if (spelling == nullptr) {
        return std::string();
    }
    // 24 characters hold any int64 in decimal, sign included.
    char digits[24];
    const auto written =
        std::to_chars(digits, digits + sizeof digits,
                      std::int64_t{pattern.startNm} + std::int64_t{pattern.stepNm} * index);
    const auto count = static_cast<std::size_t>(written.ptr - digits);
    // Shorter numbers are left-padded; with 3 digits, wavelength 50 becomes "050".
    const std::size_t zeros = count < pattern.digits ? pattern.digits - count : 0;
    std::string name;
    name.reserve(spelling->lead.size() + zeros + count + spelling->tail.size());
    name.append(spelling->lead);
    name.append(zeros, '0');
    name.append(digits, count);
    name.append(spelling->tail);
    return name;
}

bool NamesOnEngineGrid(const Pattern& pattern) {
    if (pattern.form == Form::None || pattern.count < 1) {
        return false;
    }
    std::vector<std::string> names;
    names.reserve(static_cast<std::size_t>(pattern.count));
    for (int i = 0; i < pattern.count; ++i) {
        names.push_back(NameAt(pattern, i));
    }
    // Seeded with the first name, the watch sees every name in order, as a patch filling its map
    // would.
    engine_spectrum::NameWatch watch(names.front());
    for (const std::string& name : names) {
        watch.See(name);
    }
    const char* marker = field_wavelength::MarkerIn(names.back());
    // Without a marker in the last name, the values cannot go to the engine unchanged.
    if (marker == nullptr) {
        return false;
    }
    // The values are checked per patch; here only the names count.
    const std::vector<double> usable(names.size(), 0.0);
    return watch.OnEngineGrid(names.front(), names.back(), marker, usable.data(), pattern.count);
}

} // namespace spectral_name_pattern
