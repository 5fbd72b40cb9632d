// Chart files that hold several tables one after another: a profiling tool's
// target and measurement files, calibration curves, gamut surfaces. Each table
// has its own header, data format and data block, and ends with its END_DATA.
// A file is opened and read once (ChartFile) and cut into lines by the text
// model the library's reader reads by; the library builds each table's chart
// from those lines in memory (CIT8ReaderWriter::ReadTableLines), never from
// the file by its name again. So a file replaced while it is read gives the
// one version or the other, never a mix. Every value still comes from the
// library.
//
// This is how the tool and the Python module read any chart file: ChartFile,
// ListTables and LoadTable.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <redavudeva/redavudeva.h>

#include "chartkit/errors/chart_error.h"
#include "chartkit/files/input_file.h"
#include "chartkit/tables/chart_lines.h"
#include "chartkit/tables/table_cells.h"
#include "chartkit/tables/table_text.h"
#include "it8/it8_reader_writer.h"
#include "it8/write/writer_source.h"

namespace chartkit {

/// Where a table stands in its file.
struct TableExtent {
    int number = 0;    ///< 1 for the file's first table
    int firstLine = 0; ///< 1-based line numbers in the file, both included
    int lastLine = 0;
    int dataLine = 0; ///< its BEGIN_DATA line, 0 when it has no data block
    int rowCount = 0; ///< data rows in its data block
    /// A word alone on the table's first line that holds any ("CGATS.17",
    /// "CTI3"), else empty; and the number of that line, 0 when there is none.
    std::string identification;
    int identificationLine = 0;
    std::vector<std::string> fields; ///< data format names, upper case, in order
};

/// A chart file that cannot be read, or a table of it: the message names the
/// file, the table (for files of several tables) and the line where known.
/// Code() is the library's result code (3 cannot open, 5 data format ... 9 no
/// data), or 0 for a failure that has none (a bad table number, an exception);
/// Path() is the chart file. When the library's read ended with a standard
/// exception, that exception is attached as the nested exception.
class TableReadError : public ChartError {
public:
    TableReadError(const std::string& message, int code, std::string path, int table, int line,
                   std::string libraryException = "")
        : ChartError(message, std::move(path), code), table_(table), line_(line),
          libraryException_(std::move(libraryException)) {}
    int Table() const { return table_; } ///< 0 when the file has one table
    int Line() const { return line_; }   ///< 0 when unknown
    /// The message of the standard exception the library's read ended with
    /// ("invalid stol argument", "invalid string position" ...), else empty.
    const std::string& LibraryException() const { return libraryException_; }

private:
    int table_;
    int line_;
    std::string libraryException_;
};

/// A table number the file has no table for.
class NoSuchTable : public TableReadError {
public:
    using TableReadError::TableReadError;
};

/// The tables of chart text, in file order; at least one (text without any
/// data block is one table). A table ends at its END_DATA; lines after the
/// last data block that hold none belong to the last table.
std::vector<TableExtent> FindTables(const ChartLines& lines);
/// The table read when none is asked for: the first with data rows (1 when none has).
int DefaultTable(const std::vector<TableExtent>& tables);

/// A chart file's bytes as read once, and its tables.
class ChartFile {
public:
    /// Opens the file at `utf8Path` (UTF-8) once, checks through the open
    /// descriptor that it is a regular file and reads it whole
    /// (ReadInputFile); TableReadError (code 3) when it cannot be read or is
    /// larger than `sizeLimit` bytes (refused before it is read).
    static std::shared_ptr<const ChartFile> Read(const std::string& utf8Path,
                                                 std::uint64_t sizeLimit = kDefaultInputLimit);
    /// Chart text already in memory (such as a written output read back),
    /// named `utf8Path` in messages.
    static std::shared_ptr<const ChartFile> FromText(std::string utf8Path, std::string text);

    const std::string& Path() const { return path_; }
    const ChartLines& Lines() const { return lines_; }
    const std::vector<TableExtent>& Tables() const { return tables_; }

private:
    ChartFile(std::string path, std::string text);

    std::string path_;
    ChartLines lines_;
    std::vector<TableExtent> tables_;
};

/// The tables of the file at `utf8Path`; TableReadError (code 3) when it cannot be read.
std::vector<TableExtent> ListTables(const std::string& utf8Path);

/// One table of a chart file, read by the library.
class LoadedTable {
public:
    LoadedTable(LoadedTable&&) noexcept;
    LoadedTable& operator=(LoadedTable&&) noexcept;
    ~LoadedTable();

