/*
 * Cuts chart text into tables and has the library read one of them. ChartFile::Read reads the file
 * once through ReadWholeFile, and the ChartFile constructor runs FindTables over its lines.
 * LoadTable then picks a table (DefaultTable for 0) and gives it lines: the file's own lines
 * shared, a copy of the table's slice, or a slice rebuilt by WithRows. It then parses that table's
 * TableText, sets the reader options and calls ReadIntoLibrary. ReadIntoLibrary builds a fresh
 * CIT8ReaderWriter on each call, so RescaleSpectra can change options_ and read again; every
 * failure becomes a TableReadError with the path, the table number and a file line.
 */
#include "chartkit/tables/chart_tables.h"

#include <algorithm>
#include <exception>
#include <system_error>

#include "chartkit/errors/result_messages.h"
#include "chartkit/files/file_paths.h"
#include "chartkit/files/input_file.h"
#include "chartkit/tables/library_text.h"
#include "chartkit/tables/read_failure.h"
#include "chartkit/text/number_format.h"
#include "chartkit/text/utf8_text.h"

namespace chartkit {
namespace fs = std::filesystem;

namespace {

int Number(std::size_t index) {
    return static_cast<int>(index) + 1;
}

TableExtent Extent(const ChartLines& lines, const TableText& text, std::size_t first,
                   std::size_t last) {
    TableExtent table;
    table.firstLine = Number(first);
    table.lastLine = Number(last);
    table.dataLine = text.dataLine == kNoLine ? 0 : Number(text.dataLine);
    table.rowCount = static_cast<int>(text.rowLines.size());
    table.fields = text.fields;
    // Only the first line that holds words is looked at; it gives the identification only when it
    // is a single word that is not a structure word, and the loop stops there either way.
    for (std::size_t i = first; i <= last; ++i) {
        const auto words = SplitWords(lines.Line(i));
        if (words.empty()) {
            continue;
        }
        if (words.size() == 1 && !IsStructureWord(words[0])) {
            table.identification = words[0];
            table.identificationLine = Number(i);
        }
        break;
    }
    return table;
}

// Falls back to `from` when no line up to `last` holds a token, so the table still starts where
// the search began.
std::size_t FirstWordLine(const ChartLines& lines, std::size_t from, std::size_t last) {
    for (std::size_t i = from; i <= last; ++i) {
        if (!SplitTokens(lines.Line(i)).empty()) {
            return i;
        }
    }
    return from;
}

std::string ReadWholeFile(const std::string& utf8Path, std::uint64_t sizeLimit) {
    std::string text;
    std::error_code error;
    switch (ReadInputFile(utf8Path, text, error, sizeLimit)) {
    case InputRead::Read:
        return text;
    case InputRead::TooLarge:
        throw TableReadError(TooLargeText(utf8Path, sizeLimit), 3, utf8Path, 0, 0);
    case InputRead::Folder:
        throw TableReadError(RepairUtf8(utf8Path) + ": is a folder, not a chart file", 3, utf8Path,
                             0, 0);
    case InputRead::NotRegular:
        throw TableReadError(RepairUtf8(utf8Path) + ": is a device or a pipe, not a chart file", 3,
                             utf8Path, 0, 0);
    case InputRead::CannotOpen:
    case InputRead::Failed:
        break;
    }
    throw TableReadError(RepairUtf8(utf8Path) + ": " + WithCode(DescribeReadResult(3), 3), 3,
                         utf8Path, 0, 0);
}

} // namespace

LoadedTable::LoadedTable() = default;
LoadedTable::LoadedTable(LoadedTable&&) noexcept = default;
LoadedTable& LoadedTable::operator=(LoadedTable&&) noexcept = default;
LoadedTable::~LoadedTable() {
    // The text goes first, while few small blocks wait to be merged by the
    // allocator.
    lines_.reset();
    reader_.reset();
}

// tables_ is built from lines_, which works because lines_ is declared before tables_ and so is
// initialized first.
ChartFile::ChartFile(std::string path, std::string text)
    : path_(std::move(path)), lines_(std::move(text)), tables_(FindTables(lines_)) {}

std::shared_ptr<const ChartFile> ChartFile::Read(const std::string& utf8Path,
                                                 std::uint64_t sizeLimit) {
    LibraryPath(utf8Path); // a name that is not UTF-8 is refused before it is opened
    return FromText(utf8Path, ReadWholeFile(utf8Path, sizeLimit));
}

std::shared_ptr<const ChartFile> ChartFile::FromText(std::string utf8Path, std::string text) {
    // Uses new rather than make_shared because the constructor is private.
    return std::shared_ptr<const ChartFile>(new ChartFile(std::move(utf8Path), std::move(text)));
}

std::vector<TableExtent> FindTables(const ChartLines& lines) {
    std::vector<TableExtent> tables;
    const std::size_t count = lines.Count();
    std::size_t start = 0;
    while (start < count) {
        const std::size_t first = tables.empty() ? start : FirstWordLine(lines, start, count - 1);
        const TableText text = ReadTableText(lines, first, count - 1, true);
        if (text.dataEndLine == kNoLine) {
            // No complete data block follows: these lines close the last table,
            // or are a table of their own when they hold a data block's start
            // or the file has no table yet.
            if (!tables.empty() && text.dataLine == kNoLine) {
                tables.back().lastLine = Number(count - 1);
            } else {
                tables.push_back(Extent(lines, text, first, count - 1));
            }
            break;
        }
        tables.push_back(Extent(lines, text, first, text.dataEndLine));
        // The next search starts just after this table's END_DATA.
        start = text.dataEndLine + 1;
    }
    if (tables.empty()) {
        tables.push_back(TableExtent{});
        tables.back().firstLine = 1;
        tables.back().lastLine = static_cast<int>(count);
    }
    // Numbers are given after the tables are found, 1-based in file order; DefaultTable returns
    // these numbers.
    for (std::size_t i = 0; i < tables.size(); ++i) {
        tables[i].number = static_cast<int>(i) + 1;
    }
    return tables;
}

std::vector<TableExtent> ListTables(const std::string& utf8Path) {
    return ChartFile::Read(utf8Path)->Tables();
}

int DefaultTable(const std::vector<TableExtent>& tables) {
    for (const auto& table : tables) {
        if (table.rowCount > 0) {
            return table.number;
        }
    }
    return 1;
}

std::string LoadedTable::Name() const {
    std::string name = RepairUtf8(Path());
    // The table suffix appears only when the file holds more than one table.
    if (Tables().size() > 1) {
        name += ", table " + std::to_string(number_);
    }
    return name;
}

std::vector<std::string> LoadedTable::ColumnText(const std::string& field) const {
    std::vector<std::string> cells;
    const int column = FieldColumn(text_, field);
    // FieldColumn is negative when the data format lacks the field, which gives an empty list.
    if (column < 0) {
        return cells;
    }
    for (const std::size_t line : text_.rowLines) {
        // Splits with text_.rowDialect, which LoadTable sets to the dialect the library reads
        // with, so the cells match what the library saw.
        cells.push_back(Unquoted(
            TokenAt(lines_->Line(line), static_cast<std::size_t>(column), text_.rowDialect)));
    }
    return cells;
}

namespace {

// The table's text with the data rows `rows` (indexes into its rows) alone,
// in that order, NUMBER_OF_SETS counting them.
std::string WithRows(const ChartLines& lines, const std::vector<std::size_t>& rows) {
    const TableText text = ReadTableText(lines, 0, lines.Count() == 0 ? 0 : lines.Count() - 1);
    const auto lineText = [&lines](std::size_t i) {
        return lines.Text().substr(lines.Begin(i), lines.End(i) - lines.Begin(i));
    };
    // Marks the original data row lines so the loop below drops them.
    std::vector<bool> isRow(lines.Count(), false);
    for (const std::size_t line : text.rowLines) {
        isRow[line] = true;
    }
    std::string result;
    // Counts only indexes that name an existing row, and counts repeats each time. E.g. rows {2,
    // 0, 2, 9} of a 5-row table give kept 3, because 9 is out of range.
    std::size_t kept = 0;
    for (const std::size_t row : rows) {
        kept += row < text.rowLines.size() ? 1 : 0;
    }
    for (std::size_t i = 0; i < lines.Count(); ++i) {
        // The chosen rows go where the first data row stood, in the order of `rows`.
        if (!text.rowLines.empty() && i == text.rowLines.front()) {
            for (const std::size_t row : rows) {
                if (row < text.rowLines.size()) {
                    std::string line = lineText(text.rowLines[row]);
                    // A last row without a line end gets one, so the next line is not joined onto
                    // it.
                    if (line.empty() || line.back() != '\n') {
                        line += lines.LineEnd();
                    }
                    result += line;
                }
            }
        }
        if (isRow[i]) {
            continue;
        }
        const std::vector<std::string> words = SplitWords(lines.Line(i));
        // Every two-word NUMBER_OF_SETS line is rewritten with the kept count.
        if (words.size() == 2 && UpperAscii(words[0]) == "NUMBER_OF_SETS") {
            result += "NUMBER_OF_SETS " + std::to_string(kept) + lines.LineEnd();
            continue;
        }
        result += lineText(i);
    }
    return result;
}

} // namespace

LoadedTable LoadTable(const std::string& utf8Path, int number,
                      const std::vector<std::size_t>& rows) {
    return LoadTable(ChartFile::Read(utf8Path), number, rows);
}

LoadedTable LoadTable(const std::shared_ptr<const ChartFile>& file, int number,
                      const std::vector<std::size_t>& rows) {
    LoadedTable loaded;
    loaded.file_ = file;
    const std::string& utf8Path = file->Path();
    const ChartLines& fileLines = file->Lines();
    const int count = static_cast<int>(file->Tables().size());
    // 0 asks for the default table: the first one with data rows.
    if (number == 0) {
        number = DefaultTable(file->Tables());
    }
    // E.g. number 3 in a file of 2 tables gives "holds 2 tables, not a table 3", with code 0.
    if (number < 1 || number > count) {
        throw NoSuchTable(RepairUtf8(utf8Path) + ": the file holds " + std::to_string(count) +
                              (count == 1 ? " table" : " tables") + ", not a table " +
                              std::to_string(number),
                          0, utf8Path, number, 0);
    }
    loaded.number_ = number;
    const TableExtent& table = loaded.Table();
    // A single-table file reports table 0, which matches TableReadError::Table.
    const int tableNumber = count == 1 ? 0 : number;
    std::string where = RepairUtf8(utf8Path);
    // Byte offsets of the table's first and last lines in the file text; the line numbers are
    // 1-based, hence the minus 1.
    const std::size_t begin = fileLines.Begin(static_cast<std::size_t>(table.firstLine - 1));
    const std::size_t end = fileLines.End(static_cast<std::size_t>(table.lastLine - 1));
    const bool cr = fileLines.CrLineEnds();
    if (!rows.empty()) {
        // The table's slice is cut first, so WithRows sees only this table's header and rows.
        const ChartLines tableLines(fileLines.Text().substr(begin, end - begin), cr);
        loaded.lines_ = std::make_shared<const ChartLines>(WithRows(tableLines, rows), cr);
        // FileLine then counts the rebuilt lines from the table's first file line.
        loaded.firstLine_ = table.firstLine;
    } else if (count == 1) {
        // The file's own lines, shared rather than copied.
        loaded.lines_ = std::shared_ptr<const ChartLines>(file, &fileLines);
    } else {
        // Only this branch adds the table number and its line range to `where`.
        loaded.lines_ =
            std::make_shared<const ChartLines>(fileLines.Text().substr(begin, end - begin), cr);
        loaded.firstLine_ = table.firstLine;
        where += ", table " + std::to_string(number) + " (lines " +
                 std::to_string(table.firstLine) + "-" + std::to_string(table.lastLine) + ")";
    }
    // Parsed from the loaded lines, so its indexes count from the table's first line, not from the
    // file's first line.
    loaded.text_ = ReadTableText(*loaded.lines_, 0, loaded.lines_->Count() - 1);
    loaded.where_ = where;
    loaded.tableNumber_ = tableNumber;

    // Spectra the library would not read, or not as factors; text in a
    // spectral cell is no value, never the 0 the library would read.
    // Read as other programs read what they write: a double-quoted value with
    // blanks is one value, and the data format's columns count where
    // NUMBER_OF_FIELDS says otherwise (with a warning).
    it8::TableReadOptions& options = loaded.options_;
    options.dialect = kRowDialect;
    // ColumnText and TableCells split rows with this dialect, so they split as the library did.
    loaded.text_.rowDialect = options.dialect;
    options.fieldsFromFormat = true;
    options.spectralTextAsNan = true;
    options.largestSpectralCounted = kLargestPercent;
    const bool argyllSpectra = HasArgyllSpectra(loaded.text_);
    // Fields that differ only in case (Argyll's light inks) are read apart.
    if (argyllSpectra || HasCaseOnlyRepeats(*loaded.lines_, loaded.text_)) {
        options.fieldNames = ReaderFieldNames(*loaded.lines_, loaded.text_);
    }
    if (argyllSpectra) {
        loaded.notes_.push_back("the spectral fields SPEC_nnn are read as spectra");
    }
    for (std::string& note : SpectralNameNotes(loaded.text_)) {
        loaded.notes_.push_back(std::move(note));
    }
    // A stated SPECTRAL_NORM of exactly 1 changes nothing. Any other value divides: with 100, a
    // value of 85 is read as 0.85. The divide by 100 for percent applies only when no norm is
    // stated.
    const std::optional<double> norm = StatedSpectralNorm(loaded.text_);
    if (norm && *norm != 1.0) {
        options.spectralDivisor = *norm;
        loaded.notes_.push_back("the spectral values are divided by SPECTRAL_NORM " +
                                FormatShortest(*norm) + ", as the header states");
    } else if (!norm && argyllSpectra && SpectraInPercentByFormat(table.identification)) {
        options.spectralDivisor = 100.0;
        loaded.notes_.push_back("the spectral values SPEC_nnn of a " + table.identification +
                                " file are percent by that format's rule; they are read "
                                "divided by 100");
    }
    // Called last, so the library reads with every option set above; it throws when the read
    // fails.
    loaded.ReadIntoLibrary();
    return loaded;
}

bool LoadedTable::ArgyllSpectra() const {
    return HasArgyllSpectra(text_);
}

void LoadedTable::RescaleSpectra(double divisor, const std::string& why) {
    // The divisor multiplies: rescaling by 100 twice gives 10000. The whole table is then read
    // again.
    options_.spectralDivisor *= divisor;
    notes_.push_back(why);
    ReadIntoLibrary();
}

void LoadedTable::ReadIntoLibrary() {
    // A fresh reader and a cleared report on each call, so nothing from an earlier read stays.
    reader_ = std::make_unique<CIT8ReaderWriter>();
    report_ = it8::TableReadReport();
    int code = 0;
    try {
        // For no lines, the range passed is 0 to 0.
        code = reader_->ReadTableLines(*lines_, 0, lines_->Count() == 0 ? 0 : lines_->Count() - 1,
                                       LibraryPath(Path()), options_, report_);
    } catch (const std::exception& error) {
        // The library's exception stays attached, for callers that tell its kind apart.
        std::throw_with_nested(TableReadError(where_ + ": " + DescribeLibraryException(error), 0,
                                              Path(), tableNumber_, 0, error.what()));
    }
    // FailureLine turns the report's line index into a file line through firstLine_.
    if (code != 0) {
        throw TableReadError(where_ + ": " +
                                 WithCode(ExplainReadFailure(code, report_, firstLine_), code),
                             code, Path(), tableNumber_, FailureLine(code, report_, firstLine_));
    }
    // Cleared so that a repeated read replaces the warnings; a nonzero statedFields means
    // NUMBER_OF_FIELDS was set aside for the data format's count.
    warnings_.clear();
    if (report_.statedFields != 0) {
        warnings_.push_back(FieldCountWarning(report_, firstLine_));
    }
}

} // namespace chartkit
