/*
 * Moves text between chart bytes and Python str. Chart text is decoded as UTF-8 with a codec error
 * handler that RegisterTextRules registers under a fixed name. The handler turns each undecodable
 * run into Latin-1 characters, so RegisterTextRules must run before TextFromBytes is first called.
 * Encoding uses surrogateescape for UTF-8 and strict otherwise. DetectEncoding picks UTF-8 or
 * Latin-1 for a whole text and warns on Latin-1, and PathArgument and PathText handle file names.
 */
#include "text_conversion.h"

#include <algorithm>
#include <cstdio>

namespace redavudeva_python {
namespace {

// The codec error handler of TextFromBytes: the bytes that are no UTF-8 as
// their Latin-1 characters.
constexpr const char* kLatin1Fallback = "redavudeva.latin-1";

// Follows the codec error-handler contract: return a (replacement, resume index) tuple. Resuming
// at end means valid UTF-8 after the bad run is still read as UTF-8. For example, "caf\xE9" gives
// start 3 and end 4, and the result is "café".
PyObject* Latin1Fallback(PyObject* /*self*/, PyObject* error) {
    Py_ssize_t start = 0;
    Py_ssize_t end = 0;
    // Only decode errors are handled. An encode error passed to this handler raises TypeError.
    if (!PyObject_TypeCheck(error, reinterpret_cast<PyTypeObject*>(PyExc_UnicodeDecodeError)) ||
        PyUnicodeDecodeError_GetStart(error, &start) != 0 ||
        PyUnicodeDecodeError_GetEnd(error, &end) != 0) {
        PyErr_SetString(PyExc_TypeError, "the Latin-1 fallback decodes only");
        return nullptr;
    }
    PyObject* object = PyUnicodeDecodeError_GetObject(error);
    if (object == nullptr) {
        return nullptr;
    }
    PyObject* text =
        PyUnicode_DecodeLatin1(PyBytes_AS_STRING(object) + start, end - start, nullptr);
    // GetObject returns a new reference, released once its bytes have been decoded.
    Py_DECREF(object);
    if (text == nullptr) {
        return nullptr;
    }
    // "N" hands text's reference to the tuple, so text needs no DECREF.
    return Py_BuildValue("(Nn)", text, end);
}

PyMethodDef kLatin1FallbackDef{kLatin1Fallback, Latin1Fallback, METH_O, nullptr};

// Takes ownership of the new reference. A null means Python already has an error set.
py::str Steal(PyObject* text) {
    if (text == nullptr) {
        throw py::error_already_set();
    }
    return py::reinterpret_steal<py::str>(text);
}

} // namespace

void RegisterTextRules() {
    const auto handler =
        py::reinterpret_steal<py::object>(PyCFunction_New(&kLatin1FallbackDef, nullptr));
    if (!handler || PyCodec_RegisterError(kLatin1Fallback, handler.ptr()) != 0) {
        throw py::error_already_set();
    }
}

py::str TextFromBytes(const std::string& bytes) {
    return Steal(
        PyUnicode_DecodeUTF8(bytes.data(), static_cast<Py_ssize_t>(bytes.size()), kLatin1Fallback));
}

// surrogateescape maps each non-UTF-8 byte of a file name to a surrogate. EncodeText's UTF-8 path
// turns it back, so the name round-trips.
py::str PathText(const std::string& bytes) {
    return Steal(PyUnicode_DecodeUTF8(bytes.data(), static_cast<Py_ssize_t>(bytes.size()),
                                      "surrogateescape"));
}

py::str DecodeText(const std::string& bytes, const std::string& encoding) {
    const auto size = static_cast<Py_ssize_t>(bytes.size());
    // UTF-8 and Latin-1 take direct decoders, and other names go through the codec registry.
    // "strict" raises UnicodeDecodeError on bad bytes.
    if (encoding == kDefaultEncoding) {
        return Steal(PyUnicode_DecodeUTF8(bytes.data(), size, "strict"));
    }
    if (encoding == kLatin1) {
        return Steal(PyUnicode_DecodeLatin1(bytes.data(), size, "strict"));
    }
    return Steal(PyUnicode_Decode(bytes.data(), size, encoding.c_str(), "strict"));
}

std::string EncodeText(py::handle text, const std::string& encoding, const char* what) {
    if (!PyUnicode_Check(text.ptr())) {
        throw py::type_error(std::string(what) + " must be a str, not " +
                             std::string(py::str(py::type::of(text).attr("__name__"))));
    }
    const bool utf8 = encoding == kDefaultEncoding;
    PyObject* encoded = PyUnicode_AsEncodedString(text.ptr(), encoding.c_str(),
                                                  utf8 ? "surrogateescape" : "strict");
    if (encoded == nullptr) {
        // Other failures, such as LookupError for an unknown codec, propagate unchanged.
        if (!PyErr_ExceptionMatches(PyExc_UnicodeEncodeError)) {
            throw py::error_already_set();
        }
        PyErr_Clear();
        throw py::value_error(std::string(what) + " " + std::string(py::repr(text)) +
                              " holds a character the chart's encoding " + encoding +
                              " has no bytes for");
    }
    const auto bytes = py::reinterpret_steal<py::bytes>(encoded);
    return std::string(bytes);
}

std::string BytesFromText(py::handle text, const char* what) {
    return EncodeText(text, kDefaultEncoding, what);
}

std::string EncodingArgument(const py::object& encoding) {
    if (!PyUnicode_Check(encoding.ptr())) {
        throw py::type_error("encoding must be a str such as \"utf-8\" or \"latin-1\", or None");
    }
    const auto name =
        py::module_::import("codecs").attr("lookup")(encoding).attr("name").cast<std::string>();
    // codecs.lookup folds aliases, so "latin-1", "latin1" and "l1" all give "iso8859-1". That name
    // maps to kLatin1, so DecodeText takes its Latin-1 path.
    return name == "iso8859-1" ? kLatin1 : name;
}

std::string DetectEncoding(const std::string& bytes, const std::string& name, int firstLine) {
    PyObject* text =
        PyUnicode_DecodeUTF8(bytes.data(), static_cast<Py_ssize_t>(bytes.size()), "strict");
    if (text != nullptr) {
        Py_DECREF(text);
        return kDefaultEncoding;
    }
    if (!PyErr_ExceptionMatches(PyExc_UnicodeDecodeError)) {
        throw py::error_already_set();
    }
    // Fetching the pending error clears it, so PyErr_WarnEx below starts with no error set.
    py::error_already_set failure;
    Py_ssize_t start = 0;
    PyUnicodeDecodeError_GetStart(failure.value().ptr(), &start);
    const auto at = static_cast<std::size_t>(start);
    // Counts newlines before the first bad byte. With firstLine 1 and two '\n' before it, the line
    // is 3.
    const auto line = firstLine + std::count(bytes.begin(), bytes.begin() + at, '\n');
    char byte[8];
    std::snprintf(byte, sizeof byte, "0x%02X", static_cast<unsigned char>(bytes[at]));
    const std::string message =
        name + ": the text is not UTF-8 (byte " + byte + " on line " + std::to_string(line) +
        "); it is read as Latin-1, one character per byte, and written back so "
        "(encoding= names another encoding)";
    // PyErr_WarnEx returns non-zero when warnings are turned into errors, and that exception
    // propagates.
    if (PyErr_WarnEx(PyExc_UserWarning, TextFromBytes(message).cast<std::string>().c_str(), 1) !=
        0) {
        throw py::error_already_set();
    }
    return kLatin1;
}

std::string PathArgument(py::handle path) {
    // os.fspath accepts str, bytes and PathLike objects. bytes are kept as they are, and str is
    // encoded to UTF-8 with surrogateescape.
    const py::object fspath = py::module_::import("os").attr("fspath")(path);
    if (PyBytes_Check(fspath.ptr())) {
        return std::string(py::reinterpret_borrow<py::bytes>(fspath));
    }
    return BytesFromText(fspath, "path");
}

} // namespace redavudeva_python
