// The data block: one patch per row, numbered in file order.
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "it8/it8_reader_writer.h"
#include "it8/read/data_block.h"
#include "it8/read/number_text.h"
#include "it8/read/quick_decimal.h"
#include "it8/read/row_layout.h"
#include "it8/text/cell_number.h"
#include "patch/patch_channel_names.h"
#include "patch/patch_spectrum_by_name.h"
#include "patch/spectral_name_pattern.h"
#include "patch/text_number.h"

namespace {

// The values of one row. Numbers are read in place, so a token that two groups
// share (CMYK_C, RGB_R ...) is read the second time in its rewritten form.
class RowValues {
public:
    explicit RowValues(std::vector<it8::LineSpan>& tokens) : tokens_(tokens) {}

    double Number(int column) {
        it8::LineSpan& token = tokens_[static_cast<std::size_t>(column)];
        return it8::ParseNumberInPlace(token.data, token.size);
    }

    std::string_view Text(int column) const {
        return it8::View(tokens_[static_cast<std::size_t>(column)]);
    }

    // A spectral value when the divisor is not 1 or text is asked to read as
    // NaN: the number the cell holds, divided by the divisor. Where the cell
    // is no number (text::CellNumber), NaN: text is no value, never the 0 or
    // the number it starts with.
    double Spectral(int column, const it8::TableReadOptions& options, bool& text) {
        text = false;
        it8::LineSpan& token = tokens_[static_cast<std::size_t>(column)];
        double value = 0.0;
        if (it8::ReadQuickDecimal(token.data, token.size, value)) {
            return value / options.spectralDivisor; // the common form, a number by any rule
        }
        const std::string_view raw = it8::View(token);
        const std::string_view cell = Unquoted(raw);
        if (!it8::text::IsCellNumber(cell)) {
            text = true;
            return std::numeric_limits<double>::quiet_NaN();
        }
        if (options.spectralDivisor == 1.0) {
            return Number(column);
        }
        // A number as the reader writes them reads the same either way; a
        // quoted one or a word for a non-finite value by the model's rule.
        const bool plain = cell.size() == raw.size() && it8::text::IsNumberText(cell);
        return (plain ? Number(column) : *it8::text::CellNumber(cell)) / options.spectralDivisor;
    }

    // RGB components are whole numbers, truncated toward zero; values outside the
    // int range are clamped to it and a NaN gives 0.
    int WholeNumber(int column) {
        const double value = Number(column);
        if (std::isnan(value)) {
            return 0;
        }
        if (value <= static_cast<double>(std::numeric_limits<int>::min())) {
            return std::numeric_limits<int>::min();
        }
        if (value >= static_cast<double>(std::numeric_limits<int>::max())) {
            return std::numeric_limits<int>::max();
        }
        return static_cast<int>(value);
    }

private:
    static std::string_view Unquoted(std::string_view text) {
        if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
            return text.substr(1, text.size() - 2);
        }
        return text;
    }

    std::vector<it8::LineSpan>& tokens_;
};

unsigned HexPair(std::string_view pair) {
    unsigned value = 0;
    for (const char c : pair) {
        if (c >= '0' && c <= '9') {
            value = value * 16 + static_cast<unsigned>(c - '0');
        } else if ((c | 0x20) >= 'a' && (c | 0x20) <= 'f') {
            value = value * 16 + static_cast<unsigned>((c | 0x20) - 'a' + 10);
        } else {
            break;
        }
    }
    return value;
}

// "#RRGGBB": seven characters with a '#' among them; the pairs after the first
// character are the red, green and blue bytes.
bool ReadHtmlColor(std::string_view text, tagHTMLCOLOR& html) {
    if (text.size() != 7 || text.find('#') == std::string_view::npos) {
        return false;
    }
    html.r = HexPair(text.substr(1, 2));
    html.g = HexPair(text.substr(3, 2));
    html.b = HexPair(text.substr(5, 2));
    return true;
}

// Everything one row supplies, ready for the patch constructor.
struct RowRecords {
    std::string label;
    tagCMYK cmyk;
    tagCMYKOG cmykog; // six-colour fields are n-colour channels: never read
    tagCMYKRGB cmykrgb;
    tagCMYKOGV cmykogv;
    tagXYZ xyz;
    tagLAB lab;
    tagRGB rgb{0, 0, 0};
    std::map<std::string, double> spectral;
    tagHTMLCOLOR html;
    std::map<int, tagNCLR> nColors;
    tagDENSITY density;
    std::uint32_t mask = 0;
};

using Columns = std::map<std::string, int>;

// True when every column of `columns` lies within a row of `count` values.
bool ColumnsWithin(const Columns& columns, std::size_t count) {
    for (const auto& entry : columns) {
        if (entry.second < 0 || static_cast<std::size_t>(entry.second) >= count) {
            return false;
        }
    }
    return true;
}