    /// The library's chart object holding the table.
    CSwatchlogBase& Chart() const { return *reader_; }
    /// The same as the library's reader-writer, for its internal entries.
    const CIT8ReaderWriter& Reader() const { return *reader_; }
    /// The same, for the internal entries of its writers.
    CIT8ReaderWriter& Writer() const { return *reader_; }
    /// The table as the library's writers that start from a source take it:
    /// its lines and the options the library read them with (valid as long
    /// as this object).
    it8::WriterSource WriterSource() const { return it8::WriterSource(*lines_, options_); }
    /// Whether the library read Argyll's spectral fields (SPEC_nnn) as spectra.
    bool ArgyllSpectra() const;
    const std::string& Path() const { return file_->Path(); }
    const TableExtent& Table() const {
        return file_->Tables()[static_cast<std::size_t>(number_ - 1)];
    }
    const std::vector<TableExtent>& Tables() const { return file_->Tables(); }
    /// The whole file the table is part of, as it was read.
    const ChartFile& File() const { return *file_; }
    /// The path, with ", table N" when the file holds several tables.
    std::string Name() const;

    /// The table's text and its structure; line indexes count from the table's
    /// first line, FileLine turns them into the file's 1-based line numbers.
    const ChartLines& Lines() const { return *lines_; }
    const TableText& Text() const { return text_; }
    int FileLine(std::size_t index) const { return static_cast<int>(index) + firstLine_; }

    /// The text of each data row's cell in column `field` (upper case), without
    /// enclosing double quotes, one per patch in sample order; empty when the
    /// data format has no such field.
    std::vector<std::string> ColumnText(const std::string& field) const;
    /// Every field and cell of the table as the file holds them; valid as
    /// long as this object.
    TableCells Cells() const { return TableCells(*lines_, text_, firstLine_); }

    /// What the library was told beyond the file's text, in words: Argyll's
    /// spectral fields under the library's names, spectral values divided by
    /// SPECTRAL_NORM or read as percent. Empty when it read the table as it
    /// stands.
    const std::vector<std::string>& Notes() const { return notes_; }
    /// What the user should know about how the table was read beyond the
    /// file's own rules, one sentence each (a NUMBER_OF_FIELDS set aside).
    const std::vector<std::string>& Warnings() const { return warnings_; }
    /// Where the library's read went (line indexes of Lines()).
    const it8::TableReadReport& ReadReport() const { return report_; }
    /// The number the file's spectral values were divided by (1: none).
    double SpectralDivisor() const { return options_.spectralDivisor; }
    /// The largest finite spectral value the library read, up to kLargestPercent.
    double LargestSpectral() const { return report_.largestSpectral; }
    /// The spectral cells that hold no number, which the library read as NaN:
    /// (0-based data row, column).
    const std::vector<std::pair<std::size_t, std::size_t>>& SpectralTextCells() const {
        return report_.spectralText;
    }
    /// Has the library build the table's chart again with its spectral values
    /// divided by `divisor` more, noting why; for values that can only be percent.
    void RescaleSpectra(double divisor, const std::string& why);

private:
    friend LoadedTable LoadTable(const std::shared_ptr<const ChartFile>& file, int number,
                                 const std::vector<std::size_t>& rows);
    LoadedTable();
    /// The library builds the table's chart from its lines with options_.
    void ReadIntoLibrary();

    std::shared_ptr<const ChartFile> file_;
    int number_ = 1;
    int firstLine_ = 1;
    std::shared_ptr<const ChartLines> lines_; // the file's own lines for a whole file
    TableText text_;
    std::unique_ptr<CIT8ReaderWriter> reader_;
    it8::TableReadOptions options_;
    it8::TableReadReport report_;
    std::vector<std::string> notes_;
    std::vector<std::string> warnings_;
    std::string where_; ///< the file and table, for errors of a later read
    int tableNumber_ = 0;
};

/// Reads table `number` (1-based; 0 for DefaultTable) of the chart file at
/// `utf8Path` (UTF-8) through the library. TableReadError when the file or the
/// table cannot be read, NoSuchTable when the file has no table of that
/// number; the message says why in words with the result code, e.g.
/// "FograStrip3.ti1, table 1 (lines 1-95): the data format on line 17 names 8
/// different fields but NUMBER_OF_FIELDS on line 16 is 9 [code 5]".
/// With `rows` (0-based data rows of the table), the library reads the table
/// with those rows alone, in that order, and NUMBER_OF_SETS counting them; the
/// lines (Lines, Text) are those it read, and FileLine counts them as if they
/// stood so in the file. Empty `rows`: the table as it is.
LoadedTable LoadTable(const std::string& utf8Path, int number = 0,
                      const std::vector<std::size_t>& rows = {});
/// The same for a file already read: its tables share its bytes, so reading
/// every table of a file costs one read and one scan of it.
LoadedTable LoadTable(const std::shared_ptr<const ChartFile>& file, int number = 0,
                      const std::vector<std::size_t>& rows = {});

} // namespace chartkit
