// Viewing conditions of colour from spectra: an illuminant and a CIE observer,
// named in the spellings chart files and people use.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "chartkit/colorimetry/computed.h"

namespace chartkit {

enum class Observer {
    kCie1931TwoDegree,
    kCie1964TenDegree,
};

/// An illuminant (by its name in IlluminantNames(), "D50", "F11") and an observer.
struct Condition {
    std::string illuminant = "D50";
    Observer observer = Observer::kCie1931TwoDegree;
};

bool operator==(const Condition& first, const Condition& second);

/// The condition the library derives its patches' colour under, D50 and the
/// CIE 1931 2 degree observer: colour from spectra under it takes the
/// library's own path (SpectralWeights), so that every face gives the values
/// the library's patches hold.
bool IsLibraryCondition(const Condition& condition);
bool operator!=(const Condition& first, const Condition& second);

/// An illuminant the project has spectral data for, with where the data come from.
struct IlluminantInfo {
    std::string name;        ///< "D65"
    std::string description; ///< "CIE standard illuminant D65"
    std::string source;      ///< "colord-data: /usr/share/colord/illuminant/CIE-D65.sp"
};

/// Every illuminant the project can compute with, A first.
std::vector<IlluminantInfo> KnownIlluminants();

/// Every condition the project can compute: each known illuminant with either observer.
std::vector<Condition> ComputableConditions();

/// The name of a known illuminant from a spelling of it, ignoring case, blanks,
/// hyphens, underscores and the words CIE, ILLUMINANT and STANDARD ("d65",
/// "CIE D65", "CIE-D65", "Illuminant D65"; "FL11" for F11); none for others.
std::optional<std::string> IlluminantName(std::string_view text);

/// The observer from a spelling of it: "2", "2°", "2 degree", "1931", "CIE 1931",
/// "1931_2" for the 2 degree observer; "10", "10°", "10 deg", "1964", "CIE 1964",
/// "1964_10" for the 10 degree one; none for others.
std::optional<Observer> ObserverFromText(std::string_view text);

/// The condition of an illuminant and an observer given as text (the spellings
/// above); kUnknownIlluminant or kUnknownObserver for one the project lacks.
Computed<Condition> MakeCondition(std::string_view illuminant, std::string_view observer);

/// "2°" or "10°".
const char* ObserverName(Observer observer);

/// "D65/10°".
std::string ConditionName(const Condition& condition);

} // namespace chartkit