// Reads the groups in a fixed order (CMYK, CMYK+RGB, CMYK+OGV, XYZ, Lab, RGB,
// spectrum, HTML colour, n-colour channels, densities): a shared token is read
// the second time in the form the first reading left it. The spectral and
// n-colour fields are taken in name order. With `namesByPattern` the spectral
// values go to `spectralValues` (one per spectral field) instead of a map of names.
// The channel records carry no names (the patch shares the block's list of
// them); `colorantCounts` holds each channel's leading number, read once per block.
// Spectral cells of text and the largest spectral value go to `report`, the
// row being row `rowIndex` of its block.
RowRecords ReadRecords(const it8::RowLayout& layout, const Columns& spectralColumns,
                       bool namesByPattern, std::vector<double>& spectralValues,
                       const Columns& nColorColumns, const std::vector<int>& colorantCounts,
                       RowValues& row, const it8::TableReadOptions& options,
                       it8::TableReadReport& report, std::size_t rowIndex) {
    RowRecords r;
    if (layout.label >= 0) {
        r.label = std::string(row.Text(layout.label));
    }
    r.mask = layout.formatMask;
    if (layout.hasCMYK) {
        const auto& c = layout.cmyk;
        r.cmyk = {row.Number(c[0]), row.Number(c[1]), row.Number(c[2]), row.Number(c[3])};
    }
    if (layout.hasCMYKRGB) {
        const auto& c = layout.cmykRgb;
        r.cmykrgb = {row.Number(c[0]), row.Number(c[1]), row.Number(c[2]), row.Number(c[3]),
                     row.Number(c[4]), row.Number(c[5]), row.Number(c[6])};
    }
    if (layout.hasCMYKOGV) {
        const auto& c = layout.cmykOgv;
        r.cmykogv = {row.Number(c[0]), row.Number(c[1]), row.Number(c[2]), row.Number(c[3]),
                     row.Number(c[4]), row.Number(c[5]), row.Number(c[6])};
    }
    if (layout.hasXYZ) {
        r.xyz = {row.Number(layout.xyz[0]), row.Number(layout.xyz[1]), row.Number(layout.xyz[2])};
    }
    if (layout.hasLAB) {
        r.lab = {row.Number(layout.lab[0]), row.Number(layout.lab[1]), row.Number(layout.lab[2])};
    }
    if (layout.hasRGB) {
        r.rgb = {row.WholeNumber(layout.rgb[0]), row.WholeNumber(layout.rgb[1]),
                 row.WholeNumber(layout.rgb[2])};
    }
    // Most files hold plain factors: their cells are read as every other
    // number, and the largest value is kept in a local until the row is done.
    const bool plainSpectra = options.spectralDivisor == 1.0 && !options.spectralTextAsNan;
    const double counted = options.largestSpectralCounted;
    double largest = report.largestSpectral;
    std::size_t i = 0;
    for (const auto& [name, column] : spectralColumns) {
        bool text = false;
        const double value =
            plainSpectra ? row.Number(column) : row.Spectral(column, options, text);
        if (text) {
            report.spectralText.emplace_back(rowIndex, static_cast<std::size_t>(column));
        } else if (value > largest && value <= counted && std::isfinite(value)) {
            largest = value;
        }
        if (namesByPattern) {
            spectralValues[i++] = value;
        } else {
            r.spectral.emplace_hint(r.spectral.end(), name, value);
        }
    }
    report.largestSpectral = largest;
    if (layout.htmlColor < 0 || !ReadHtmlColor(row.Text(layout.htmlColor), r.html)) {
        r.html = tagHTMLCOLOR{};
        r.mask |= MISSING_HTMLCOLOR;
    }
    int channel = 0;
    for (const auto& entry : nColorColumns) {
        r.nColors.emplace_hint(r.nColors.end(), channel,
                               tagNCLR{colorantCounts[static_cast<std::size_t>(channel)], channel,
                                       std::string(), row.Number(entry.second)});
        ++channel;
    }
    if (layout.hasDensity) {
        r.density.red = row.Number(layout.density[0]);
        r.density.green = row.Number(layout.density[1]);
        r.density.blue = row.Number(layout.density[2]);
        if (layout.densityVisual >= 0) {
            r.density.visual = row.Number(layout.densityVisual);
        }
        if (layout.densityMajorFilter >= 0) {
            r.density.majorFilter = row.Number(layout.densityMajorFilter);
        }
    }
    return r;
}

} // namespace

CIT8ReaderWriter::DataBlock::DataBlock(CIT8ReaderWriter& chart,
                                       const it8::TableReadOptions& options,
                                       it8::TableReadReport& report)
    : chart_(chart), options_(options), report_(report),
      layout_(it8::ResolveRowLayout(chart.fieldColumns, !chart.spectralColumns.empty(),
                                    !chart.nColorColumns.empty())),
      // A row must hold at least one value per spectral and n-colour name, so
      // that what a patch holds grows with the row's length and never with the
      // number of rows times a long format (data formats that map several names
      // onto one column).
      namesPerPatch_(chart.spectralColumns.size() + chart.nColorColumns.size()) {}

