// A chart's identity in Python: sample ids (an object array of str), names
// (SAMPLE_NAME) and locations (SAMPLE_LOC) as lists of str, each settable
// with texts of any length; and Argyll's device columns as n-colour channels.
#pragma once

#include <string>
#include <vector>

#include "chart_object.h"

#include "chartkit/model/chart_model.h"

namespace redavudeva_python {

/// Sets the chart's names and locations from the table's SAMPLE_NAME and
/// SAMPLE_LOC (empty strings where the table has no such field).
void PutLabels(const chartkit::Chart& chart, ChartObject& out);

/// Where the library reads no device channels of the file but it has Argyll's
/// device columns (CMYKOG_C ..., CMYKcm_c, GRAY_K), those as ncolor and
/// ncolor_names, and the device named after them ("CMYKOG").
void PutArgyllChannels(const chartkit::Chart& chart, ChartObject& out);

/// TextsArgument's count when any number of texts will do.
constexpr std::size_t kAnyCount = static_cast<std::size_t>(-1);

/// `value` as `count` texts (a str each; ids also take whole numbers, written
/// in decimal): ValueError for another count, TypeError for another kind.
py::list TextsArgument(const py::handle& value, const char* name, std::size_t count, bool numbers);

/// An object array holding the list's items (texts of any length each).
py::array ObjectArray(const py::list& items);

/// ValueError when the ids name a patch twice (by their pairing key: "007"
/// and "7" are one), the padding id 0 of a CTI1 or CTI2 table aside.
void RefuseRepeatedIds(const std::vector<std::string>& ids, const std::string& identification);

/// The sample_ids, names and locations properties, with their setters.
void RegisterIdentity(py::class_<ChartObject>& chart);

} // namespace redavudeva_python
