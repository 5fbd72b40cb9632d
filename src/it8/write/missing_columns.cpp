// Appending the colour spaces a source chart lacks and the store holds.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "it8/file_path.h"
#include "it8/it8_reader_writer.h"
#include "it8/write/chart_sections.h"
#include "it8/write/data_cells.h"
#include "it8/write/line_text.h"
#include "it8/write/number_format.h"
#include "it8/write/output_file.h"
#include "it8/write/store_list_checks.h"
#include "it8/write/writer_source.h"

namespace {

// One colour space to append: the source must lack it and the store hold it.
struct MissingSpace {
    // True when the source already carries this space; such a space is skipped.
    bool sourceHasIt;
    std::size_t entries;             // length of the store's list
    bool isCMYK;                     // CMYK takes the equality test whatever the flag
    bool entriesUsable;              // spectra with names that match the first one's, colour
                                     // computed without leaving out a spectrum
    std::vector<std::string> fields; // appended to the data format
    std::function<std::vector<std::string>(std::size_t)> values; // the cells of entry r
};

// Fixed-point cells with the given number of decimals: CMYK, XYZ and LAB use 2 and density uses 5,
// as do spectral values, which call the formatter themselves.
std::vector<std::string> Fixed(std::initializer_list<double> values, int decimals) {
    std::vector<std::string> cells;
    for (const double value : values) {
        cells.push_back(it8::FormatFixed(value, decimals));
    }
    return cells;
}

// The store's lists a missing space may come from, and which computed lists
// left out a spectrum.
struct StoreLists {
    // References into the writer's own lists. The value lambdas below capture the StoreLists by
    // reference, so they may run only while it and those lists live.
    const std::vector<tagCMYK>& cmyk;
    const std::vector<tagXYZ>& xyz;
    const std::vector<tagLAB>& lab;
    const std::vector<tagRGB>& rgb;
    const std::vector<tagDENSITY>& density;
    const std::vector<SpectralMap>& spectra;
    bool xyzGap;
    bool labGap;
    bool densityGap;
};

std::vector<std::string> SpectralFields(const StoreLists& lists,
                                        const it8::SpectralColumns& spectral) {
    // Given names are returned without a count check; MissingSpaces compares their number with the
    // first spectrum's.
    if (!spectral.fields.empty()) {
        return spectral.fields;
    }
    std::vector<std::string> fields;
    for (const auto& field : lists.spectra.empty() ? SpectralMap() : lists.spectra.front()) {
        // Every SPECTRAL_NM in a name becomes SPECTRAL, whatever the name's length, unlike the
        // measurement writer's rule.
        fields.push_back(it8::ReplaceAll(field.first, "SPECTRAL_NM", "SPECTRAL"));
    }
    return fields;
}

// The spaces in the order they are appended.
std::vector<MissingSpace> MissingSpaces(CIT8ReaderWriter& source, const StoreLists& lists,
                                        std::size_t rows, const it8::SpectralColumns& spectral) {
    const std::size_t spectralNames = lists.spectra.empty() ? 0 : lists.spectra.front().size();
    // The order here is the order in which columns are appended: CMYK, XYZ, LAB, RGB, density,
    // spectral. CMYK and RGB are always usable; XYZ, LAB and density are usable only when their
    // computed list left no spectrum out.
    return {
        {source.IsColorSpacePresent(COLORSPACE_CMYK),
         lists.cmyk.size(),
         true,
         true,
         {"CMYK_C", "CMYK_M", "CMYK_Y", "CMYK_K"},
         [&lists](std::size_t r) {
             const tagCMYK& v = lists.cmyk[r];
             return Fixed({v.c, v.m, v.y, v.k}, 2);
         }},
        {source.IsColorSpacePresent(COLORSPACE_XYZ),
         lists.xyz.size(),
         false,
         !lists.xyzGap,
         {"XYZ_X", "XYZ_Y", "XYZ_Z"},
         [&lists](std::size_t r) {
             return Fixed({lists.xyz[r].x, lists.xyz[r].y, lists.xyz[r].z}, 2);
         }},
        {source.IsColorSpacePresent(COLORSPACE_LAB),
         lists.lab.size(),
         false,
         !lists.labGap,
         {"LAB_L", "LAB_A", "LAB_B"},
         [&lists](std::size_t r) {
             return Fixed({lists.lab[r].l, lists.lab[r].a, lists.lab[r].b}, 2);
         }},
        {source.IsColorSpacePresent(COLORSPACE_RGB),
         lists.rgb.size(),
         false,
         true,
         {"RGB_R", "RGB_G", "RGB_B"},
         [&lists](std::size_t r) {
             const tagRGB& v = lists.rgb[r];
             return std::vector<std::string>{it8::FormatInteger(v.r), it8::FormatInteger(v.g),
                                             it8::FormatInteger(v.b)};
         }},
        {source.IsColorSpacePresent(COLORSPACE_DENSITY),
         lists.density.size(),
         false,
         !lists.densityGap,
         {"D_RED", "D_GREEN", "D_BLUE", "D_VIS"},
         [&lists](std::size_t r) {
             const tagDENSITY& v = lists.density[r];
             return Fixed({v.red, v.green, v.blue, v.visual}, 5);
         }},
        {source.IsColorSpacePresent(COLORSPACE_SPECTRAL), lists.spectra.size(), false,
         it8::SpectralListCovers(lists.spectra, rows) &&
             (spectral.fields.empty() || spectral.fields.size() == spectralNames),
         SpectralFields(lists, spectral),
         [&lists, scale = spectral.scale](std::size_t r) {
             std::vector<std::string> cells;
             for (const auto& field : lists.spectra[r]) {
                 cells.push_back(it8::FormatFixed(field.second * scale, 5));
             }
             return cells;
         }},
    };
}

} // namespace

