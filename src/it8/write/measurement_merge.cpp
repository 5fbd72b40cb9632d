// Rebuilding a source chart's data block with the store's measurements.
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

// The cells of one row, in general notation with six significant digits.
class RowCells {
public:
    void Add(double value) { cells_.push_back(it8::FormatGeneral(value)); }
    void Add(int value) { cells_.push_back(it8::FormatInteger(value)); }
    std::vector<std::string> Take() { return std::move(cells_); }

private:
    std::vector<std::string> cells_;
};

// A channel the patch lacks gives 0, so every row holds channelCount_ channel cells.
double ChannelValue(const std::map<int, tagNCLR>& channels, int channel) {
    const auto found = channels.find(channel);
    return found == channels.end() ? 0.0 : found->second.value;
}

// The source's device values, which the rebuilt data block keeps.
class SourceDevices {
public:
    // Channel count and names come from patch 1 only. Every row reads channels 0 to count-1, and
    // an index in that range that patch 1 lacks gets an empty field name.
    explicit SourceDevices(CIT8ReaderWriter& source)
        : cmyk_(source.IsColorSpacePresent(COLORSPACE_CMYK)),
          rgb_(source.IsColorSpacePresent(COLORSPACE_RGB)),
          nColor_(source.IsColorSpacePresent(COLORSPACE_NCOLOR)) {
        int result = 0;
        firstChannels_ = source.GetPatch(1, result).GetNColorMap();
        channelCount_ = static_cast<int>(firstChannels_.size());
    }

    // The field order must match AddCells: CMYK, then RGB, then the channels, each only when the
    // source holds that space.
    void AddFields(std::vector<std::string>& fields) const {
        if (cmyk_) {
            fields.insert(fields.end(), {"CMYK_C", "CMYK_M", "CMYK_Y", "CMYK_K"});
        }
        if (rgb_) {
            fields.insert(fields.end(), {"RGB_R", "RGB_G", "RGB_B"});
        }
        if (nColor_) {
            for (int channel = 0; channel < channelCount_; ++channel) {
                const auto found = firstChannels_.find(channel);
                fields.push_back(found == firstChannels_.end() ? std::string()
                                                               : found->second.name);
            }
        }
    }

    void AddCells(const CColorPatch& patch, RowCells& row) const {
        if (cmyk_) {
            const tagCMYK cmyk = patch.GetCMYK();
            for (const double value : {cmyk.c, cmyk.m, cmyk.y, cmyk.k}) {
                row.Add(value);
            }
        }
        if (rgb_) {
            const tagRGB rgb = patch.GetRGB();
            // RGB goes through the int overload, so it prints as integers while CMYK uses general
            // notation.
            for (const int value : {rgb.r, rgb.g, rgb.b}) {
                row.Add(value);
            }
        }
        if (nColor_) {
            const std::map<int, tagNCLR> channels = patch.GetNColorMap();
            for (int channel = 0; channel < channelCount_; ++channel) {
                row.Add(ChannelValue(channels, channel));
            }
        }
    }

private:
    bool cmyk_;
    bool rgb_;
    bool nColor_;
    std::map<int, tagNCLR> firstChannels_;
    int channelCount_ = 0;
};

// The writer's own name of a spectral field: SPECTRAL_NM_380 is written
// SPECTRAL_380.
std::string SpectralFieldName(std::string name) {
    // Names of 10 characters or fewer stay as they are. For SPECTRAL_NM_380, the 11 characters of
    // the first SPECTRAL_NM at offset 0 become SPECTRAL, giving SPECTRAL_380. Later occurrences
    // are left alone.
    const std::size_t lead = name.size() > 10 ? name.find("SPECTRAL_NM") : std::string::npos;
    if (lead != std::string::npos) {
        name.replace(lead, 11, "SPECTRAL");
    }
    return name;
}

} // namespace

