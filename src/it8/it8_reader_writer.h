// CIT8ReaderWriter: the IT8.7 / CGATS.17 reader-writer behind the factory.
//
// Reading lives in src/it8/read/, writing in src/it8/write/. The class exports
// no symbols; hosts reach it through CSwatchlogBase.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "it8/read/line_source.h"
#include "it8/read/table_read.h"
#include "redavudeva/swatchlog_base.h"

namespace it8 {
struct ChartSections;
struct DataCells;
struct NewFileColumns;
struct SpectralColumns;
struct WriterSource;
namespace text {
class TextLines;
} // namespace text
} // namespace it8

class CIT8ReaderWriter : public CSwatchlogBase {
public:
    CIT8ReaderWriter();
    ~CIT8ReaderWriter() override;

    // File operations.
    int ReadChartFile(std::wstring path) override;
    int AppendColumnsWithWhitePoint(std::wstring templatePath, std::wstring targetPath,
                                    CColorPatch measuredWhite, CColorPatch profileWhite) override;
    int WriteChartFile(std::wstring templatePath, std::wstring targetPath, bool append) override;
    int WriteMeasurementFile(std::wstring sourcePath, std::wstring targetPath) override;
    int AppendMissingColumns(std::wstring sourcePath, std::wstring targetPath,
                             bool exactCounts) override;
    int InsertKeywords(std::wstring sourcePath, std::wstring targetPath,
                       const std::vector<std::pair<std::string, std::string>>& keywords) override;
    int CanReadFile(std::wstring path) override;
    int WriteTargetFile(std::wstring sourcePath, std::wstring targetPath) override;

    // Store operations the reader-writer answers itself.
    int GetDeviceValueLists(std::vector<std::vector<double>>& lists) override;
    int GetDeviceColorSpace() override;
    int GetDeviceChannelCount() override;
    int WriteDeviceControlSequence(std::string path) override;
    std::string GetDataFormatLine() override;
    void SetDataFormatLine(std::string line) override;
    int GetProcessColorNames(std::vector<std::string>& names) override;

    // Value lists: the store's own, noting which computed lists left out a
    // spectrum (src/it8/write/computed_list_gaps.cpp).
    void SetXYZList(const std::vector<tagXYZ>& list) override;
    void SetLABList(const std::vector<tagLAB>& list) override;
    void SetSpectralDataList(const std::vector<std::map<std::string, double>>& list,
                             bool compute) override;
    void ClearLists() override;

    /// Splits a line into non-empty tokens at runs of the separator characters.
    static std::vector<std::string> SplitLine(const std::string& line,
                                              const std::string& separators);
    /// Reads a number written with a decimal point or a decimal comma, whatever the
    /// process locale; rewrites the token's decimal mark as it goes.
    static double ParseNumber(std::string& token);

    /// Reads a whole file as trimmed, non-empty lines: 0, or 21 when it cannot be opened.
    static int ReadFileLines(std::wstring path, std::vector<std::string>& lines);

    // ---- reading (src/it8/read/) -------------------------------------------
    /// Internal entry of the chart layer, not exported: builds the store from
    /// lines `first` to `last` (0-based, both included) of text the layer holds,
    /// as ReadChartFile builds it from a file, with `options` beyond the
    /// reader's rules; `report` says where the read went. 0, 5, 6, 7, 8 or 9.
    /// `path` is kept as the chart's path.
    int ReadTableLines(const it8::text::TextLines& lines, std::size_t first, std::size_t last,
                       std::wstring path, const it8::TableReadOptions& options,
                       it8::TableReadReport& report);
    /// The patches by sample number, read in place (hosts get copies through
    /// GetPatch and GetPatchList); for the chart layer.
    const std::map<int, CColorPatch>& PatchesInPlace() const { return patches; }

    // ---- writing from a source held in memory (src/it8/write/) -------------
    // Internal entries of the chart layer, not exported: the writers that start
    // from a source chart, with the source as the layer holds it rather than
    // by path. The path operations read their file and take the same way.
    int WriteMeasurementFile(const it8::WriterSource& source, const std::wstring& targetPath);
    int AppendMissingColumns(const it8::WriterSource& source, const std::wstring& targetPath,
                             bool exactCounts);
    int WriteTargetFile(const it8::WriterSource& source, const std::wstring& targetPath);
    /// The data block WriteMeasurementFile writes for `source` (its SAMPLE_ID
    /// row numbers, the source's device values, the store's L*a*b*, XYZ,
    /// densities and spectra, spectra named and scaled by `spectral`), as the
    /// text of each cell, without writing: 0, 22 or 24 as that writer answers.
    int MeasurementColumns(const it8::WriterSource& source, const it8::SpectralColumns& spectral,
                           it8::DataCells& cells);
    /// The columns AppendMissingColumns appends to the rows of `source` it
    /// keeps (one row of cells per kept row), without writing: 0, 22 or 24.
    int MissingColumns(const it8::WriterSource& source, bool exactCounts,
                       const it8::SpectralColumns& spectral, it8::DataCells& cells);
    /// A new chart file from the value lists (WriteChartFile without a
    /// template), with `columns` beyond them: 0, 23 or 24 (also for ids fewer
    /// than the sets, or spectral names other than the spectra's count).
    int WriteNewChartFile(const std::wstring& targetPath, const it8::NewFileColumns& columns);

private:
    class DataBlock; // one data block's rows to patches (data_rows.cpp)
    class ChartWalk; // what each line of a chart's text does (header_loop.cpp)

