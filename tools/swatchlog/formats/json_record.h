// The layer's records (chartkit/records/record.h) as JSON: keys in the
// record's order, numbers rounded to the decimals the record gives, lists of
// plain values on one line.
#pragma once

#include <string_view>

#include "chartkit/records/record.h"
#include "formats/json_writer.h"

namespace swatchlog {

void JsonValue(JsonWriter& json, const chartkit::RecordValue& value);
/// The record's keys and values into the object open in `json`.
void JsonFields(JsonWriter& json, const chartkit::Record& record);
/// `key` and the record as an object of its own.
void JsonRecord(JsonWriter& json, std::string_view key, const chartkit::Record& record);

} // namespace swatchlog
