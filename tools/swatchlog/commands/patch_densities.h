// The Status density columns of 'swatchlog patches --density S': red, green
// and blue through the Status filters and the ISO visual density of every
// patch, from its spectrum, absolute or less the paper's.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "chartkit/model/chart_model.h"
#include "chartkit/press/spectral_densities.h"
#include "cli/arguments.h"
#include "formats/json_writer.h"
#include "formats/text_table.h"

namespace swatchlog {

class DensityColumns {
public:
    /// The option definitions: --density, --minus-paper, --paper.
    static std::vector<OptionDefinition> Options();
    /// The columns --density asks for; none without it. UsageError for a
    /// malformed option, ChartError for a chart without spectra or paper.
    static std::optional<DensityColumns> Of(const ParsedArguments& parsed,
                                            const chartkit::Chart& chart);

    /// D_RED, D_GREEN, D_BLUE, D_VIS (numeric columns).
    void AddHeaders(TextTable& table) const;
    /// Patch `index`'s four cells, empty where it has no density.
    std::vector<std::string> Cells(std::size_t index, TableFormat format) const;
    /// "status_density": what the columns are (top level of the document).
    void JsonHeader(JsonWriter& json) const;
    /// "status_density": the patch's four numbers, or null.
    void JsonPatch(JsonWriter& json, std::size_t index) const;
    /// The table's footnote: "densities: Status E red, green, blue and ISO visual, ...".
    std::string Footnote() const;

private:
    chartkit::DensityStatus status_ = chartkit::DensityStatus::E;
    std::vector<std::size_t> paper_; ///< when minus paper
    std::vector<chartkit::Densities> values_;
};

} // namespace swatchlog
