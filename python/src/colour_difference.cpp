/*
 * Exposes delta_e() to Python. It parses the method with the chart layer's formula parser, turns
 * both inputs into float64 NumPy arrays, checks that their last axis has length 3 and broadcasts
 * them. It then computes one difference per colour pair with the GIL released. The result drops
 * the last axis, and a 0-d result comes back as a Python float.
 */
#include "colour_difference.h"

#include <pybind11/numpy.h>

#include <optional>
#include <string>
#include <vector>

#include "chartkit/difference/difference_formula.h"
#include "float_array.h"

namespace redavudeva_python {
namespace {

using namespace pybind11::literals;
constexpr const char* kDeltaEDoc =
    "Colour differences between L*a*b* colours, with the swatchlog tool's code.\n\n"
    "lab1 and lab2 are array-likes whose last axis holds L*, a*, b*; they are\n"
    "broadcast against each other. lab1 is the reference: CIE94 and CMC weigh the\n"
    "difference by its chroma and hue, so they are not symmetric. method is any\n"
    "formula compare(formula=...) takes, read by the chart layer's one parser and\n"
    "in any case: \"ciede2000\" (or \"de2000\", \"de00\", \"cie2000\"; kL = kC = kH = 1)\n"
    "or \"ciede2000:KL:KC:KH\" such as \"ciede2000:2:1:1\"; \"cie76\" (or \"de76\",\n"
    "\"cie1976\": the Euclidean distance); \"cie94\" (or \"de94\"; graphic-arts\n"
    "weights) or \"cie94-textiles\"; \"cmc\" (CMC 2:1) or \"cmc:L:C\" such as\n"
    "\"cmc:1:1\". Returns an array of the broadcast shape without the last axis\n"
    "(NaN where an input is NaN), or a float for two single colours. ValueError\n"
    "for a name the parser does not read, saying why.\n";

py::object DeltaE(const py::object& lab1, const py::object& lab2, const std::string& method) {
    std::string error;
    // Parsing comes first, so a bad method name fails before any array work. The parser fills
    // error with the reason, which goes into the ValueError.
    const std::optional<chartkit::Formula> formula = chartkit::ParseFormula(method, error);
    if (!formula) {
        throw py::value_error("method: " + error);
    }
    const py::module_ numpy = py::module_::import("numpy");
    py::object first;
    py::object second;
    try {
        // asarray with float64 turns lists, tuples or integer arrays into doubles. Any NumPy
        // conversion failure is reported as one TypeError.
        first = numpy.attr("asarray")(lab1, "float64");
        second = numpy.attr("asarray")(lab2, "float64");
    } catch (const py::error_already_set&) {
        throw py::type_error("lab1 and lab2 must be arrays of numbers");
    }
    for (const py::object* lab : {&first, &second}) {
        const auto array = lab->cast<py::array>();
        // ndim < 1 catches a scalar, which has no last axis. A shape such as (5, 4) fails on its
        // 4.
        if (array.ndim() < 1 || array.shape(array.ndim() - 1) != 3) {
            throw py::value_error("the last axis of lab1 and lab2 must hold L*, a*, b* (length 3)");
        }
    }
    py::tuple both;
    try {
        // Broadcasting (3,) against (10, 3) gives two (10, 3) views, the first repeating its one
        // colour.
        both = numpy.attr("broadcast_arrays")(first, second);
    } catch (const py::error_already_set&) {
        throw py::value_error("lab1 and lab2 do not broadcast to one shape");
    }
    // Broadcast views can have zero strides. ascontiguousarray and the FloatArray cast give packed
    // C-ordered copies, so the loop can step each pointer by three doubles.
    const auto a = numpy.attr("ascontiguousarray")(both[0]).cast<FloatArray>();
    const auto b = numpy.attr("ascontiguousarray")(both[1]).cast<FloatArray>();
    // The last axis is dropped, so (10, 3) gives (10) and (3,) gives (), a 0-d array of one
    // element.
    std::vector<py::ssize_t> shape(a.shape(), a.shape() + a.ndim() - 1);
    FloatArray result(shape);
    const double* p = a.data();
    const double* q = b.data();
    double* out = result.mutable_data();
    const py::ssize_t count = result.size();
    {
        // The loop touches only the raw buffers of a, b and result, which stay alive as locals, so
        // no Python object is used without the GIL.
        py::gil_scoped_release unlocked;
        for (py::ssize_t i = 0; i < count; ++i, p += 3, q += 3) {
            const chartkit::Lab x{p[0], p[1], p[2]};
            const chartkit::Lab y{q[0], q[1], q[2]};
            out[i] = chartkit::Difference(*formula, x, y);
        }
    }
    // ndim is zero only when both inputs were single colours.
    if (result.ndim() == 0) {
        return py::float_(out[0]);
    }
    return std::move(result);
}

} // namespace

void RegisterDeltaE(py::module_& module) {
    module.def("delta_e", &DeltaE, kDeltaEDoc, "lab1"_a, "lab2"_a, "method"_a = "ciede2000");
}

} // namespace redavudeva_python