// Loads the source and works out how many rows take appended cells. For each space the source
// lacks and the store holds, it adds field names and per-row cells, and fieldCount ends as the
// source's field count plus every appended field. Returns the loader's code, 24 when a list does
// not fit, else 0.
int CIT8ReaderWriter::MissingBlock(const it8::WriterSource& source, bool exactCounts,
                                   const it8::SpectralColumns& spectral,
                                   std::vector<std::string>& lines, it8::ChartSections& sections,
                                   int& fieldCount, it8::DataCells& cells) {
    CIT8ReaderWriter sourceChart;
    if (const int loaded = LoadMergeSource(source, sourceChart, lines, sections); loaded != 0) {
        return loaded;
    }
    const long long firstSets = originalNumberOfSets;
    const long long fileRows = static_cast<long long>(sections.rowCount);
    // exactCounts takes the larger of the original and current set counts, otherwise the smaller,
    // never below 0. With original 24 and current 20, exact gives 24 and otherwise 20.
    const long long worked =
        std::max(0LL, exactCounts ? std::max<long long>(firstSets, numberOfSets)
                                  : std::min<long long>(firstSets, numberOfSets));
    // The worked rows have to exist in the source.
    if (worked > fileRows) {
        return 24;
    }
    const std::size_t rows = static_cast<std::size_t>(worked);
    fieldCount = sourceChart.numberOfFields;
    const StoreLists lists{cmykList,         xyzList,          labList,
                           rgbList,          densityList,      spectralList,
                           computedGaps.xyz, computedGaps.lab, computedGaps.density};
    const std::vector<MissingSpace> spaces = MissingSpaces(sourceChart, lists, rows, spectral);
    // Reset to one empty row per worked row before any space adds to it. On a 24 return, cells may
    // already hold the columns of earlier spaces.
    cells = it8::DataCells();
    cells.rows.resize(rows);
    for (const MissingSpace& space : spaces) {
        if (space.sourceHasIt || space.entries == 0) {
            continue;
        }
        const long long entries = static_cast<long long>(space.entries);
        // With CMYK or exactCounts the list length must equal the original set count or the file's
        // row count. Otherwise any length between them fits: with original 20 and 24 file rows, a
        // 22-entry list fits only the second way.
        const bool countFits = (space.isCMYK || exactCounts)
                                   ? (entries == firstSets || entries == fileRows)
                                   : (entries >= firstSets && entries <= fileRows);
        // Every worked row takes one entry, so the list may not be shorter.
        if (!countFits || space.entries < rows || !space.entriesUsable) {
            return 24;
        }
        cells.fields.insert(cells.fields.end(), space.fields.begin(), space.fields.end());
        fieldCount += static_cast<int>(space.fields.size());
        for (std::size_t r = 0; r < rows; ++r) {
            // values(r) returns a new vector, so its cells are moved into row r.
            for (std::string& cell : space.values(r)) {
                cells.rows[r].push_back(std::move(cell));
            }
        }
    }
    return 0;
}

