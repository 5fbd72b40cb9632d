/*
 * Builds the four Status density columns of the patches command from the parsed options and the
 * chart. Of checks how the options combine, computes every patch's densities once and optionally
 * subtracts the paper's, and stores the status, paper samples and values. The other methods only
 * read that stored state to write table cells, JSON and a footnote. Of is the only way to fill the
 * members, so it comes first, and the `index` given to Cells and JsonPatch selects an entry of
 * values_.
 */
#include "commands/patch_densities.h"

#include <cmath>

#include "chartkit/pairing/patch_pairing.h"
#include "chartkit/press/chart_densities.h"
#include "chartkit/text/number_format.h"
#include "cli/command_support.h"

namespace swatchlog {

std::vector<OptionDefinition> DensityColumns::Options() {
    // The two options marked true, density and paper, are the ones whose Value is read later;
    // minus-paper is only tested with Has.
    return {{"density", '\0', true}, {"minus-paper", '\0', false}, {"paper", '\0', true}};
}

std::optional<DensityColumns> DensityColumns::Of(const ParsedArguments& parsed,
                                                 const chartkit::Chart& chart) {
    // Without --density there are no columns, but a paper option given alone is rejected rather
    // than silently ignored.
    if (!parsed.Has("density")) {
        if (parsed.Has("minus-paper") || parsed.Has("paper")) {
            throw UsageError("--minus-paper and --paper go with --density A|M|T|E");
        }
        return std::nullopt;
    }
    // Only --paper without --minus-paper is refused; --minus-paper on its own gets past this
    // check.
    if (parsed.Has("paper") && !parsed.Has("minus-paper")) {
        throw UsageError("--paper names the paper for --minus-paper");
    }
    const auto status = chartkit::ParseStatus(parsed.Value("density"));
    // An empty optional from ParseStatus means the letter is not one it accepts; the message
    // quotes the rejected text.
    if (!status) {
        throw UsageError("--density takes A, M, T or E, not \"" + parsed.Value("density") + "\"");
    }
    DensityColumns columns;
    columns.status_ = *status;
    // The densities are computed once here; Cells, JsonPatch and the rest never recompute them.
    columns.values_ = chartkit::DensitiesOf(chart, *status);
    // paper_ stays empty without --minus-paper, and JsonHeader and Footnote take an empty paper_
    // to mean absolute densities.
    if (parsed.Has("minus-paper")) {
        columns.paper_ = chartkit::PaperPatches(chart, parsed.Value("paper"));
        columns.values_ =
            chartkit::DensitiesMinusPaper(columns.values_, columns.paper_, chart.Name());
    }
    return columns;
}

void DensityColumns::AddHeaders(TextTable& table) const {
    // Four headers, in the red, green, blue, visual order that Footnote names, one for each value
    // Cells writes.
    for (const char* name : {"D_RED", "D_GREEN", "D_BLUE", "D_VIS"}) {
        table.AddColumn(name, true);
    }
}

std::vector<std::string> DensityColumns::Cells(std::size_t index, TableFormat format) const {
    std::vector<std::string> cells;
    // A non-finite density gives an empty cell rather than "nan". The terminal table gets 2
    // decimals and the separated formats 4, so 1.23456 shows as 1.23 or 1.2346.
    for (const double value : values_[index]) {
        cells.push_back(std::isfinite(value)
                            ? chartkit::FormatFixed(value, format == TableFormat::Table ? 2 : 4)
                            : std::string());
    }
    return cells;
}

void DensityColumns::JsonHeader(JsonWriter& json) const {
    json.Key("status_density");
    json.BeginObject();
    json.Key("status");
    json.String(chartkit::StatusName(status_));
    json.Key("visual");
    json.String("ISO visual");
    json.Key("minus_paper");
    // minus_paper is true exactly when Of filled paper_.
    json.Bool(!paper_.empty());
    json.Key("paper");
    json.BeginArray(true);
    // Paper samples are stored 0-based and written 1-based, so index 0 appears as 1.
    for (const std::size_t index : paper_) {
        json.Integer(static_cast<long long>(index + 1));
    }
    json.EndArray();
    json.EndObject();
}

void DensityColumns::JsonPatch(JsonWriter& json, std::size_t index) const {
    json.Key("status_density");
    // The patch is null only when both red (element 0) and visual (element 3) are non-finite.
    // Otherwise all four are written, and any non-finite one becomes null through Number.
    if (!std::isfinite(values_[index][0]) && !std::isfinite(values_[index][3])) {
        json.Null();
        return;
    }
    json.BeginArray(true);
    for (const double value : values_[index]) {
        json.Number(value, 4);
    }
    json.EndArray();
}

std::string DensityColumns::Footnote() const {
    std::string text = std::string("densities: Status ") + chartkit::StatusName(status_) +
                       " red, green, blue and ISO visual (ISO 5-3), from the spectra";
    // The paper samples are named only for densities taken less the paper.
    if (!paper_.empty()) {
        text += ", less the paper's (" + chartkit::SamplesText(paper_) + ")";
    }
    return text;
}

} // namespace swatchlog
