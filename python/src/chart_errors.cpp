/*
 * Maps chartkit's ChartError to Python exceptions. RegisterChartError creates
 * redavudeva.ChartError with class-level None defaults for code, path, table and line, and
 * installs a pybind11 translator that hands every caught chartkit::ChartError to Raise. Raise
 * words the message through KeywordFor, so remedies name Python keyword arguments instead of
 * command-line options. It raises IndexError for a missing table; ValueError, IndexError or
 * MemoryError for a nested standard exception; and otherwise a ChartError instance that carries
 * the error's details.
 */
#include "chart_errors.h"

#include <exception>
#include <new>
#include <stdexcept>
#include <string>

#include "text_conversion.h"

#include "chartkit/errors/chart_error.h"
#include "chartkit/tables/chart_tables.h"
#include "chartkit/text/utf8_text.h"

namespace redavudeva_python {
namespace {

constexpr const char* kChartErrorDoc =
    "A chart file could not be read or written.\n\n"
    "str(error) is the message the swatchlog tool prints for the same failure:\n"
    "the file (with the table and its lines when the file holds several), the\n"
    "reason in words and, for a result code of the library, \"[code N]\"; where\n"
    "the tool names a command-line option as the remedy, the message names the\n"
    "keyword argument that does the same (allow_unpaired=True, by='name' ...).\n\n"
    "Attributes:\n"
    "    code: the library's result code (3 cannot open, 5 unusable data format,\n"
    "        6 NUMBER_OF_SETS below 1, 7 no END_DATA, 8 row or set count, 9 no\n"
    "        data block, 21 source unreadable, 22 source not a chart, 23 output\n"
    "        cannot be written, 24 data do not fit the source ...), or None when\n"
    "        the failure is not one of the library's result codes.\n"
    "    path: the file the failure is about, or None.\n"
    "    table: the number of the table read (1 for the first) when the file\n"
    "        holds several tables, else None.\n"
    "    line: the line of the file the failure points at, or None.\n";

} // namespace

// Turns a remedy into the keyword argument a Python caller would set. Any value the switch does
// not list falls through to chartkit's own plain words.
std::string KeywordFor(chartkit::Remedy remedy) {
    using chartkit::Remedy;
    switch (remedy) {
    case Remedy::AllowUnpaired:
        return "allow_unpaired=True";
    case Remedy::Force:
        return "force=True";
    case Remedy::PairById:
        return "by='id'";
    case Remedy::PairByName:
        return "by='name'";
    case Remedy::PairByDevice:
        return "by='device'";
    case Remedy::PairByRow:
        return "by='row'";
    case Remedy::PairingRule:
        return "by";
    case Remedy::DeviceTolerance:
        return "device_tolerance";
    case Remedy::ChooseCondition:
        return "illuminant and observer";
    case Remedy::AppendMissing:
        return "append_missing=True";
    case Remedy::KeepIds:
        return "keep_ids=True";
    case Remedy::PickTable:
        return "table=N";
    }
    return chartkit::PlainRemedyWords(remedy);
}

namespace {

// A table or line number below 1 means none is known, and it becomes None.
py::object NoneUnlessPositive(int value) {
    return value > 0 ? py::object(py::int_(value)) : py::object(py::none());
}

void Raise(const chartkit::ChartError& error) {
    // RepairUtf8 runs on the worded message because PyErr_SetString decodes its argument as UTF-8.
    const std::string message = chartkit::RepairUtf8(error.Worded(&KeywordFor));
    const auto* tableError = dynamic_cast<const chartkit::TableReadError*>(&error);
    // A missing table becomes IndexError before any nested cause is looked at, so it never reaches
    // ChartError.
    if (dynamic_cast<const chartkit::NoSuchTable*>(&error) != nullptr) {
        PyErr_SetString(PyExc_IndexError, message.c_str());
        return;
    }
    try {
        // rethrow_if_nested does nothing for an error without a nested exception, so control then
        // falls through to the ChartError path below.
        std::rethrow_if_nested(error);
    } catch (const std::invalid_argument&) {
        PyErr_SetString(PyExc_ValueError, message.c_str());
        return;
    } catch (const std::out_of_range&) {
        PyErr_SetString(PyExc_IndexError, message.c_str());
        return;
    } catch (const std::bad_alloc&) {
        PyErr_NoMemory();
        return;
    } catch (...) {
        // any other library exception is reported as the chart failure it caused
    }
    // The class is looked up in the compiled module at raise time and reaches that module's
    // attribute set by RegisterChartError.
    const py::object type = py::module_::import("redavudeva._redavudeva").attr("ChartError");
    py::object instance = type(message);
    // A result code of 0 is reported as None, matching the docstring's None when the failure has
    // no library code.
    instance.attr("code") = error.Code() != 0 ? py::object(py::int_(error.Code())) : py::none();
    instance.attr("path") =
        error.Path().empty() ? py::object(py::none()) : py::object(TextFromBytes(error.Path()));
    instance.attr("table") = NoneUnlessPositive(tableError ? tableError->Table() : 0);
    instance.attr("line") = NoneUnlessPositive(tableError ? tableError->Line() : 0);
    // PyErr_SetObject with the instance makes that exact object the raised exception, so the
    // attributes set above reach the caller.
    PyErr_SetObject(type.ptr(), instance.ptr());
}

} // namespace

void RegisterChartError(py::module_& module) {
    // PyErr_NewExceptionWithDoc answers a new reference, which reinterpret_steal takes over below,
    // or nullptr with a Python error already set.
    PyObject* type = PyErr_NewExceptionWithDoc("redavudeva.ChartError", kChartErrorDoc,
                                               PyExc_Exception, nullptr);
    if (type == nullptr) {
        throw py::error_already_set();
    }
    auto chartError = py::reinterpret_steal<py::object>(type);
    // Class-level None defaults mean every ChartError has all four attributes, even one raised
    // without Raise filling them in.
    chartError.attr("code") = py::none();
    chartError.attr("path") = py::none();
    chartError.attr("table") = py::none();
    chartError.attr("line") = py::none();
    module.attr("ChartError") = chartError;

    // Only ChartError is caught here. Any other exception leaves the lambda, so pybind11 passes it
    // on to its other translators.
    py::register_exception_translator([](std::exception_ptr thrown) {
        try {
            if (thrown) {
                std::rethrow_exception(thrown);
            }
        } catch (const chartkit::ChartError& error) {
            Raise(error);
        }
    });
}

} // namespace redavudeva_python