// Runs the same checks and builds the same cells as AppendMissingColumns but writes nothing. The
// lines, sections and field count are dropped.
int CIT8ReaderWriter::MissingColumns(const it8::WriterSource& source, bool exactCounts,
                                     const it8::SpectralColumns& spectral, it8::DataCells& cells) {
    std::vector<std::string> lines;
    it8::ChartSections sections;
    int fieldCount = 0;
    return MissingBlock(source, exactCounts, spectral, lines, sections, fieldCount, cells);
}

int CIT8ReaderWriter::AppendMissingColumns(std::wstring sourcePath, std::wstring targetPath,
                                           bool exactCounts) {
    return WithSourceFile(sourcePath, [&](const it8::WriterSource& source) {
        return AppendMissingColumns(source, targetPath, exactCounts);
    });
}

int CIT8ReaderWriter::AppendMissingColumns(const it8::WriterSource& source,
                                           const std::wstring& targetPath, bool exactCounts) {
    std::vector<std::string> lines;
    it8::ChartSections sections;
    int fieldCount = 0;
    it8::DataCells cells;
    if (const int code = MissingBlock(source, exactCounts, {}, lines, sections, fieldCount, cells);
        code != 0) {
        return code;
    }
    // Each appended name and cell follows the line after a space.
    std::string& fieldLine = lines[sections.FieldLineIndex()];
    for (const std::string& field : cells.fields) {
        fieldLine += ' ' + field;
    }
    for (std::size_t r = 0; r < cells.rows.size(); ++r) {
        // Row r of the cells goes onto the r-th line from FirstRowIndex. The output loop below
        // stops at dataIndex plus the row count, so source rows past the worked ones and the text
        // after them are not written.
        std::string& row = lines[sections.FirstRowIndex() + r];
        for (const std::string& cell : cells.rows[r]) {
            row += ' ' + cell;
        }
        // A decimal comma never reaches the file.
        if (!cells.fields.empty()) {
            // The replacement covers the whole line, source cells included, but only when some
            // space was appended.
            row = it8::ReplaceAll(row, ",", ".");
        }
    }

    // Any line that contains NUMBER_OF_FIELDS, not only one that starts with it, is rewritten with
    // the new count.
    const std::size_t fieldsIndex = it8::FindLineContaining(lines, "NUMBER_OF_FIELDS");
    const bool hasFieldsLine = fieldsIndex < lines.size();
    if (hasFieldsLine) {
        lines[fieldsIndex] = "NUMBER_OF_FIELDS " + it8::FormatInteger(fieldCount);
    }

    std::vector<std::string> output;
    // Every stored keyword goes out first, as key, a space and value, ahead even of the CGATS.17
    // line, and without the tab conversion.
    for (const auto& keyword : keywordList) {
        output.push_back(keyword.first + ' ' + keyword.second);
    }
    if (!it8::HasIdentification(lines.front())) {
        output.emplace_back("CGATS.17");
    }
    // exactCounts writes the current set count into each NUMBER_OF_SETS line, otherwise the
    // original count.
    const std::string setsLine =
        "NUMBER_OF_SETS " + it8::FormatInteger(exactCounts ? numberOfSets : originalNumberOfSets);
    for (std::size_t i = 0; i <= sections.dataIndex + cells.rows.size(); ++i) {
        std::string line = it8::SpacesToTabsUnlessQuoted(lines[i]);
        // Without a NUMBER_OF_FIELDS line, a new one goes in right before each line that contains
        // BEGIN_DATA_FORMAT.
        if (!hasFieldsLine && it8::Contains(line, "BEGIN_DATA_FORMAT")) {
            output.push_back("NUMBER_OF_FIELDS\t" + it8::FormatInteger(fieldCount));
        }
        // ORIGINAL_NUMBER_OF_SETS also contains NUMBER_OF_SETS, so it is excluded first and keeps
        // its text.
        if (!it8::Contains(line, "ORIGINAL_NUMBER_OF_SETS") &&
            it8::Contains(line, "NUMBER_OF_SETS")) {
            line = setsLine;
        }
        output.push_back(std::move(line));
    }
    output.emplace_back("END_DATA");

    // 23 when the target cannot be written.
    return it8::WriteLinesToFile(it8::ToFileSystemPath(targetPath), output) ? 0 : 23;
}
