/*
 * Loads a template chart and appends columns from the store's lists to its field-name line and to
 * each worked row, where row r takes list entry r. TemplateLists::Cover must hold before any
 * append, since the appends index each non-empty list by row without bounds checks. Each append
 * returns the number of fields it added, so the caller can raise NUMBER_OF_FIELDS by that amount.
 */
#include "it8/write/template_blocks.h"

#include "it8/it8_reader_writer.h"
#include "it8/write/number_format.h"
#include "it8/write/store_list_checks.h"

namespace it8 {
namespace {

void AppendNames(std::string& fieldLine, std::initializer_list<const char*> names) {
    for (const char* name : names) {
        fieldLine += '\t';
        fieldLine += name;
    }
}

// A width of 0 adds no padding, so 41.254 gives "\t41.25"; a width of 9 gives "\t    41.25".
void AppendFixed(std::string& row, std::initializer_list<double> values, int width) {
    for (const double value : values) {
        row += '\t' + FormatFixedWidth(value, width, 2);
    }
}

} // namespace

bool TemplateLists::Cover(std::size_t rows) const {
    return !computedGap && ListCovers(cmyk, rows) && ListCovers(xyz, rows) &&
           ListCovers(lab, rows) && ListCovers(rgb, rows) && SpectralListCovers(spectral, rows);
}

int LoadTemplate(const std::wstring& path, TemplateChart& chart) {
    const int result = CIT8ReaderWriter::ReadFileLines(path, chart.lines);
    if (result != 0) {
        return result;
    }
    // A read failure keeps the code from ReadFileLines; a template whose sections cannot be
    // located gives 24.
    chart.sections = LocateSections(chart.lines);
    return chart.sections.usable ? 0 : 24;
}

int AppendCMYKColumns(TemplateChart& chart, const std::vector<tagCMYK>& cmyk) {
    // An empty list adds no names and no values, and counts 0 fields.
    if (cmyk.empty()) {
        return 0;
    }
    AppendNames(chart.FieldLine(), {"CMYK_C", "CMYK_M", "CMYK_Y", "CMYK_K"});
    for (std::size_t r = 0; r < chart.RowCount(); ++r) {
        AppendFixed(chart.Row(r), {cmyk[r].c, cmyk[r].m, cmyk[r].y, cmyk[r].k}, 0);
    }
    return 4;
}

int AppendMeasurementColumns(TemplateChart& chart, const TemplateLists& lists) {
    int added = 0;
    if (!lists.xyz.empty()) {
        AppendNames(chart.FieldLine(), {"XYZ_X", "XYZ_Y", "XYZ_Z"});
        for (std::size_t r = 0; r < chart.RowCount(); ++r) {
            // Right-aligned in nine characters, as other programs expect.
            AppendFixed(chart.Row(r), {lists.xyz[r].x, lists.xyz[r].y, lists.xyz[r].z}, 9);
        }
        added += 3;
    }
    if (!lists.lab.empty()) {
        AppendNames(chart.FieldLine(), {"LAB_L", "LAB_A", "LAB_B"});
        for (std::size_t r = 0; r < chart.RowCount(); ++r) {
            AppendFixed(chart.Row(r), {lists.lab[r].l, lists.lab[r].a, lists.lab[r].b}, 0);
        }
        added += 3;
    }
    if (!lists.rgb.empty()) {
        AppendNames(chart.FieldLine(), {"RGB_R", "RGB_G", "RGB_B"});
        for (std::size_t r = 0; r < chart.RowCount(); ++r) {
            const tagRGB& v = lists.rgb[r];
            // RGB values are written as integers, with no decimals.
            chart.Row(r) +=
                '\t' + FormatInteger(v.r) + '\t' + FormatInteger(v.g) + '\t' + FormatInteger(v.b);
        }
        added += 3;
    }
    if (!lists.spectral.empty()) {
        // The names come from the first spectrum only; Cover has checked that every row's map
        // holds the same names, so the values below follow the same order.
        for (const auto& field : lists.spectral.front()) {
            chart.FieldLine() += '\t' + field.first;
            ++added;
        }
        for (std::size_t r = 0; r < chart.RowCount(); ++r) {
            // The values start after an empty position: two tabs before the first.
            std::string& row = chart.Row(r);
            row += '\t';
            for (const auto& field : lists.spectral[r]) {
                row += '\t' + FormatFixed(field.second, 5);
            }
        }
    }
    // The CMYK fields are not counted here; the caller adds them separately from
    // AppendCMYKColumns.
    return added;
}

} // namespace it8
