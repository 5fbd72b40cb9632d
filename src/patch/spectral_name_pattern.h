// Spectral field names that follow one pattern, so that a patch can hold them
// as that pattern instead of as a map: a fixed lead-in or tail around the
// wavelength, written with the same number of digits in every name, the
// wavelengths evenly spaced. The names then sort by wavelength, so the i-th
// name in name order belongs to start + i * step.
#pragma once

#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>

#include "redavudeva/records.h"

namespace spectral_name_pattern {

/// How the wavelength is spelt; None means the names follow no pattern.
enum class Form : std::uint8_t {
    None = 0,
    SpectralNm = 1, ///< "SPECTRAL_NM_380"
    Spectral = 2,   ///< "SPECTRAL_380"
    NmLead = 3,     ///< "NM380"
    NmTail = 4,     ///< "380NM"
};

struct Pattern {
    Form form = Form::None;
    std::uint16_t digits = 0; ///< digits of every wavelength, zero-padded
    int startNm = 0;
    int stepNm = 0; ///< 0 for a single name
    int count = 0;
};

/// The largest number of values a patch's grid holds; a patch keeps the
/// values of names beyond them, with their names, in its map.
inline constexpr int kGridCapacity =
    static_cast<int>(sizeof(SpectralDataStruct::values) / sizeof(double));

/// The pattern of `names` (the keys in their map order), when every one of
/// them is exactly the name the pattern gives at its position; nothing
/// otherwise.
template <typename Value>
std::optional<Pattern> Recognise(const std::map<std::string, Value>& names);

/// The name at position `index` (0 .. count - 1).
std::string NameAt(const Pattern& pattern, int index);

/// Whether these names let the values go to the colour engine as they are,
/// answered as a patch answers it from its map (engine_spectrum::NameWatch),
/// before the values are looked at.
bool NamesOnEngineGrid(const Pattern& pattern);

/// Checks the sorted names one by one; Recognise drives it.
class Matcher {
public:
    /// Takes the first and the last name: together they fix the pattern.
    Matcher(const std::string& first, const std::string& last, int count);
    /// Whether `name` is the pattern's name at `index`; false for all after a mismatch.
    bool Matches(const std::string& name, int index);
    std::optional<Pattern> Result() const;

private:
    Pattern pattern_;
    bool ok_ = false;
    std::string expected_;
};

template <typename Value>
std::optional<Pattern> Recognise(const std::map<std::string, Value>& names) {
    if (names.empty() || names.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        return std::nullopt;
    }
    Matcher matcher(names.begin()->first, names.rbegin()->first, static_cast<int>(names.size()));
    int index = 0;
    for (const auto& entry : names) {
        if (!matcher.Matches(entry.first, index++)) {
            return std::nullopt;
        }
    }
    return matcher.Result();
}

} // namespace spectral_name_pattern
