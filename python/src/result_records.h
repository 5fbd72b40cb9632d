// The layer's records (chartkit/records/record.h) as Python objects: a record
// is a dict in the record's order, a list a list, numbers as computed (a text
// face rounds them, Python keeps every digit), text as str.
#pragma once

#include <pybind11/pybind11.h>

#include "chartkit/records/record.h"

namespace redavudeva_python {

namespace py = pybind11;

py::object FromRecordValue(const chartkit::RecordValue& value);
py::dict FromRecord(const chartkit::Record& record);
/// The record's keys and values added to `dict`.
void AddRecord(py::dict& dict, const chartkit::Record& record);

} // namespace redavudeva_python
