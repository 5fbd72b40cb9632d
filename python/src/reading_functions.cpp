// read() and read_text(): a chart from a file, a file object or its text.
#include <cstdint>
#include <string>

#include "call_arguments.h"
#include "colorimetry_arrays.h"
#include "module_parts.h"
#include "text_conversion.h"

#include "chartkit/files/input_file.h"
#include "chartkit/tables/chart_tables.h"

namespace redavudeva_python {
namespace {

using namespace pybind11::literals;

constexpr const char* kReadDoc =
    "Read the chart file at `path` (str, bytes or os.PathLike), or from a file\n"
    "object opened in text or binary mode (read_text() takes chart text; a str\n"
    "holding line breaks is chart text given by mistake, refused with\n"
    "ValueError).\n\n"
    "A file may hold several tables one after another, each with its own\n"
    "header, data format and data block (a profiling tool's measurement file,\n"
    "calibration curves ...). `table` picks one by its number, 1 for the first,\n"
    "as 'swatchlog --table N' does; by default the first table with data rows\n"
    "is read. Chart.tables lists them all.\n\n"
    "The library derives what a data row lacks where it can (XYZ and densities\n"
    "from the spectrum, L*a*b* from XYZ, XYZ from L*a*b*, RGB from XYZ or CMYK);\n"
    "Chart.derived tells those values apart.\n\n"
    "XYZ and L*a*b* are under the illuminant and observer the header states\n"
    "(Chart.conditions; D50 and 2 degrees when it states none), or under\n"
    "`illuminant` and `observer` when given (\"D65\", \"A\", \"F11\" ...; 2 or\n"
    "10): then they are derived from the spectra, and the file's own XYZ and\n"
    "L*a*b* are kept only when the header states that same condition. Under\n"
    "D50/2 degrees the XYZ derived from spectra are the library's; under any\n"
    "other condition they are computed every 5 nm from the CIE tables (ASTM E308\n"
    "interpolation of coarser data). L*a*b* are taken against the condition's\n"
    "white (white_point()). Where no colour can be derived from what the chart\n"
    "holds (an illuminant without data, emitted light) xyz and lab are NaN, a\n"
    "UserWarning says why, and so does Chart.conditions[\"notes\"].\n\n"
    "Text (ids, names, keywords, fields, text cells) is decoded with `encoding`;\n"
    "by default as UTF-8, and a file that is no UTF-8 as Latin-1 (each byte one\n"
    "character) with a UserWarning naming the first such byte and its line.\n"
    "Chart.encoding tells which, and write() writes the texts back in it, so\n"
    "every byte comes back. No str holds a lone surrogate.\n\n"
    "Raises ChartError when the file or the table cannot be read (with the\n"
    "library's result code, the table and the line), IndexError when the file\n"
    "has no table of that number, ValueError for a table number below 1, an\n"
    "illuminant or observer the package has no data for, or text that is not of\n"
    "the encoding named, LookupError for an encoding Python does not know, and\n"
    "ValueError or IndexError when a layout keyword or spectral field name holds\n"
    "no usable number.\n\n"
    "A file (or what a file object gives) of more than `max_input` bytes (1 GiB\n"
    "unless given) is refused with ChartError before it is read.\n";

constexpr const char* kReadTextDoc =
    "read_text(text, table=None, *, illuminant=None, observer=None, encoding=None) -> Chart\n\n"
    "Read a chart from its text as read() reads a file; the chart's path is None\n"
    "and errors name <text>. bytes are decoded as read() decodes a file; a str\n"
    "is taken as the text it is (its bytes in `encoding`, UTF-8 by default).";

// Chart text given where a path belongs: a str or bytes with a line break
// names no file anyone means.
void RefuseChartText(const py::handle& path) {
    // text stays empty for other types such as PathLike objects, so only str and bytes are
    // checked.
    std::string text;
    if (PyUnicode_Check(path.ptr())) {
        text = BytesFromText(path, "path");
    } else if (PyBytes_Check(path.ptr())) {
        text = py::reinterpret_borrow<py::bytes>(path);
    }
    // find_first_of matches either CR or LF. "chart.txt" passes, while "CGATS.17\nBEGIN_DATA" is
    // refused.
    if (text.find_first_of("\r\n") != std::string::npos) {
        throw py::value_error("read() takes the path of a chart file, and this holds line "
                              "breaks: it looks like chart text, which read_text() reads");
    }
}

// The arguments read() and read_text() share are checked here, before any file or text is read.
ReadRequest Request(const py::object& table, const py::object& illuminant,
                    const py::object& observer, const py::object& encoding) {
    ReadRequest request;
    request.table = TableArgument(table, "table");
    request.choice = ChoiceArgument(illuminant, observer);
    // An empty encoding means none was given. ReadText then falls back to kDefaultEncoding.
    if (!encoding.is_none()) {
        request.encoding = EncodingArgument(encoding);
    }
    return request;
}

ChartObject ReadText(const py::object& text, const py::object& table, const py::object& illuminant,
                     const py::object& observer, const py::object& encoding) {
    ReadRequest request = Request(table, illuminant, observer, encoding);
    std::string bytes;
    if (PyBytes_Check(text.ptr()) || PyByteArray_Check(text.ptr())) {
        // bytes and bytearray both go through builtins.bytes to a single bytes object before
        // becoming a std::string.
        bytes = py::module_::import("builtins").attr("bytes")(text).cast<std::string>();
    } else if (PyUnicode_Check(text.ptr())) {
        // A str is encoded with the requested encoding, UTF-8 by default, so the reader decodes it
        // back to the same characters.
        bytes = EncodeText(text, request.encoding.empty() ? kDefaultEncoding : request.encoding,
                           "the chart text");
    } else {
        throw py::type_error("chart text must be str or bytes");
    }
    // "<text>" stands in for a path in error messages.
    return ReadChartText(bytes, "<text>", request);
}

ChartObject Read(const py::object& path, const py::object& table, const py::object& illuminant,
                 const py::object& observer, std::uint64_t maxInput, const py::object& encoding) {
    const ReadRequest request = Request(table, illuminant, observer, encoding);
    // Zero is refused, since a limit of zero bytes would refuse any non-empty file.
    if (maxInput == 0) {
        throw py::value_error("max_input is a size in bytes from 1");
    }
    // A file object is detected by its read attribute before any path handling. It is never passed
    // to os.fspath or RefuseChartText.
    if (py::hasattr(path, "read")) { // a file object, read to one byte past the limit
        // Asking for one unit past the limit shows an oversize stream without reading all of it. A
        // text-mode file counts characters, not bytes.
        const py::object text = path.attr("read")(maxInput + 1);
        if (static_cast<std::uint64_t>(py::len(text)) > maxInput) {
            // An oversize stream is reported as a TableReadError, like a file over the limit,
            // naming the object's repr.
            throw chartkit::TableReadError(
                chartkit::TooLargeText(py::str(py::repr(path)), maxInput), 3,
                py::str(py::repr(path)), 0, 0);
        }
        // What the file object gave then takes read_text's path, so str and bytes follow its
        // decoding rules.
        return ReadText(text, table, illuminant, observer, encoding);
    }
    // Runs before PathArgument, so chart text passed by mistake gets its own message.
    RefuseChartText(path);
    return ReadChart(PathArgument(path), request, maxInput);
}

} // namespace

void RegisterReading(py::module_& module) {
    // table may be positional, and the rest are keyword-only. max_input defaults to chartkit's
    // input limit.
    module.def("read", &Read, kReadDoc, "path"_a, "table"_a = py::none(), py::kw_only(),
               "illuminant"_a = py::none(), "observer"_a = py::none(),
               "max_input"_a = chartkit::kDefaultInputLimit, "encoding"_a = py::none());
    module.def("read_text", &ReadText, kReadTextDoc, "text"_a, "table"_a = py::none(),
               py::kw_only(), "illuminant"_a = py::none(), "observer"_a = py::none(),
               "encoding"_a = py::none());
}

} // namespace redavudeva_python