void CIT8ReaderWriter::DataBlock::Prepare() {
    // Spectral names that follow a pattern are not copied into every patch:
    // the patch holds them as the pattern. It is worked out at the block's
    // first row, since the work grows with the names and a file may hold any
    // number of data blocks without rows. With a pattern, the wavelengths are
    // the same for every row: what bringing them onto the colour engine's grid
    // takes apart from the values is worked out once for the block, and the
    // patches it resamples are derived a few at a time; every patch of the
    // block is derived before the block's rows are done.
    const auto& spectralColumns = chart_.spectralColumns;
    namePattern_ = spectral_name_pattern::Recognise(spectralColumns);
    namesOnEngineGrid_ = namePattern_ && spectral_name_pattern::NamesOnEngineGrid(*namePattern_);
    spectralValues_.resize(namePattern_ ? spectralColumns.size() : 0);
    if (namePattern_ && !namesOnEngineGrid_) {
        resamplePlan_.emplace(PatchSpectrumByName::PlanFor(*namePattern_));
        derivations_.emplace(*resamplePlan_, spectralValues_.size());
    }
    // The block's n-colour names, shared by all its patches, and their leading numbers.
    if (!chart_.nColorColumns.empty()) {
        std::vector<std::string> names;
        names.reserve(chart_.nColorColumns.size());
        for (const auto& entry : chart_.nColorColumns) {
            names.push_back(entry.first);
            colorantCounts_.push_back(text_number::ParseIntLenient(entry.first));
        }
        channelNames_ = std::make_shared<const std::vector<std::string>>(std::move(names));
    }
    prepared_ = true;
}

int CIT8ReaderWriter::DataBlock::Row(std::vector<it8::LineSpan>& tokens, std::size_t line) {
    auto& patches = chart_.patches;
    const long long count = static_cast<long long>(tokens.size());
    it8::RowFault fault = it8::RowFault::None;
    if (count != chart_.numberOfFields) {
        fault = it8::RowFault::ValueCount;
    } else if (static_cast<long long>(layout_.highestColumn) >= count ||
               namesPerPatch_ > tokens.size() ||
               !ColumnsWithin(chart_.spectralColumns, tokens.size()) ||
               !ColumnsWithin(chart_.nColorColumns, tokens.size())) {
        // A format whose columns lie beyond the row's values or that names more
        // spectral and n-colour fields than the row holds values.
        fault = it8::RowFault::FormatBeyondRow;
    } else if (sampleNumber_ == std::numeric_limits<int>::max()) {
        fault = it8::RowFault::TooManyRows;
    }
    if (fault != it8::RowFault::None) {
        report_.rowFault = fault;
        report_.faultRowLine = line;
        report_.faultRowValues = tokens.size();
        return 8;
    }
    if (!prepared_) {
        Prepare();
    }
    const std::size_t rowIndex = report_.rowsInBlock++;
    RowValues row(tokens);
    RowRecords records =
        ReadRecords(layout_, chart_.spectralColumns, namePattern_.has_value(), spectralValues_,
                    chart_.nColorColumns, colorantCounts_, row, options_, report_, rowIndex);
    // The patch is built in its place in the store; a second data block
    // replaces the patch of the same sample number. Rows come in rising sample
    // order, so the store's last patch tells without a search whether this one
    // is new.
    auto stored = patches.empty() || patches.rbegin()->first < sampleNumber_
                      ? patches.end()
                      : patches.find(sampleNumber_);
    if (stored == patches.end()) {
        stored = patches.emplace_hint(
            patches.end(), std::piecewise_construct, std::forward_as_tuple(sampleNumber_),
            std::forward_as_tuple(records.cmyk, records.xyz, records.lab, records.rgb,
                                  records.cmykog, records.cmykrgb, records.cmykogv,
                                  std::move(records.spectral), std::move(records.nColors),
                                  records.html, records.density, std::move(records.label)));
    } else {
        stored->second = CColorPatch(records.cmyk, records.xyz, records.lab, records.rgb,
                                     records.cmykog, records.cmykrgb, records.cmykogv,
                                     std::move(records.spectral), std::move(records.nColors),
                                     records.html, records.density, std::move(records.label));
    }
    if (channelNames_) {
        PatchChannelNames::Share(stored->second, channelNames_);
    }
    if (namePattern_) {
        PatchSpectrumByName::Adopt(stored->second, *namePattern_, spectralValues_.data(),
                                   namesOnEngineGrid_);
    }
    if (derivations_) {
        derivations_->Add(stored->second, records.mask, spectralValues_.data());
    } else {
        stored->second.SetMissingColorSpace(records.mask);
    }
    if (layout_.referenceSample >= 0) {
        const int reference =
            text_number::ParseIntLenient(std::string(row.Text(layout_.referenceSample)));
        chart_.referenceSampleMap[reference] = sampleNumber_;
    }
    chart_.lastRowMask = records.mask;
    ++sampleNumber_;
    return 0;
}

int CIT8ReaderWriter::DataBlock::Close() {
    if (derivations_) {
        derivations_->Flush();
    }
    if (static_cast<long long>(chart_.patches.size()) != chart_.numberOfSets) {
        return 8;
    }
    chart_.UpdatePresenceFlags(chart_.lastRowMask);
    chart_.missingColorSpaces = chart_.lastRowMask;
    return 0;
}