// Loads the source chart into lines and sections and checks that every store list fits the
// source's rows. It then builds the field names and one row of cells per source row. Returns the
// loader's code, 24 when a list does not fit, else 0.
int CIT8ReaderWriter::MeasurementBlock(const it8::WriterSource& source,
                                       const it8::SpectralColumns& spectral,
                                       std::vector<std::string>& lines,
                                       it8::ChartSections& sections, it8::DataCells& cells) {
    CIT8ReaderWriter sourceChart;
    if (const int loaded = LoadMergeSource(source, sourceChart, lines, sections); loaded != 0) {
        return loaded;
    }
    const std::size_t rows = sections.rowCount;
    const std::size_t spectralNames = spectralList.empty() ? 0 : spectralList.front().size();
    // The row count must equal numberOfSets. XYZ must be empty or exactly one entry per row, and
    // LAB, density and spectra must pass their cover checks. No computed list may have left out a
    // spectrum, and given spectral names must match the first spectrum's name count. Any miss
    // gives 24.
    if (numberOfSets < 0 || rows != static_cast<std::size_t>(numberOfSets) ||
        (!xyzList.empty() && xyzList.size() != rows) || !it8::ListCovers(labList, rows) ||
        !it8::ListCovers(densityList, rows) || !it8::SpectralListCovers(spectralList, rows) ||
        PrintsComputedGap(true, true, true) ||
        (!spectral.fields.empty() && spectral.fields.size() != spectralNames)) {
        return 24;
    }

    const SourceDevices devices(sourceChart);
    int patchResult = 0;
    std::vector<std::string>& fields = cells.fields;
    // The fields after SAMPLE_ID follow the order in which the row loop adds cells: device values,
    // then LAB, XYZ, density and spectral.
    fields = {"SAMPLE_ID"};
    devices.AddFields(fields);
    if (!labList.empty()) {
        fields.insert(fields.end(), {"LAB_L", "LAB_A", "LAB_B"});
    }
    if (!xyzList.empty()) {
        fields.insert(fields.end(), {"XYZ_X", "XYZ_Y", "XYZ_Z"});
    }
    if (!densityList.empty()) {
        fields.insert(fields.end(), {"D_RED", "D_GREEN", "D_BLUE", "D_VIS"});
    }
    if (!spectralList.empty()) {
        std::size_t k = 0;
        // Spectral fields follow the first spectrum's map in key order. Given names are taken by k
        // in that same order, and their count was checked above.
        for (const auto& field : spectralList.front()) {
            fields.push_back(spectral.fields.empty() ? SpectralFieldName(field.first)
                                                     : spectral.fields[k++]);
        }
    }

    cells.rows.clear();
    for (std::size_t k = 0; k < rows; ++k) {
        RowCells row;
        // Rows are numbered from 1, so row k reads source patch k+1 and entry k of each list, and
        // its SAMPLE_ID cell is that number.
        const int sampleId = static_cast<int>(k) + 1;
        row.Add(sampleId);
        devices.AddCells(sourceChart.GetPatch(sampleId, patchResult), row);
        if (!labList.empty()) {
            for (const double value : {labList[k].l, labList[k].a, labList[k].b}) {
                row.Add(value);
            }
        }
        if (!xyzList.empty()) {
            for (const double value : {xyzList[k].x, xyzList[k].y, xyzList[k].z}) {
                row.Add(value);
            }
        }
        if (!densityList.empty()) {
            const tagDENSITY& d = densityList[k];
            for (const double value : {d.red, d.green, d.blue, d.visual}) {
                row.Add(value);
            }
        }
        if (!spectralList.empty()) {
            // Cells follow row k's own map in key order, which lines up with the fields taken from
            // the first spectrum when the names match.
            for (const auto& field : spectralList[k]) {
                // With scale 100 a value of 0.42 is written as 42.
                row.Add(field.second * spectral.scale);
            }
        }
        cells.rows.push_back(row.Take());
    }
    return 0;
}

// Fills only cells. The source lines and sections stay local, so the chart layer gets the columns
// without the text around them.
int CIT8ReaderWriter::MeasurementColumns(const it8::WriterSource& source,
                                         const it8::SpectralColumns& spectral,
                                         it8::DataCells& cells) {
    std::vector<std::string> lines;
    it8::ChartSections sections;
    return MeasurementBlock(source, spectral, lines, sections, cells);
}

int CIT8ReaderWriter::WriteMeasurementFile(std::wstring sourcePath, std::wstring targetPath) {
    return WithSourceFile(sourcePath, [&](const it8::WriterSource& source) {
        return WriteMeasurementFile(source, targetPath);
    });
}

int CIT8ReaderWriter::WriteMeasurementFile(const it8::WriterSource& source,
                                           const std::wstring& targetPath) {
    std::vector<std::string> lines;
    it8::ChartSections sections;
    it8::DataCells cells;
    if (const int code = MeasurementBlock(source, {}, lines, sections, cells); code != 0) {
        return code;
    }
    // Copied before the lines are cut and a line may be inserted, so the identification test sees
    // the source's own first line.
    const std::string firstLine = lines.front();
    // The search runs before the resize, so a NUMBER_OF_FIELDS line after the data start ends up
    // beyond the kept lines and counts as absent.
    const std::size_t fieldsIndex = it8::FindLineStartingWith(lines, "NUMBER_OF_FIELDS");
    // Keeps the lines up to and including sections.dataIndex. The old rows and what follows them
    // are replaced by the rebuilt cells and a new END_DATA.
    lines.resize(sections.dataIndex + 1);

    // Every field and every cell is followed by a tab.
    const auto tabbed = [](const std::vector<std::string>& items) {
        std::string text;
        for (const std::string& item : items) {
            text += item + '\t';
        }
        return text;
    };
    // Replaced before any insertion, so FieldLineIndex still points at the source's field line.
    lines[sections.FieldLineIndex()] = tabbed(cells.fields);
    const std::string fieldsLine =
        "NUMBER_OF_FIELDS\t" + it8::FormatInteger(static_cast<long long>(cells.fields.size()));
    // A kept NUMBER_OF_FIELDS line is rewritten in place; otherwise a new one goes in at
    // formatIndex. With SAMPLE_ID, CMYK and LAB the count is 1+4+3 = 8.
    if (fieldsIndex < lines.size()) {
        lines[fieldsIndex] = fieldsLine;
    } else {
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(sections.formatIndex), fieldsLine);
    }

    std::vector<std::string> output;
    if (!it8::HasIdentification(firstLine)) {
        output.emplace_back("CGATS.17");
    }
    for (const std::string& line : lines) {
        // Header lines get tabs for spaces unless quoted; the rows are built with tabs already.
        output.push_back(it8::SpacesToTabsUnlessQuoted(line));
    }
    for (const std::vector<std::string>& row : cells.rows) {
        // A decimal comma never reaches the file.
        output.push_back(it8::ReplaceAll(tabbed(row), ",", "."));
    }
    output.emplace_back("END_DATA");

    // 23 when the target cannot be written.
    return it8::WriteLinesToFile(it8::ToFileSystemPath(targetPath), output) ? 0 : 23;
}
