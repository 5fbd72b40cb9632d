// A table held as the text of its parts, to be written out as a chart file of
// its own: identification, header lines, fields and cells. Read-back writers
// start from a table's own text and change only what their caller changed, so
// that ids, names, extra columns, keywords and the digits of every value the
// caller left alone stay as the file had them.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace chartkit {

/// A header line: its key, the text after it, and the line as the file has it
/// (empty for a line made anew, which is written as key, tab, value).
struct TableHeaderLine {
    std::string key;
    std::string value;
    std::string line;
};

struct TableFile {
    std::string identification = "CGATS.17";
    /// Header lines in order, comments and KEYWORD declarations included, the
    /// counts (NUMBER_OF_FIELDS, NUMBER_OF_SETS) left out: the text writes its own.
    std::vector<TableHeaderLine> header;
    std::vector<std::string> fields;            ///< in column order, as the file spells them
    std::vector<std::vector<std::string>> rows; ///< one cell text per field

    /// The column of `field`: the last spelled exactly so, else compared in
    /// upper case as the reader does, the last one when the name repeats; -1
    /// when absent. Fields that differ only in case (CMYKcm_C, CMYKcm_c) are
    /// so told apart.
    int FieldIndex(const std::string& field) const;
    /// Adds a column with one cell per row, after the others or first.
    void AddColumn(const std::string& field, std::vector<std::string> cells, bool first = false);
};

/// The first table of chart text (one table, such as LoadedTable's Lines()),
/// as the file has it: its first line's word as the identification when it
/// stands alone there, the header lines with their text, the field names in
/// the file's spelling and the data rows' cells (a short row's missing cells
/// empty). Sections the reader passes over are not kept.
TableFile TableFileFromText(const std::string& text);

/// The chart text of `table`: identification, header lines (a KEYWORD
/// declaration before each keyword the format does not define and no earlier
/// declaration names), NUMBER_OF_FIELDS, the data format, NUMBER_OF_SETS and
/// the data block, cells separated by tabs, lines ended by LF.
std::string TableFileText(const TableFile& table);

} // namespace chartkit
