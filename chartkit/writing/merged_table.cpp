#include "chartkit/writing/merged_table.h"

#include <algorithm>
#include <optional>

#include "chartkit/tables/chart_lines.h"
#include "chartkit/tables/table_text.h"
#include "chartkit/text/utf8_text.h"
#include "chartkit/writing/argyll_spectra.h"
#include "chartkit/writing/merge_carry.h"
#include "it8/write/chart_sections.h"
#include "it8/write/data_cells.h"
#include "it8/write/file_lines.h"
#include "it8/write/line_text.h"

namespace chartkit {
namespace {

// The header the merged file keeps of the target: the keyword lines before
// its data block other than the counts and the identification, cut and
// written as the library's merge writers keep a source's lines (FileLines:
// blanks around a line dropped, its spaces turned into tabs unless it quotes
// a value); and where new keywords go: before the counts and the data format.
struct TargetHeader {
    std::vector<TableHeaderLine> lines;
    std::size_t countsAt = 0;
};

TargetHeader HeaderOf(const Chart& target) {
    const std::vector<std::string> plain = it8::FileLines(target.Loaded().WriterSource().text);
    const it8::ChartSections sections = it8::LocateSections(plain);
    std::string kept;
    std::size_t counts = plain.size();
    for (std::size_t i = 0; i < plain.size() && i <= sections.dataIndex; ++i) {
        const std::string line = it8::SpacesToTabsUnlessQuoted(plain[i]);
        const std::string key(TokenAt(line, 0));
        if (counts == plain.size() &&
            (key.rfind("NUMBER_OF_FIELDS", 0) == 0 || key == "BEGIN_DATA_FORMAT")) {
            counts = i;
        }
        kept += line + '\n';
    }
    // The first line is the identification when it is a word alone that names
    // the format or is the target's own.
    const std::vector<std::string> first =
        plain.empty() ? std::vector<std::string>() : SplitWords(plain.front());
    const bool identified =
        first.size() == 1 && first[0][0] != '#' &&
        (it8::HasIdentification(plain.front()) || first[0] == target.Identification());
    const ChartLines lines(kept);
    const TableText text = ReadTableText(lines, 0, lines.Count() == 0 ? 0 : lines.Count() - 1);
    TargetHeader header;
    for (const HeaderLine& line : text.header) {
        if ((identified && line.index == 0) || line.key == "NUMBER_OF_FIELDS" ||
            line.key == "NUMBER_OF_SETS") {
            continue;
        }
        header.lines.push_back({line.key, line.value, std::string(lines.Line(line.index))});
        if (line.index < counts) {
            header.countsAt = header.lines.size();
        }
    }
    return header;
}

// A keyword of the header set to `value`: its first line, or a line after the others.
void SetHeaderKeyword(TableFile& table, const std::string& key, const std::string& value) {
    for (TableHeaderLine& line : table.header) {
        if (line.key == key) {
            line = {key, value, ""};
            return;
        }
    }
    table.header.push_back({key, value, ""});
}

// The target's rows, every one with the appended cells after its own.
void AppendToTargetRows(TableFile& table, const TableFile& own, const it8::DataCells& cells) {
    table.fields = own.fields;
    table.fields.insert(table.fields.end(), cells.fields.begin(), cells.fields.end());
    for (std::size_t r = 0; r < cells.rows.size(); ++r) {
        std::vector<std::string> row =
            r < own.rows.size() ? own.rows[r] : std::vector<std::string>(own.fields.size());
        row.insert(row.end(), cells.rows[r].begin(), cells.rows[r].end());
        table.rows.push_back(std::move(row));
    }
}

} // namespace

int ComposeMergedFile(const Chart& target, const Chart& measured, bool appendMissing, bool exact,
                      MergedFile& merged) {
    std::optional<ArgyllSpectralLayout> argyll;
    if (measured.Loaded().ArgyllSpectra() && measured.Has(Space::Spectral)) {
        std::string why;
        argyll = ArgyllLayout(measured.SpectralFields(), why);
        if (!argyll) {
            merged.dropped.push_back("Argyll's spectral naming of " + RepairUtf8(measured.Name()) +
                                     ": " + why +
                                     "; the spectra are written as factors in the CGATS naming");
        }
    }
    const it8::SpectralColumns spectral = argyll ? argyll->columns : it8::SpectralColumns();
    CIT8ReaderWriter& writer = target.Loaded().Writer();
    const it8::WriterSource source = target.Loaded().WriterSource();
    it8::DataCells cells;
    const int code = appendMissing ? writer.MissingColumns(source, exact, spectral, cells)
                                   : writer.MeasurementColumns(source, spectral, cells);
    if (code != 0) {
        return code;
    }
    const TableFile own = TableFileFromText(target.Loaded().Lines().Text());
    TableFile& table = merged.table;
    if (appendMissing) {
        AppendToTargetRows(table, own, cells);
        merged.appended = cells.fields;
    } else {
        table.fields = std::move(cells.fields);
        table.rows = std::move(cells.rows);
        UseTargetDeviceText(table, target, merged.changes);
    }
    table.identification = MergedIdentification(target, merged.changes);
    const TargetHeader header = HeaderOf(target);
    table.header = header.lines;
    SetMeasurementKeywords(table, header.countsAt, target, measured, merged.changes);
    // Appending keeps the target's spectra where it has any.
    const std::vector<std::string>& written = appendMissing ? merged.appended : table.fields;
    const bool argyllWritten = argyll && std::find(written.begin(), written.end(),
                                                   argyll->columns.fields.front()) != written.end();
    CarryIntoMerged(table, own, measured, argyllWritten, merged.changes, merged.dropped);
    if (argyllWritten) {
        std::string layout;
        for (std::size_t i = 0; i < argyll->keywords.size(); ++i) {
            const auto& [key, value] = argyll->keywords[i];
            SetHeaderKeyword(table, key, value);
            layout += (i == 0                             ? ""
                       : i + 1 == argyll->keywords.size() ? " and "
                                                          : ", ") +
                      key + " " + value;
        }
        merged.changes.push_back("spectra: " + argyll->description + ", as " +
                                 RepairUtf8(measured.Name()) + " names them, laid out by " +
                                 layout);
    }
    return 0;
}

} // namespace chartkit
