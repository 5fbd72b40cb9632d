// Values a caller holds put back into a table's text (TableFile): a cell the
// caller left as it was read keeps the file's own text, a changed one is
// written anew; a column the table lacks is added when the caller changed or
// gave its values. What a chart file cannot carry is refused with the reason
// (WriteBackRefusal), never left out without a word.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "chartkit/writing/table_file.h"

namespace chartkit {

/// A value or a name a chart file cannot carry; the message says which and why.
class WriteBackRefusal : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// `value` as a cell: with `decimals` digits after the point, or (decimals < 0)
/// the shortest text without an exponent that reads back as exactly `value`
/// (0.0123 stays 0.0123). Any locale.
std::string NumberCell(double value, int decimals = -1);

/// One colour space's values as the caller holds them, row-major, one row per
/// patch and one value per field.
struct SpaceValues {
    std::string name;                ///< for messages: "lab", "spectra" ...
    std::vector<std::string> fields; ///< its fields in value order ("LAB_L" ...)
    const double* now = nullptr;
    /// The values as they were read, or null for values the table never held
    /// (a chart built anew): each is then written.
    const double* asRead = nullptr;
    int decimals = -1; ///< NumberCell's decimals for every value of the space
    /// The file's scale of the values: a changed value is written times this
    /// (spectra a file holds in percent are read as factors, and written back
    /// in percent).
    double scale = 1.0;
};

/// Puts the space into `table` (rows already one per patch). A field the
/// table has takes the value of every changed cell (or of every cell, with
/// decimals); a value unchanged since reading keeps its cell. When the table
/// lacks some of the fields, the space is written (its fields added after the
/// others) only if a value differs from what was read or none was read. A
/// value to be written must be finite (NaN left as read keeps its cell):
/// WriteBackRefusal otherwise, naming the space, the sample and the field.
void PutSpace(TableFile& table, const SpaceValues& values);

/// Puts a text column (sample ids, names): `now` one text per patch, `asRead`
/// the texts as read (empty: none were read). A changed text must be a single
/// cell: no blanks, tabs, line breaks or double quotes; an empty text is
/// written as "" (as a file writes an empty name). The column is added (first
/// when `first`) when the table lacks it and a text differs from what was
/// read; `quote` puts new texts in double quotes, as names are written.
void PutTextColumn(TableFile& table, const std::string& field, const std::string& what,
                   const std::vector<std::string>& now, const std::vector<std::string>& asRead,
                   bool first, bool quote);

/// Puts header keywords back: `now` the keywords as the caller holds them,
/// `asRead` as they were read (key, value as written). A line of a keyword
/// whose value is unchanged stays as it was (with its comment), a changed
/// value replaces the line's value, a keyword the caller took out goes, and
/// new keywords follow the others. Lines the reader does not give as keywords
/// (comments, declarations, text that is no keyword) stay.
/// WriteBackRefusal for a name that cannot be a keyword or a value that cannot
/// be written.
void PutKeywords(TableFile& table, const std::vector<std::pair<std::string, std::string>>& now,
                 const std::vector<std::pair<std::string, std::string>>& asRead);

/// WriteBackRefusal unless the reader takes every name as an n-colour channel
/// in the given order: it takes a field whose upper case holds "CLR" or "PC"
/// but neither "SPECTRAL" nor "NM", orders channels by that name, and keeps
/// one channel per name.
void CheckChannelNames(const std::vector<std::string>& names);

/// The fields of spectral values at `nm` nanometres each: the table's own
/// field of that wavelength ("SPECTRAL_NM_380", "SPEC_380", "NM380"), else a
/// new one in the table's spelling ("SPEC_" when it has such fields,
/// "SPECTRAL_NM_" otherwise). WriteBackRefusal unless the wavelengths are
/// distinct whole numbers of nanometres.
std::vector<std::string> SpectralFieldsFor(const TableFile& table, const std::vector<double>& nm);

} // namespace chartkit
