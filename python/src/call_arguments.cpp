#include "call_arguments.h"

#include <cmath>
#include <optional>
#include <utility>

#include "text_conversion.h"

#include "chartkit/writing/write_back.h"

namespace redavudeva_python {

int TableArgument(const py::object& table, const char* name) {
    if (table.is_none()) {
        return 0;
    }
    const auto number = table.cast<long long>();
    if (number < 1 || number > 1000000) {
        throw py::value_error(std::string(name) + " is a table number from 1, not " +
                              std::to_string(number));
    }
    return static_cast<int>(number);
}

chartkit::PairBy PairByArgument(const std::string& by, bool device) {
    const std::optional<chartkit::PairBy> rule = chartkit::PairByFromName(by);
    if (!rule || (!device && *rule == chartkit::PairBy::Device)) {
        throw py::value_error(
            std::string("by must be \"auto\", \"id\", \"name\", \"row\", \"position\"") +
            (device ? ", \"sample\" or \"device\"" : " or \"sample\"") + ", not \"" + by + "\"");
    }
    return *rule;
}

std::string KeywordValueArgument(py::handle value, const std::string& key,
                                 const std::string& encoding) {
    if (PyUnicode_Check(value.ptr())) {
        return EncodeText(value, encoding, ("the value of keyword " + key).c_str());
    }
    const py::module_ numbers = py::module_::import("numbers");
    if (!PyBool_Check(value.ptr()) &&
        !py::isinstance(value, py::module_::import("numpy").attr("bool_"))) {
        if (py::isinstance(value, numbers.attr("Integral"))) {
            return py::str(py::int_(py::reinterpret_borrow<py::object>(value)));
        }
        if (py::isinstance(value, numbers.attr("Real"))) {
            const double number = py::float_(py::reinterpret_borrow<py::object>(value));
            if (!std::isfinite(number)) {
                throw py::value_error("the value of keyword " + key + " is " +
                                      std::string(py::repr(value)) +
                                      ", which a chart file cannot hold");
            }
            return chartkit::NumberCell(number);
        }
    }
    throw py::type_error("the value of keyword " + key + " must be a str, int or float, not " +
                         std::string(py::str(py::type::of(value).attr("__name__"))));
}

} // namespace redavudeva_python
