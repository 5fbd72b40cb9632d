/*
 * Turns a RecordValue tree into JsonWriter calls. Each value kind maps onto one writer call, and
 * lists and nested records recurse through JsonValue and JsonFields, so the JSON nesting follows
 * the record's. JsonFields writes only keys and values, which requires an object already open in
 * the writer; JsonRecord adds the key and the object around it.
 */
#include "formats/json_record.h"

namespace swatchlog {

using chartkit::RecordValue;

void JsonValue(JsonWriter& json, const RecordValue& value) {
    switch (value.GetKind()) {
    case RecordValue::Kind::Null:
        json.Null();
        return;
    case RecordValue::Kind::Bool:
        json.Bool(value.AsBool());
        return;
    case RecordValue::Kind::Integer:
        json.Integer(value.AsInteger());
        return;
    case RecordValue::Kind::Number:
        // A negative Decimals means the record asks for no rounding, so the shortest exact form is
        // written.
        if (value.Decimals() < 0) {
            json.Number(value.AsNumber());
        } else {
            json.Number(value.AsNumber(), value.Decimals());
        }
        return;
    case RecordValue::Kind::Text:
        json.String(value.AsText());
        return;
    case RecordValue::Kind::List:
        // IsFlatList picks the one-line layout, which nested objects inherit from the writer.
        json.BeginArray(value.IsFlatList());
        for (const RecordValue& item : value.AsList()) {
            JsonValue(json, item);
        }
        json.EndArray();
        return;
    case RecordValue::Kind::Record:
        json.BeginObject();
        JsonFields(json, value.AsRecord());
        json.EndObject();
        return;
    }
}

void JsonFields(JsonWriter& json, const chartkit::Record& record) {
    for (const auto& [key, value] : record) {
        json.Key(key);
        JsonValue(json, value);
    }
}

void JsonRecord(JsonWriter& json, std::string_view key, const chartkit::Record& record) {
    json.Key(key);
    json.BeginObject();
    JsonFields(json, record);
    json.EndObject();
}

} // namespace swatchlog
