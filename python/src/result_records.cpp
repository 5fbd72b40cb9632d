/*
 * Converts chartkit record values to Python objects recursively. FromRecordValue switches on the
 * kind, lists and nested records recurse through FromRecord, and FromRecord fills a new dict
 * through AddRecord in the record's own order.
 */
#include "result_records.h"

#include "text_conversion.h"

namespace redavudeva_python {

using chartkit::RecordValue;

py::object FromRecordValue(const RecordValue& value) {
    switch (value.GetKind()) {
    case RecordValue::Kind::Null:
        // Null breaks out of the switch to the final none, which also covers any kind not listed.
        break;
    case RecordValue::Kind::Bool:
        return py::bool_(value.AsBool());
    case RecordValue::Kind::Integer:
        return py::int_(value.AsInteger());
    case RecordValue::Kind::Number:
        return py::float_(value.AsNumber());
    case RecordValue::Kind::Text:
        return TextFromBytes(value.AsText());
    case RecordValue::Kind::List: {
        py::list list;
        for (const RecordValue& item : value.AsList()) {
            list.append(FromRecordValue(item));
        }
        return std::move(list);
    }
    case RecordValue::Kind::Record:
        return FromRecord(value.AsRecord());
    }
    return py::none();
}

py::dict FromRecord(const chartkit::Record& record) {
    py::dict dict;
    AddRecord(dict, record);
    return dict;
}

void AddRecord(py::dict& dict, const chartkit::Record& record) {
    for (const auto& [key, value] : record) {
        // A repeated key would overwrite the earlier value in the dict.
        dict[py::str(key)] = FromRecordValue(value);
    }
}

} // namespace redavudeva_python
