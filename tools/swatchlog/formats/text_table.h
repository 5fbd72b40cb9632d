// Rows of text cells printed as an aligned terminal table, TSV or CSV.
#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

namespace swatchlog {

enum class TableFormat { Table, Tsv, Csv };

/// The widest a cell of the aligned table is shown, in characters: a wider
/// one is cut to this width, its last character an ellipsis, so that one long
/// cell cannot pad every row of a file to its width. The last column pads
/// nothing and is shown whole; so are all cells in TSV, CSV and JSON.
constexpr std::size_t kWidestCell = 40;
/// The widest a header is shown where its column's cells are narrower
/// ("SPECTRAL_NM_380" whole, a 900-character channel name cut).
constexpr std::size_t kWidestHeader = 16;

class TextTable {
public:
    /// Adds a column; numeric columns are right-aligned in the terminal table.
    void AddColumn(std::string header, bool numeric);
    /// Adds a row; missing trailing cells are empty, surplus cells are dropped.
    void AddRow(std::vector<std::string> cells);

    std::size_t ColumnCount() const { return headers_.size(); }
    std::size_t RowCount() const { return rows_.size(); }

    /// Prints the table; answers the headers of the columns whose cells were
    /// cut to kWidestCell (the aligned table only), in column order.
    std::vector<std::string> Print(std::ostream& out, TableFormat format) const;

private:
    std::vector<std::string> PrintAligned(std::ostream& out) const;
    void PrintSeparated(std::ostream& out, TableFormat format) const;

    std::vector<std::string> headers_;
    std::vector<bool> numeric_;
    std::vector<std::vector<std::string>> rows_;
};

/// A CSV field, quoted when it holds a comma, quote, CR or LF; control
/// characters other than tab, CR and LF are escaped (VisibleText).
std::string CsvField(const std::string& text);
/// A TSV field, also each cell of the terminal table: tabs, CR and LF become
/// blanks, other control characters are escaped (VisibleText).
std::string TsvField(const std::string& text);
/// The line printed below an aligned table whose cells of `columns` were
/// cut, naming the formats that show them whole; empty when none was.
std::string CutNote(const std::vector<std::string>& columns);
/// UTF-8 text of at most `width` characters: `text` itself when it is no
/// wider, else its first width - 1 characters and an ellipsis.
std::string CutToWidth(const std::string& text, std::size_t width);

} // namespace swatchlog
