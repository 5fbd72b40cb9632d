/*
 * Builds the RecordValue variants: each factory sets the kind and fills only the member that kind
 * reads, leaving the rest at their defaults. Lists and records nest RecordValues, and Blanked
 * gives a record's keys with null values.
 */
#include "chartkit/records/record.h"

#include <algorithm>

namespace chartkit {

RecordValue RecordValue::Bool(bool value) {
    RecordValue result;
    result.kind_ = Kind::Bool;
    // A Bool is kept in integer_ as 1 or 0, which AsBool tests for non-zero.
    result.integer_ = value ? 1 : 0;
    return result;
}

RecordValue RecordValue::Integer(long long value) {
    RecordValue result;
    result.kind_ = Kind::Integer;
    result.integer_ = value;
    return result;
}

RecordValue RecordValue::Count(std::size_t value) {
    // A count is stored as a signed integer, so it reads back as the Integer kind.
    return Integer(static_cast<long long>(value));
}

RecordValue RecordValue::Number(double value, int decimals) {
    RecordValue result;
    result.kind_ = Kind::Number;
    result.number_ = value;
    // integer_ also holds the decimals, which Decimals reads back.
    result.integer_ = decimals;
    return result;
}

RecordValue RecordValue::Text(std::string value) {
    RecordValue result;
    result.kind_ = Kind::Text;
    result.text_ = std::move(value);
    return result;
}

RecordValue RecordValue::List(RecordList values) {
    RecordValue result;
    result.kind_ = Kind::List;
    result.list_ = std::move(values);
    return result;
}

RecordValue RecordValue::Texts(const std::vector<std::string>& values) {
    RecordList list;
    list.reserve(values.size());
    for (const std::string& value : values) {
        list.push_back(Text(value));
    }
    return List(std::move(list));
}

RecordValue RecordValue::Numbers(const std::vector<double>& values, bool nullIfEmpty) {
    if (values.empty() && nullIfEmpty) {
        // The default value is Null, so an empty vector with nullIfEmpty writes as null instead of
        // an empty list.
        return {};
    }
    RecordList list;
    list.reserve(values.size());
    for (const double value : values) {
        list.push_back(Number(value));
    }
    return List(std::move(list));
}

RecordValue RecordValue::Keyed(Record fields) {
    RecordValue result;
    result.kind_ = Kind::Record;
    result.record_ = std::move(fields);
    return result;
}

bool RecordValue::IsFlatList() const {
    return kind_ == Kind::List &&
           std::none_of(list_.begin(), list_.end(), [](const RecordValue& v) {
               return v.kind_ == Kind::List || v.kind_ == Kind::Record;
           });
}

Record Blanked(const Record& record) {
    Record blank;
    blank.reserve(record.size());
    for (const auto& field : record) {
        // Keys and order stay, so a failed result has the same fields as a good one.
        blank.emplace_back(field.first, RecordValue());
    }
    return blank;
}

} // namespace chartkit
