// The press-control parts of the tool's output: the verdicts of tolerance
// rules with the patches a preset found missing as a table (as JSON they are
// the layer's records), the tone value increase of one sheet or of two side
// by side, as tables and as JSON.
#pragma once

#include <ostream>
#include <vector>

#include "chartkit/comparison/chart_check.h"
#include "chartkit/press/tone_comparison.h"
#include "formats/json_writer.h"
#include "formats/text_table.h"

namespace swatchlog {

/// The verdict table, a line per listed patch a rule found missing or per
/// tvi rule without values, and the summary line.
void PrintVerdictTable(const chartkit::ChartCheck& check, std::ostream& out);
/// "tone value increase ..." and one row per ink and tint both sheets have;
/// nothing when there is none.
void PrintToneComparison(const chartkit::ToneComparison& tones, std::ostream& out);
/// One row per ink and tint of one sheet (INK, NOMINAL, TONE_VALUE, TVI, PATCHES).
void PrintToneValues(const chartkit::ToneValues& values, TableFormat format, std::ostream& out);

/// "tone_values": method, status, rows (ink, nominal, reference, measured,
/// difference) and why.
void JsonToneComparison(JsonWriter& json, const chartkit::ToneComparison& tones);
/// The inks of one sheet: name, filter, steps (nominal, tone_value, tvi, patches), why.
void JsonToneValues(JsonWriter& json, const chartkit::ToneValues& values);

} // namespace swatchlog
