// The common number forms of chart tokens read without the general conversion.
#pragma once

#include <cstddef>

namespace it8 {

/// Reads a token that is exactly an optional sign, decimal digits and optionally
/// a decimal point or comma with more digits ("-12.345", "0,5", "100"), of at
/// most 2^53 without its point and at most 22 digits after it. Those values
/// are exact as the quotient of two doubles, so the result is the correctly
/// rounded one the general conversion gives. A comma becomes a point in the
/// token, as ParseNumberInPlace leaves it. False, touching nothing, for any
/// other text.
bool ReadQuickDecimal(char* text, std::size_t size, double& value);

} // namespace it8
