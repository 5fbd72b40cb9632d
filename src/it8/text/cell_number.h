// Whether a cell of a data row is a number, and which: the whole cell must be
// one, as the reader writes numbers (sign, digits with one decimal point or
// comma, exponent), or one of the words for a non-finite value (nan, inf).
// "12x", "75.25.3", "n/a" and "" are not numbers. The same whatever the locale.
#pragma once

#include <optional>
#include <string_view>

namespace it8::text {

/// Whether the cell is wholly a number (CellNumber gives a value), without
/// converting it.
bool IsCellNumber(std::string_view text);

/// The value of a cell that is wholly a number; nothing otherwise.
std::optional<double> CellNumber(std::string_view text);

/// Whether the whole text is written as a finite number (sign, digits with at
/// most one '.' or ',', an exponent with digits), without converting it.
bool IsNumberText(std::string_view text);

} // namespace it8::text
