// Illuminant and observer names: the spellings chart files use, mapped onto the
// illuminants the CIE tables hold and the two CIE observers.
#include "chartkit/colorimetry/condition.h"

#include <cstddef>

#include "chartkit/colorimetry/cie_tables.h"

namespace chartkit {
namespace {

// Upper-case ASCII without blanks, quotes, hyphens, underscores and degree signs
// (UTF-8 and Latin-1), and without the given filler words.
std::string Squeezed(std::string_view text, std::initializer_list<std::string_view> fillers) {
    // Works byte by byte, so a non-ASCII letter passes through unchanged and only a to z are
    // folded to upper case.
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // The two-byte UTF-8 degree sign is dropped whole by also skipping its second byte; a lone
        // 0xB0 is caught below as the Latin-1 sign.
        if (byte == 0xC2 && i + 1 < text.size() &&
            static_cast<unsigned char>(text[i + 1]) == 0xB0) {
            ++i;
            continue;
        }
        if (byte == 0xB0 || byte == ' ' || byte == '\t' || byte == '"' || byte == '-' ||
            byte == '_') {
            continue;
        }
        result += (byte >= 'a' && byte <= 'z') ? static_cast<char>(byte - 'a' + 'A')
                                               : static_cast<char>(byte);
    }
    // Fillers are removed in the order given, each until none is left. Order matters: "10 degrees"
    // squeezes to "10DEGREES", and removing "DEGREES" gives "10", whereas removing "DEG" first
    // would leave "10REES".
    for (const std::string_view filler : fillers) {
        for (std::size_t at; (at = result.find(filler)) != std::string::npos;) {
            result.erase(at, filler.size());
        }
    }
    return result;
}

} // namespace

bool operator==(const Condition& first, const Condition& second) {
    return first.illuminant == second.illuminant && first.observer == second.observer;
}

// This compares against the defaults of Condition, so changing those defaults changes which
// condition takes the library's path.
bool IsLibraryCondition(const Condition& condition) {
    return condition == Condition{};
}

bool operator!=(const Condition& first, const Condition& second) {
    return !(first == second);
}

// One entry per CIE table, in table order, with the source prefixed by kSourcePackage and ": ".
std::vector<IlluminantInfo> KnownIlluminants() {
    std::vector<IlluminantInfo> result;
    for (const auto& table : cie_tables::kIlluminants) {
        result.push_back({table.name, table.description,
                          std::string(cie_tables::kSourcePackage) + ": " + table.source});
    }
    return result;
}

// Each illuminant gives two entries, 2° before 10°, so there are twice as many entries as tables.
std::vector<Condition> ComputableConditions() {
    std::vector<Condition> result;
    for (const auto& table : cie_tables::kIlluminants) {
        result.push_back({table.name, Observer::kCie1931TwoDegree});
        result.push_back({table.name, Observer::kCie1964TenDegree});
    }
    return result;
}

std::optional<std::string> IlluminantName(std::string_view text) {
    std::string name = Squeezed(text, {"CIE", "ILLUMINANT", "STANDARD"});
    // Any squeezed name longer than two characters that starts with FL loses its L, so "FL2"
    // becomes "F2". For example, "CIE Illuminant d-65" squeezes to "D65" once the fillers are
    // gone.
    if (name.size() > 2 && name[0] == 'F' && name[1] == 'L') { // FL11, the newer name of F11
        name.erase(1, 1);
    }
    for (const auto& table : cie_tables::kIlluminants) {
        if (name == table.name) {
            // The squeezed text equals the table name here, so the canonical spelling is what is
            // returned.
            return name;
        }
    }
    return std::nullopt;
}

std::optional<Observer> ObserverFromText(std::string_view text) {
    std::string name = Squeezed(text, {"CIE", "STANDARD", "OBSERVER", "DEGREES", "DEGREE", "DEG"});
    // This runs after the fillers are gone, so "2.0 degrees" becomes "2.0" and then "2".
    if (name.size() > 2 && name.compare(name.size() - 2, 2, ".0") == 0) {
        name.erase(name.size() - 2);
    }
    // "19312" and "196410" are what "1931_2" and "1964_10" squeeze to.
    if (name == "2" || name == "1931" || name == "19312") {
        return Observer::kCie1931TwoDegree;
    }
    if (name == "10" || name == "1964" || name == "196410") {
        return Observer::kCie1964TenDegree;
    }
    return std::nullopt;
}

// The illuminant is checked first, so when both names are unknown the failure is
// kUnknownIlluminant.
Computed<Condition> MakeCondition(std::string_view illuminant, std::string_view observer) {
    const std::optional<std::string> name = IlluminantName(illuminant);
    if (!name) {
        return ColorimetryFailure::kUnknownIlluminant;
    }
    const std::optional<Observer> angle = ObserverFromText(observer);
    if (!angle) {
        return ColorimetryFailure::kUnknownObserver;
    }
    return Condition{*name, *angle};
}

const char* ObserverName(Observer observer) {
    // Any value that is not the 10 degree observer names the 2 degree one.
    return observer == Observer::kCie1964TenDegree ? "10°" : "2°";
}

std::string ConditionName(const Condition& condition) {
    return condition.illuminant + "/" + ObserverName(condition.observer);
}

} // namespace chartkit
