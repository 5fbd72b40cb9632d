// The ArgyllCMS spec2cie reference for colour under several conditions:
// tests/data/spectra/reference_conditions_tcs.txt (provenance in the file).
#pragma once

#include <map>
#include <string>
#include <vector>

namespace test_support {

struct ReferenceLab {
    double l = 0.0;
    double a = 0.0;
    double b = 0.0;
};

/// The 15 CIE test colour samples on one wavelength grid, with spec2cie's
/// L*a*b* under each condition ("D65/10", "A/2" ...).
struct ReferenceSet {
    std::string name; ///< "10nm_380_780"
    std::vector<double> wavelengths;
    std::vector<double> spectra; ///< 15 rows of reflectance factors
    std::map<std::string, std::vector<ReferenceLab>> lab;
};

/// Every set of the fixture, in file order.
std::vector<ReferenceSet> ReadConditionReference();

} // namespace test_support
