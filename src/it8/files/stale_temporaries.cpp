/*
 * Recognizes the names TemporaryName makes: the prefix, a run of decimal digits, then ".tmp".
 */
#include "it8/files/stale_temporaries.h"

namespace it8::files {

bool IsTemporaryName(const std::string& name, const std::string& prefix) {
    const std::string suffix = ".tmp";
    // The strict length test demands at least one digit, so "prefix.tmp" alone is rejected.
    if (name.size() <= prefix.size() + suffix.size() ||
        name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
        return false;
    }
    const std::string digits =
        name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    return digits.find_first_not_of("0123456789") == std::string::npos;
}

} // namespace it8::files