    /// Empties the chart store, the column maps and the captured lines.
    void ResetReaderState();
    /// Reads a chart into the store from the lines `source` serves: 0, 5, 6,
    /// 7, 8 or 9; the store is reset on failure (the layout keywords are the
    /// caller's to read).
    int ReadFrom(it8::LineSource& source, const it8::TableReadOptions& options,
                 it8::TableReadReport& report);
    /// The walk over the lines: 0, 5, 6, 7, 8 or 9.
    int ParseChartText(it8::LineSource& source, const it8::TableReadOptions& options,
                       it8::TableReadReport& report);
    /// First token as key, the others each followed by one blank as value.
    void StoreKeywordLine(const std::vector<std::string_view>& tokens);
    /// Stores a keyword line and answers its value read as a whole number.
    int StoreNumericKeywordLine(const std::vector<std::string_view>& tokens);
    /// A header line other than a section, the data format or the data block:
    /// 0, or 6 for NUMBER_OF_SETS below 1.
    int ReadKeywordLine(const std::vector<std::string_view>& tokens, std::size_t line,
                        it8::TableReadReport& report, bool& setsRead);
    /// A line of the data format's names into the column maps, `column`
    /// counting on: 0, or 5 for a name longer than a line can be.
    int ReadFormatNames(const std::vector<std::string_view>& names,
                        const it8::TableReadOptions& options, int& column);
    /// The end of a data format: its names counted against NUMBER_OF_FIELDS, 0 or 5.
    int CloseDataFormat(int columns, const it8::TableReadOptions& options,
                        it8::TableReadReport& report);

    std::map<std::string, int> fieldColumns;
    std::map<std::string, int> spectralColumns;
    std::map<std::string, int> nColorColumns;
    std::vector<std::string> deviceControlLines;
    std::vector<std::string> processColorIds;
    std::string dataFormatLine;
    std::uint32_t lastRowMask = 0; // missing-space mask of the last data row built

    // ---- writing (src/it8/write/) ------------------------------------------
private:
    /// Which lists SetSpectralDataList computed while leaving out a spectrum that
    /// gave no colour: their entries then no longer stand in the rows of the
    /// spectra (the second entry belongs to the third spectrum), so the writers
    /// refuse to print them (24) until the host replaces them or computes them
    /// again.
    struct ComputedListGaps {
        bool xyz = false;
        bool lab = false;
        bool density = false;
    };
    ComputedListGaps computedGaps;
    /// Whether a writer printing the non-empty XYZ, L*a*b* or density list
    /// (those it names) would print one with such a gap.
    bool PrintsComputedGap(bool xyz, bool lab, bool density) const;

    /// Number of columns the value lists yield; the set count goes to `setCount`.
    std::uint32_t CountDataFields(std::uint32_t& setCount);
    /// The field names between BEGIN_DATA_FORMAT and END_DATA_FORMAT.
    std::string FormatDataFormatLine(const it8::SpectralColumns& spectral);
    /// Hands the data rows of sets 0 to setCount - 1 to `piece` in pieces of many
    /// rows, rows separated by line ends (a line end follows each piece). False
    /// when `piece` answers false, or when a set's spectral or n-colour names
    /// differ from the first's (`namesDiffer` is then set). Every non-empty list
    /// must hold `setCount` entries.
    bool AppendDataRows(std::uint32_t setCount, const it8::NewFileColumns& columns,
                        const std::function<bool(std::string_view)>& piece, bool& namesDiffer);
    /// Whether the spectral and n-colour names of sets 0 to setCount - 1 are all
    /// the first set's.
    bool DataRowNamesMatch(std::uint32_t setCount) const;
    /// The template's lines with the store's columns appended: 0, 21, 23, 24.
    int AppendColumnsToFile(const std::wstring& templatePath, const std::wstring& targetPath);
    /// Reads the chart file at `path` once and hands it to `write` as a source
    /// held in memory: 22 when it cannot be read, else what `write` answers.
    static int WithSourceFile(const std::wstring& path,
                              const std::function<int(const it8::WriterSource&)>& write);
    /// Reads a source chart into `chart` and as the writer's lines (FileLines):
    /// 0, or 22 (not a readable chart).
    static int LoadSourceChart(const it8::WriterSource& source, CIT8ReaderWriter& chart,
                               std::vector<std::string>& lines);
    /// LoadSourceChart for the merge writers, which then take the first set count
    /// to be the set count when it is below 1 and need both sections: 0, 22, 24.
    int LoadMergeSource(const it8::WriterSource& source, CIT8ReaderWriter& chart,
                        std::vector<std::string>& lines, it8::ChartSections& sections);
    /// The source, the writer's lines and the data block of WriteMeasurementFile:
    /// 0, 22 or 24.
    int MeasurementBlock(const it8::WriterSource& source, const it8::SpectralColumns& spectral,
                         std::vector<std::string>& lines, it8::ChartSections& sections,
                         it8::DataCells& cells);
    /// The source, the writer's lines, the field count and the appended cells
    /// of AppendMissingColumns: 0, 22 or 24.
    int MissingBlock(const it8::WriterSource& source, bool exactCounts,
                     const it8::SpectralColumns& spectral, std::vector<std::string>& lines,
                     it8::ChartSections& sections, int& fieldCount, it8::DataCells& cells);
};
