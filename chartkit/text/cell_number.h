// Whether a cell of a data row is a number: the chart text model's rule,
// which the reader applies too where it is told to read text cells as no value.
#pragma once

#include "it8/text/cell_number.h"

namespace chartkit {

using it8::text::CellNumber;
using it8::text::IsNumberText;

} // namespace chartkit
