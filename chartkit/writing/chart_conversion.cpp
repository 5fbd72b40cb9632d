// The convert writer: a chart written anew by the library's new-file writer,
// its header keywords and value lists handed over as the file has them, and
// everything the new file changes or drops against the chart listed.
#include "chartkit/writing/chart_conversion.h"

#include <algorithm>
#include <exception>
#include <map>
#include <optional>
#include <set>
#include <utility>

#include "chartkit/conditions/chart_colour.h"
#include "chartkit/errors/chart_error.h"
#include "chartkit/errors/result_messages.h"
#include "chartkit/files/file_paths.h"
#include "chartkit/keywords/keyword_names.h"
#include "chartkit/model/chart_model.h"
#include "chartkit/output/output_file.h"
#include "chartkit/output/pending_output.h"
#include "chartkit/tables/chart_lines.h"
#include "chartkit/tables/table_text.h"
#include "chartkit/text/utf8_text.h"
#include "chartkit/writing/argyll_spectra.h"
#include "it8/write/data_cells.h"

namespace chartkit {
namespace {

// Keywords that describe spectral fields; they go when no spectra are written.
bool AnnouncesSpectra(const std::string& key) {
    return key.rfind("SPECTRAL_", 0) == 0;
}

struct KeywordPlan {
    KeywordList lines;
    std::vector<ConvertChange> changes;
};

// The identifications of Argyll's own formats, whose spectra its tools read.
bool IsArgyllFormat(const std::string& identification) {
    return identification == "CTI1" || identification == "CTI2" || identification == "CTI3" ||
           identification == "SPECT";
}

// The spectral layout keywords among `lines` set to the spectra as written:
// Argyll's four for spectra in its naming; for spectra written as factors
// under a SPECTRAL_NORM the values were divided by, that keyword goes.
void SetSpectralLayout(const Chart& chart, const std::optional<ArgyllSpectralLayout>& argyll,
                       KeywordList& lines, std::vector<ConvertChange>& changes) {
    if (!argyll) {
        if (chart.Loaded().SpectralDivisor() == 1.0) {
            return;
        }
        const auto norm = std::find_if(lines.begin(), lines.end(), [](const auto& line) {
            return line.first == "SPECTRAL_NORM";
        });
        if (norm != lines.end()) {
            changes.push_back({"dropped", "SPECTRAL_NORM " + RepairUtf8(norm->second) +
                                              ": the spectra are written as factors"});
            lines.erase(
                std::remove_if(lines.begin(), lines.end(),
                               [](const auto& line) { return line.first == "SPECTRAL_NORM"; }),
                lines.end());
        }
        return;
    }
    std::string set;
    for (const auto& [key, value] : argyll->keywords) {
        const auto found = std::find_if(lines.begin(), lines.end(), [&key = key](const auto& line) {
            return line.first == key;
        });
        if (found != lines.end() && found->second == value) {
            continue;
        }
        set += (set.empty() ? "" : ", ") + key + " " + value;
        if (found != lines.end()) {
            found->second = value;
        } else {
            lines.emplace_back(key, value);
        }
    }
    if (!set.empty()) {
        changes.push_back({"changed", "the spectral layout " + set +
                                          ": the spectra are written as " + argyll->description +
                                          ", as the file names them"});
    }
}

// The header lines of a chart sorted by what becomes of them in the new file.
struct SortedHeader {
    KeywordList kept;
    std::vector<std::string> declared; ///< names of its KEYWORD declarations
    std::size_t comments = 0;
    std::vector<std::string> droppedKeys;
    std::vector<std::string> spectral;
};

SortedHeader SortHeader(const Chart& chart, bool spectraWritten) {
    const std::string& identification = chart.Identification();
    SortedHeader sorted;
    bool skippedIdentification = identification.empty();
    for (const auto& line : chart.Loaded().Text().header) {
        const std::string& key = line.key;
        // The file's first word may follow a byte-order mark, which is not part of it.
        const bool isIdentification =
            key == identification || key == "\xEF\xBB\xBF" + identification;
        if (!skippedIdentification && isIdentification && line.value.empty()) {
            skippedIdentification = true;
        } else if (key[0] == '#') {
            ++sorted.comments;
        } else if (key == "KEYWORD") {
            sorted.declared.push_back(Unquoted(line.value));
        } else if (key == "NUMBER_OF_FIELDS" || key == "NUMBER_OF_SETS") {
            // The writer puts its own counts.
        } else if (!IsValidKeywordName(key)) {
            sorted.droppedKeys.push_back(key);
        } else if (!spectraWritten && AnnouncesSpectra(key)) {
            sorted.spectral.push_back(key);
        } else {
            sorted.kept.emplace_back(line.key, line.value);
        }
    }
    return sorted;
}

std::string ListText(const std::vector<std::string>& items) {
    std::string text;
    for (const auto& item : items) {
        text += (text.empty() ? "" : ", ") + RepairUtf8(item);
    }
    return text;
}

// What the new file's first line does to the chart's identification.
void NoteIdentification(const std::string& identification, bool keep,
                        std::vector<ConvertChange>& changes) {
    if (identification.empty()) {
        changes.push_back({"added", "the identification line CGATS.17"});
    } else if (identification != "CGATS.17" && !keep) {
        changes.push_back({"changed", "the identification " + RepairUtf8(identification) +
                                          " is replaced by CGATS.17; programs that expect " +
                                          RepairUtf8(identification) + " may not read OUT"});
    }
}

// The changes for the header lines, declarations and sections left out.
void NoteDropped(const Chart& chart, const SortedHeader& sorted, const KeywordList& lines,
                 std::vector<ConvertChange>& changes) {
    if (sorted.comments > 0) {
        changes.push_back(
            {"dropped", std::to_string(sorted.comments) +
                            (sorted.comments == 1 ? " comment line" : " comment lines")});
    }
    if (!sorted.droppedKeys.empty()) {
        changes.push_back({"dropped", "header lines whose key is not a keyword name: " +
                                          ListText(sorted.droppedKeys)});
    }
    if (!sorted.spectral.empty()) {
        changes.push_back({"dropped", "keywords that describe spectral fields, which are "
                                      "not written: " +
                                          ListText(sorted.spectral)});
    }
    std::set<std::string> announced;
    for (const auto& [key, value] : lines) {
        if (key == "KEYWORD") {
            announced.insert(Unquoted(value));
        }
    }
    std::vector<std::string> undeclared;
    for (const auto& name : sorted.declared) {
        if (announced.count(name) == 0) {
            undeclared.push_back(name);
        }
    }
    if (!undeclared.empty()) {
        changes.push_back(
            {"dropped", "KEYWORD declarations of names OUT does not use: " + ListText(undeclared)});
    }
    const auto& sections = chart.Loaded().Text().sections;
    if (!sections.empty()) {
        std::vector<std::string> names;
        for (const std::size_t index : sections) {
            names.push_back(SplitWords(chart.Loaded().Lines().Line(index))[0] + " on line " +
                            std::to_string(chart.Loaded().FileLine(index)));
        }
        changes.push_back({"dropped", "sections: " + ListText(names)});
    }
}

// The header lines of the chart as the file has them, values unchanged.
KeywordPlan PlanKeywords(const Chart& chart, bool spectraWritten,
                         const std::optional<ArgyllSpectralLayout>& argyll) {
    KeywordPlan plan;
    const std::string& identification = chart.Identification();
    // Argyll's tools read spectra only from the files of its own formats.
    const bool keepIdentification = argyll && IsArgyllFormat(identification);
    NoteIdentification(identification, keepIdentification, plan.changes);
    SortedHeader sorted = SortHeader(chart, spectraWritten);
    if (spectraWritten) {
        SetSpectralLayout(chart, argyll, sorted.kept, plan.changes);
    }
    plan.lines = NewFileKeywordLines(std::move(sorted.kept));
    if (keepIdentification) {
        plan.lines.front() = {identification, ""};
    }
    NoteDropped(chart, sorted, plan.lines, plan.changes);
    return plan;
}

template <typename Record, typename Get> std::vector<Record> Collect(const Chart& chart, Get get) {
    std::vector<Record> list;
    for (const auto& patch : chart.Patches()) {
        list.push_back(get(patch));
    }
    return list;
}

// A column of the new file has a value on every row, so a space some patches
// lack (a spectrum that gives no colour) cannot be written without making up
// numbers for them: it is left out and the patches are named.
bool Writable(const Chart& chart, Space space, std::vector<ConvertChange>& changes) {
    if (!chart.Has(space)) {
        return false;
    }
    std::vector<std::size_t> lacking;
    const auto& patches = chart.Patches();
    for (std::size_t i = 0; i < patches.size(); ++i) {
        if (!Chart::PatchHas(patches[i], space)) {
            lacking.push_back(i + 1);
        }
    }
    if (lacking.empty()) {
        return true;
    }
    std::string samples;
    for (std::size_t i = 0; i < lacking.size() && i < 10; ++i) {
        samples += (i == 0 ? "" : ", ") + std::to_string(lacking[i]);
    }
    if (lacking.size() > 10) {
        samples += " and " + std::to_string(lacking.size() - 10) + " more";
    }
    changes.push_back({"dropped", std::string(NameOf(space).title) + ": no value for " +
                                      std::to_string(lacking.size()) + " of " +
                                      std::to_string(patches.size()) + " patches (sample " +
                                      samples + "), and the new-file format has no empty cells"});
    return false;
}

bool EveryPatchHas(const ChartColour& colour, const Chart& chart, Space space) {
    for (std::size_t i = 0; i < chart.Patches().size(); ++i) {
        if (!colour.PatchHas(i, space)) {
            return false;
        }
    }
    return true;
}

void HandListsToStore(const Chart& chart, const KeywordList& keywords,
                      std::vector<ConvertChange>& changes) {
    CSwatchlogBase& store = chart.Store();
    const auto& patches = chart.Patches();
    store.SetKeywordList(keywords);
    const bool named = std::any_of(patches.begin(), patches.end(),
                                   [](const CColorPatch& p) { return !p.GetLabel().empty(); });
    if (named) {
        store.SetSampleNameList(
            Collect<std::string>(chart, [](const CColorPatch& p) { return p.GetLabel(); }));
    }
    if (Writable(chart, Space::Cmyk, changes)) {
        store.SetCMYKList(
            Collect<tagCMYK>(chart, [](const CColorPatch& p) { return p.GetCMYK(); }));
    }
    if (!chart.Derived(Space::Rgb) && Writable(chart, Space::Rgb, changes)) {
        store.SetRGBList(Collect<tagRGB>(chart, [](const CColorPatch& p) { return p.GetRGB(); }));
    }
    if (Writable(chart, Space::NColor, changes)) {
        store.SetNColorList(Collect<std::map<int, tagNCLR>>(
            chart, [](const CColorPatch& p) { return p.GetNColorMap(); }));
    }
    if (Writable(chart, Space::Spectral, changes)) {
        store.SetSpectralDataList(store.GetSpectralDataList(), false);
    }
    // The library derives XYZ and L*a*b* under D50/2°; written under a header
    // that states another condition they would read as values of that one.
    // Left out, they are derived anew under the stated condition on reading.
    const ChartColour colour = ChartColour::Of(chart);
    const ColourCondition condition = colour.Condition();
    std::string withheld;
    for (const Space space : {Space::Xyz, Space::Lab}) {
        if (chart.Derived(space) && !condition.IsLibraryCondition()) {
            withheld += std::string(withheld.empty() ? "" : " and ") + NameOf(space).title;
        } else if (!Writable(chart, space, changes)) {
            continue;
        } else if (space == Space::Xyz) {
            store.SetXYZList(
                Collect<tagXYZ>(chart, [](const CColorPatch& p) { return p.GetXYZ(); }));
        } else if (chart.Derived(space) && colour.Has(space) &&
                   EveryPatchHas(colour, chart, space)) {
            // The layer's L*a*b*, against the condition's one white, as
            // `patches` shows it; the library's take its norm light's.
            std::vector<tagLAB> list;
            for (std::size_t i = 0; i < chart.Patches().size(); ++i) {
                const Lab lab = colour.LabOf(i);
                list.push_back(tagLAB{lab.l, lab.a, lab.b});
            }
            store.SetLABList(list);
        } else {
            store.SetLABList(
                Collect<tagLAB>(chart, [](const CColorPatch& p) { return p.GetLAB(); }));
        }
    }
    if (!withheld.empty()) {
        changes.push_back({"not added", RepairUtf8(withheld +
                                                   " derived by the library: they are "
                                                   "D50/2° values, and the header "
                                                   "states " +
                                                   condition.name)});
    }
}

// The file's own SAMPLE_ID text of each row (under whichever spelling the
// file uses: SampleID ...), for the new-file writer to write in place of the
// row numbers.
std::vector<std::string> OwnSampleIds(const Chart& chart) {
    const TableText& text = chart.Loaded().Text();
    const int column = FieldColumn(text, chart.SampleIdField());
    std::vector<std::string> ids;
    for (const std::size_t line : text.rowLines) {
        ids.emplace_back(TokenAt(chart.Loaded().Lines().Line(line),
                                 static_cast<std::size_t>(std::max(column, 0))));
    }
    return ids;
}

} // namespace

std::vector<ConvertChange> ConvertChart(const std::string& inputPath, const std::string& outputPath,
                                        const ConvertOptions& options, const Remark& note) {
    const Chart chart = Chart::Load(inputPath, options.table);
    const bool keepIds = options.keepIds && chart.HasSampleIds();
    if (options.keepIds && !keepIds) {
        note(chart.Name() + " has no SAMPLE_ID; the row numbers are written");
    }
    it8::NewFileColumns columns;
    std::optional<ArgyllSpectralLayout> argyll;
    if (chart.Loaded().ArgyllSpectra() && chart.Has(Space::Spectral)) {
        std::string why;
        argyll = ArgyllLayout(chart.SpectralFields(), why);
        if (!argyll) {
            note(chart.Name() + ": the spectra are written as factors in the CGATS naming: " + why);
        }
    }
    if (argyll) {
        columns.spectral = argyll->columns;
    }
    if (keepIds) {
        columns.sampleIds = OwnSampleIds(chart);
    }
    KeywordPlan plan = PlanKeywords(chart, chart.Has(Space::Spectral), argyll);
    std::vector<ConvertChange> changes = plan.changes;
    HandListsToStore(chart, plan.lines, changes);

    LibraryPath(outputPath);
    PendingOutput pending(outputPath);
    int code = 0;
    try {
        code = chart.Loaded().Writer().WriteNewChartFile(pending.LibraryPath(), columns);
    } catch (const std::exception& error) {
        throw ChartError(RepairUtf8(outputPath) + ": " + DescribeLibraryException(error));
    }
    if (code != 0) {
        throw DefaultFailureText(outputPath, chart)(code);
    }
    try {
        const Chart written = Chart::Load(ChartFile::FromText(outputPath, pending.Text()));
        if (written.Patches().size() != chart.Patches().size()) {
            throw ChartError("it holds " + std::to_string(written.Patches().size()) + " patches");
        }
        for (auto& change : CompareConvertedData(chart, written, keepIds)) {
            changes.push_back(std::move(change));
        }
    } catch (const ChartError&) {
        std::string fields;
        for (const auto& field : chart.Loaded().Text().fields) {
            fields += (fields.empty() ? "" : ", ") + RepairUtf8(field);
        }
        throw ChartError(chart.Name() + ": the new-file format carries none of the chart's data (" +
                         fields +
                         "), so the converted file would hold no patches; nothing was "
                         "written");
    }
    const auto& tables = chart.Loaded().Tables();
    if (tables.size() > 1) {
        changes.push_back({"dropped", "the other " + std::to_string(tables.size() - 1) +
                                          (tables.size() == 2 ? " table" : " tables") + " of " +
                                          RepairUtf8(inputPath) + " (OUT holds one; " +
                                          RemedyText(Remedy::PickTable) + " picks it)"});
    }
    pending.Commit();
    return changes;
}

} // namespace chartkit
