// Text crossing between Python and the library. Chart files hold byte strings
// in no declared encoding. A chart's own text (ids, names, keywords, fields,
// cells) is decoded with the chart's encoding (UTF-8 by default, Latin-1 for
// a file that is no UTF-8, or one the caller names) and encoded back with it,
// so that every byte survives a read and a write unchanged. The layer's
// messages and results (which quote file text among their own words) read as
// UTF-8, any byte that is no part of it as its Latin-1 character: no str that
// leaves the module holds a lone surrogate. Paths follow the file system's
// rule (os.fsdecode), which a path handed back to open() needs.
#pragma once

#include <pybind11/pybind11.h>

#include <string>

namespace redavudeva_python {

namespace py = pybind11;

/// The encoding of a chart read without one named: its text is UTF-8.
inline const char* const kDefaultEncoding = "utf-8";
/// The name of Latin-1, each byte the character of its number.
inline const char* const kLatin1 = "latin-1";

/// Installs the decoding rule of TextFromBytes (a codec error handler); once,
/// when the module is loaded.
void RegisterTextRules();

/// Layer text (messages, results) as a str: UTF-8, other bytes as Latin-1.
py::str TextFromBytes(const std::string& bytes);
/// A path as os.fsdecode gives it.
py::str PathText(const std::string& bytes);

/// A chart's bytes in its encoding ("utf-8", "latin-1" or any Python codec);
/// UnicodeDecodeError (a ValueError) when they are not text of it.
py::str DecodeText(const std::string& bytes, const std::string& encoding);
/// A str back to the chart's bytes in `encoding`; TypeError for other
/// objects, ValueError naming `what` for a character the encoding has no
/// byte for. (Under UTF-8 a lone surrogate gives back the byte it stands for.)
std::string EncodeText(py::handle text, const std::string& encoding, const char* what);
/// EncodeText under UTF-8, for text that is no chart's (field names asked for ...).
std::string BytesFromText(py::handle text, const char* what);
/// The name of an encoding argument by Python's codecs ("utf-8" for "UTF8"),
/// "latin-1" for any name of Latin-1; LookupError for one Python does not know.
std::string EncodingArgument(const py::object& encoding);
/// The encoding of chart text read without one named: UTF-8 when the bytes
/// are UTF-8, else Latin-1 (every byte a character), with a UserWarning that
/// names `name`, the first byte that is no UTF-8 and its line (the bytes'
/// first line is line `firstLine` of the file).
std::string DetectEncoding(const std::string& bytes, const std::string& name, int firstLine);

/// A path given as str, bytes or os.PathLike, as the UTF-8 path chartkit's
/// functions take.
std::string PathArgument(py::handle path);

} // namespace redavudeva_python
