/*
 * Builds a Chart from a loaded table and answers what it holds. FromTable corrects a percent
 * spectral scale, takes the patches, caches for each colour space whether any patch carries it,
 * and picks a sample id column. Later queries read these cached members. Free functions give the
 * table's header keywords and its non-keyword header lines.
 */
#include "chartkit/model/chart_model.h"

#include <algorithm>

#include "chartkit/keywords/keyword_names.h"
#include "chartkit/model/file_values.h"
#include "chartkit/model/spectral_scale.h"
#include "chartkit/tables/library_text.h"
#include "chartkit/text/number_format.h"

namespace chartkit {
const std::vector<SpaceName>& AllSpaces() {
    static const std::vector<SpaceName> spaces{
        {Space::Cmyk, "cmyk", "CMYK"},
        {Space::Rgb, "rgb", "RGB"},
        {Space::NColor, "ncolor", "n-colour channels"},
        {Space::Html, "html", "HTML colour"},
        {Space::Cmykogv, "cmykogv", "CMYK with orange, green, violet"},
        {Space::Xyz, "xyz", "XYZ"},
        {Space::Lab, "lab", "L*a*b*"},
        {Space::Density, "density", "densities"},
        {Space::Spectral, "spectral", "spectra"}};
    return spaces;
}

// The result of find_if is dereferenced unchecked, so `space` has to be one listed in AllSpaces.
const SpaceName& NameOf(Space space) {
    const auto& spaces = AllSpaces();
    return *std::find_if(spaces.begin(), spaces.end(),
                         [space](const SpaceName& name) { return name.space == space; });
}

// Keys match exactly ("cmyk", not "CMYK"). An unknown key leaves `space` untouched and returns
// false.
bool SpaceFromKey(const std::string& key, Space& space) {
    for (const auto& name : AllSpaces()) {
        if (key == name.key) {
            space = name.space;
            return true;
        }
    }
    return false;
}

const std::vector<std::string>& SampleIdFields() {
    // The names are tried in this order, and the first field present in the file supplies the
    // sample ids.
    static const std::vector<std::string> fields{"SAMPLE_ID", "SAMPLEID", "SAMPLE-ID"};
    return fields;
}

Chart Chart::Load(const std::string& path, int table) {
    return Load(path, table, {});
}

Chart Chart::Load(const std::string& path, int table, const std::vector<std::size_t>& rows) {
    return FromTable(LoadTable(path, table, rows));
}

Chart Chart::Load(const std::shared_ptr<const ChartFile>& file, int table,
                  const std::vector<std::size_t>& rows) {
    return FromTable(LoadTable(file, table, rows));
}

Chart Chart::FromTable(LoadedTable loaded) {
    Chart chart(std::move(loaded));
    // Spectra are divided by 100 only when the largest value exceeds kLargestFactor, no divisor
    // has been applied yet and MayHoldPercent accepts the table. The message records why.
    const double largest = chart.loaded_.LargestSpectral();
    if (largest > kLargestFactor && chart.loaded_.SpectralDivisor() == 1.0 &&
        MayHoldPercent(chart.loaded_.Table().identification, chart.loaded_.Text())) {
        chart.loaded_.RescaleSpectra(100.0, "the spectral values reach " + FormatShortest(largest) +
                                                ", which only percent can give; they are read "
                                                "as percent (divided by 100)");
    }
    // The patches are taken after the rescale, and the loop below reads patches_ through Carries,
    // so these steps must stay in this order.
    chart.patches_ = PatchView(chart.loaded_.Reader().PatchesInPlace());
    chart.spectralText_ = chartkit::SpectralTextCells(chart);
    // The patches do not change once read, so which spaces they carry is
    // worked out once: callers ask it for every patch.
    for (const SpaceName& name : AllSpaces()) {
        chart.carried_[static_cast<std::size_t>(name.space)] = chart.Carries(name.space);
    }
    for (const std::string& field : SampleIdFields()) {
        if (chart.FileHasField(field)) {
            chart.sampleIds_ = chart.loaded_.ColumnText(field);
            chart.sampleIdField_ = field;
            break;
        }
    }
    // Ids whose count differs from the patches are dropped along with their field name, so sample
    // ids either match patch for patch or are empty.
    if (chart.sampleIds_.size() != chart.patches_.size()) {
        chart.sampleIds_.clear();
        chart.sampleIdField_.clear();
    }
    return chart;
}

// An index past the ids, or a chart without ids, gives an empty string.
std::string Chart::SampleId(std::size_t index) const {
    return index < sampleIds_.size() ? sampleIds_[index] : std::string();
}

bool Chart::FileHasField(const std::string& field) const {
    return FieldColumn(loaded_.Text(), field) >= 0;
}

bool Chart::PatchHas(const CColorPatch& patch, Space space) {
    switch (space) {
    case Space::Cmyk:
        return patch.IsCMYKPresent();
    case Space::Rgb:
        return patch.IsRGBPresent();
    case Space::NColor:
        return patch.IsNColorPresent();
    case Space::Html:
        return patch.IsHTMLCOLORPresent();
    case Space::Cmykogv:
        return patch.IsCMYKOGVPresent();
    case Space::Xyz:
        return patch.IsXYZPresent();
    case Space::Lab:
        return patch.IsLABPresent();
    case Space::Density:
        return patch.IsDensityAvailable();
    case Space::Spectral:
        return patch.IsSpectralPresent();
    }
    return false;
}

bool Chart::Has(Space space) const {
    return carried_[static_cast<std::size_t>(space)];
}

bool Chart::Carries(Space space) const {
    // A patch derives CMYK from its spectrum as densities; that is not device CMYK.
    if (space == Space::Cmyk && !FileHasField("CMYK_C")) {
        return false;
    }
    // One patch holding the space is enough for the whole chart.
    return std::any_of(patches_.begin(), patches_.end(),
                       [space](const CColorPatch& patch) { return PatchHas(patch, space); });
}

const char* SupplyingField(Space space) {
    switch (space) {
    case Space::Cmyk:
        return "CMYK_C";
    case Space::Rgb:
        return "RGB_R";
    case Space::Xyz:
        return "XYZ_X";
    case Space::Lab:
        return "LAB_L";
    case Space::Density:
        return "D_RED";
    default:
        return nullptr;
    }
}

// True when the chart carries a space but the file lacks the field that normally supplies it. This
// never holds for CMYK, because Carries already requires CMYK_C. Spaces without a supplying field
// are never derived.
bool Chart::Derived(Space space) const {
    const char* field = SupplyingField(space);
    return field != nullptr && Has(space) && !FileHasField(field);
}

KeywordList TableKeywords(const LoadedTable& table) {
    KeywordList keywords;
    const std::string& identification = table.Table().identification;
    for (const auto& [key, value] : table.Chart().GetKeywords()) {
        // Skipped are the identification line, comment lines, KEYWORD declarations,
        // PROCESSCOLOR_ID and keys that are not valid keyword names. Order and repeated keys are
        // kept.
        if (key == identification || key.empty() || key[0] == '#' || key == "KEYWORD" ||
            key == "PROCESSCOLOR_ID" || !IsValidKeywordName(key)) {
            continue;
        }
        // A NUMBER_OF_FIELDS the data format's columns were read instead of
        // (with a warning) says what was read.
        const it8::TableReadReport& report = table.ReadReport();
        // When report.statedFields is non-zero, the column count actually read replaces the stated
        // NUMBER_OF_FIELDS.
        keywords.emplace_back(key, key == "NUMBER_OF_FIELDS" && report.statedFields != 0
                                       ? std::to_string(report.formatColumns)
                                       : WithoutTrailingComment(value));
    }
    return keywords;
}

std::vector<std::string> HeaderTextLines(const LoadedTable& table) {
    std::vector<std::string> lines;
    // Header line indices count from the table's first line, so the identification line is
    // converted to that count. An identificationLine of 0 means the table has none.
    const std::size_t identificationLine =
        static_cast<std::size_t>(table.Table().identificationLine - table.FileLine(0));
    for (const HeaderLine& line : table.Text().header) {
        const bool identification =
            table.Table().identificationLine != 0 && line.index == identificationLine;
        // Only lines that are neither keywords nor structure words remain: text the reader keeps
        // but does not interpret.
        if (identification || IsValidKeywordName(line.key) || IsStructureWord(line.key)) {
            continue;
        }
        lines.push_back(line.value.empty() ? line.key : line.key + " " + line.value);
    }
    return lines;
}

// The names come from the first patch that has a spectrum; the result is empty when no patch has
// one.
std::vector<std::string> Chart::SpectralFields() const {
    for (const auto& patch : patches_) {
        if (patch.IsSpectralPresent()) {
            std::vector<std::string> names;
            for (const auto& entry : patch.GetSpectralData()) {
                names.push_back(entry.first);
            }
            return names;
        }
    }
    return {};
}

// The names come from the first patch that has n-colour data, in its map's order.
std::vector<std::string> Chart::NColorNames() const {
    for (const auto& patch : patches_) {
        if (patch.IsNColorPresent()) {
            std::vector<std::string> names;
            for (const auto& entry : patch.GetNColorMap()) {
                names.push_back(entry.second.name);
            }
            return names;
        }
    }
    return {};
}

} // namespace chartkit
