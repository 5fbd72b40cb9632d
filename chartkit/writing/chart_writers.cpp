/*
 * Runs two writers over chart files: the merge puts a measurement chart's values into a target
 * chart, and the clean-target writer keeps a chart's clean and white patches. The merge loads both
 * tables and pairs their patches. It throws a ChartError, before any output is opened, when a
 * target patch has no partner or paired device values disagree. It then sets the measurements, in
 * target order, on the target's store and composes the merged table inside WriteOutputFile, which
 * reads the text back and checks the patch count. The clean-target writer scans the patches first
 * and, when clean patches follow a white one, reloads the table with those whites moved behind the
 * last clean patch before the library's target writer runs.
 */
#include "chartkit/writing/chart_writers.h"

#include <algorithm>

#include "chartkit/conditions/chart_colour.h"
#include "chartkit/errors/chart_error.h"
#include "chartkit/model/chart_model.h"
#include "chartkit/model/patch_values.h"
#include "chartkit/output/output_file.h"
#include "chartkit/output/pending_output.h"
#include "chartkit/pairing/device_agreement.h"
#include "chartkit/tables/chart_lines.h"
#include "chartkit/tables/table_text.h"
#include "chartkit/text/number_format.h"
#include "chartkit/text/utf8_text.h"
#include "chartkit/writing/merge_carry.h"
#include "chartkit/writing/merged_table.h"

namespace chartkit {
namespace {

// The measured patch of each target patch, by index; every target patch has one.
std::vector<std::size_t> PartnerOfEachTarget(const Chart& target, const Chart& measured,
                                             const Pairing& pairing, bool allowUnpaired) {
    // A target patch without a partner always stops the merge, whatever allowUnpaired says. The
    // message counts them against the target's patch total and names the pairing rule and any
    // fallback the pairing took.
    if (!pairing.unpairedFirst.empty()) {
        throw ChartError(std::to_string(pairing.unpairedFirst.size()) + " of " +
                         std::to_string(target.Patches().size()) + " patches of " + target.Name() +
                         " (" + SamplesText(pairing.unpairedFirst, kShortRanges) + ")" +
                         (pairing.unpairedFirst.size() == 1 ? " has" : " have") +
                         " no partner in " + measured.Name() + " by " + PairByText(pairing.by) +
                         (pairing.fallback.empty() ? "" : " (" + pairing.fallback + ")") +
                         "; every target patch needs a measurement, so nothing was written");
    }
    // Measured patches without a target patch stop the merge only when allowUnpaired is off. With
    // it on, no partner entry points at them, and MergeMeasurements notes them later as left out.
    if (!pairing.unpairedSecond.empty() && !allowUnpaired) {
        throw ChartError(
            std::to_string(pairing.unpairedSecond.size()) + " of " +
            std::to_string(measured.Patches().size()) + " patches of " + measured.Name() + " (" +
            SamplesText(pairing.unpairedSecond, kShortRanges) + ")" +
            (pairing.unpairedSecond.size() == 1 ? " has" : " have") + " no partner in " +
            target.Name() + " by " + PairByText(pairing.by) + "; " +
            RemedyText(Remedy::AllowUnpaired) + " leaves them out of the merged file");
    }
    // Indexed by target patch and holding the measured index, with pair.first on the target side
    // and pair.second on the measured side. Pairs 0→7 and 1→2 give {7, 2}.
    std::vector<std::size_t> partner(target.Patches().size());
    for (const PatchPair& pair : pairing.pairs) {
        partner[pair.first] = pair.second;
    }
    return partner;
}

// Gathers one library value per target patch, in target order, from each one's measured partner. A
// partner lacking the space throws before that list is set on the store. The sample number in the
// message is the measured index plus one.
template <typename Record, typename Get>
std::vector<Record> Reordered(const Chart& measured, const std::vector<std::size_t>& partner,
                              Space space, Get get) {
    std::vector<Record> list;
    for (const std::size_t index : partner) {
        const CColorPatch& patch = measured.Patches()[index];
        if (!Chart::PatchHas(patch, space)) {
            throw ChartError("sample " + std::to_string(index + 1) + " of " + measured.Name() +
                                 " has no " + NameOf(space).title + "; nothing was written",
                             measured.Path(), 0);
        }
        list.push_back(get(patch));
    }
    return list;
}

// Hands the measurements, in the target's patch order, to the target's chart
// object, whose merge writers then rebuild the target file.
void HandMeasurementsToStore(const Chart& target, const Chart& measured,
                             const std::vector<std::size_t>& partner) {
    CSwatchlogBase& store = target.Store();
    if (measured.Has(Space::Spectral)) {
        // This list is indexed like the measured patches. A partner index past its end gets an
        // empty map, so the list still has one entry per target patch.
        const auto spectra = measured.Store().GetSpectralDataList();
        std::vector<std::map<std::string, double>> list;
        for (const std::size_t index : partner) {
            list.push_back(index < spectra.size() ? spectra[index]
                                                  : std::map<std::string, double>());
        }
        // With computation on, the store also works out XYZ, L*a*b* and densities.
        store.SetSpectralDataList(list, true);
    }
    // XYZ and L*a*b* as the layer shows them: the file's own, or derived under
    // the measurement's stated condition against its one white (the library's
    // patches take L*a*b* against their norm light). Where the layer derives
    // none (a condition it has no data for), the library's values stay.
    const ChartColour colour = ChartColour::Of(measured);
    // True only when the layer has the space and every partnered patch has a value in it. If a
    // single patch lacks it, the whole space falls back to the library's values, so one list never
    // mixes the two sources.
    const auto shown = [&](Space space) {
        return colour.Has(space) && std::all_of(partner.begin(), partner.end(), [&](std::size_t i) {
                   return colour.PatchHas(i, space);
               });
    };
    // Set after the spectra, so this is the last XYZ list the store is given. When neither branch
    // runs, the store keeps the XYZ it already holds.
    if (shown(Space::Xyz)) {
        std::vector<tagXYZ> list;
        for (const std::size_t index : partner) {
            const Xyz xyz = colour.XyzOf(index);
            list.push_back(tagXYZ{xyz.x, xyz.y, xyz.z});
        }
        store.SetXYZList(list);
    } else if (measured.Has(Space::Xyz)) {
        store.SetXYZList(Reordered<tagXYZ>(measured, partner, Space::Xyz,
                                           [](const CColorPatch& p) { return p.GetXYZ(); }));
    }
    // The same choice for L*a*b*: the layer's values when it shows them for every partner, else
    // the library's through Reordered, which throws if a partner lacks them.
    if (shown(Space::Lab)) {
        std::vector<tagLAB> list;
        for (const std::size_t index : partner) {
            const Lab lab = colour.LabOf(index);
            list.push_back(tagLAB{lab.l, lab.a, lab.b});
        }
        store.SetLABList(list);
    } else if (measured.Has(Space::Lab)) {
        store.SetLABList(Reordered<tagLAB>(measured, partner, Space::Lab,
                                           [](const CColorPatch& p) { return p.GetLAB(); }));
    }
}

// Throws when paired device values differ by more than the tolerance. When the charts share no
// kind of device value there is nothing to compare, so it only writes a note.
void CheckDevices(const Chart& target, const Chart& measured, const Pairing& pairing,
                  double tolerance, const Remark& note) {
    const DeviceAgreement agreement = CheckDeviceValues(target, measured, pairing, tolerance);
    if (agreement.space.empty()) {
        note("the device values were not compared: " + RepairUtf8(target.Name()) + " and " +
             RepairUtf8(measured.Name()) + " carry none of the same kind");
        return;
    }
    // An empty text means every pair agreed within the tolerance.
    const std::string text = DisagreementText(agreement, pairing, tolerance);
    if (!text.empty()) {
        throw ChartError(RepairUtf8(text) +
                         ". The measurements may belong to another chart, or the pairing is "
                         "wrong (" +
                         RemedyText(Remedy::PairingRule) + ", " +
                         RemedyText(Remedy::DeviceTolerance) + ")");
    }
}

// The target, without the filler patches a profiling target pads its page
// with: its measurement has no rows for them.
Chart LoadTarget(const std::shared_ptr<const ChartFile>& file, int table, const Remark& note) {
    Chart target = Chart::Load(file, table);
    const std::vector<std::size_t> fillers = FillerPatches(target);
    if (fillers.empty()) {
        return target;
    }
    note("left out " + std::to_string(fillers.size()) + " filler " +
         (fillers.size() == 1 ? "patch" : "patches") + " of " + RepairUtf8(target.Name()) +
         " (SAMPLE_ID 0, " + SamplesText(fillers, kShortRanges) +
         ") that pad its page and are not measured");
    // Builds the rows to keep by walking the patch indices beside the filler list, which this walk
    // needs in ascending order. With 5 patches and fillers {1, 3} it keeps {0, 2, 4}, and the
    // table is loaded again with just those rows.
    std::vector<std::size_t> rows;
    for (std::size_t i = 0, f = 0; i < target.Patches().size(); ++i) {
        if (f < fillers.size() && fillers[f] == i) {
            ++f;
        } else {
            rows.push_back(i);
        }
    }
    return Chart::Load(file, table, rows);
}

// Joins titles as prose: one title stands alone, two are joined by "and", and three or more take
// commas and a final "and", as in "A, B and C".
std::string SpaceList(const std::vector<Space>& spaces) {
    std::string text;
    for (std::size_t i = 0; i < spaces.size(); ++i) {
        text += std::string(i == 0                   ? ""
                            : i + 1 == spaces.size() ? " and "
                                                     : ", ") +
                NameOf(spaces[i]).title;
    }
    return text;
}

// The measured spaces the target carries already: appending the missing spaces keeps the
// target's values of these.
std::vector<Space> SpacesKept(const Chart& target, const Chart& measured) {
    // Checks L*a*b*, XYZ and spectra in that order, so the notes name them in that order.
    std::vector<Space> kept;
    for (const Space space : {Space::Lab, Space::Xyz, Space::Spectral}) {
        if (measured.Has(space) && target.Has(space)) {
            kept.push_back(space);
        }
    }
    return kept;
}

// Appending the missing colour spaces: refuses a file that appends nothing, and names the
// target's values that stay in place of the measured ones.
void CheckAppended(const std::vector<std::string>& appended, const Chart& target,
                   const Chart& measured, const Remark& note) {
    // An appended field counts as new only when its upper-cased name is not among the target's
    // fields as read. An empty appended list counts as nothing added.
    const std::vector<std::string>& before = target.Loaded().Text().fields;
    const bool added =
        std::any_of(appended.begin(), appended.end(), [&before](const std::string& field) {
            return std::find(before.begin(), before.end(), UpperAscii(field)) == before.end();
        });
    const std::vector<Space> kept = SpacesKept(target, measured);
    // Refused because the output would hold only the target's values, labelled as measured. When
    // SpacesKept finds no shared space, the message speaks of every colour space of the
    // measurement instead.
    if (!added) {
        throw ChartError(
            target.Name() + " already carries " +
            (kept.empty() ? std::string("every colour space of ") + measured.Name()
                          : SpaceList(kept)) +
            ", so " + RemedyText(Remedy::AppendMissing) +
            " would append no measurement and the target's own values would pass for measured "
            "ones; nothing was written. Without " +
            RemedyText(Remedy::AppendMissing) +
            " the data block is rebuilt with the measured "
            "values");
    }
    // Even with something appended, spaces both charts carry still come from the target, so the
    // note names the measured values that were not written.
    if (!kept.empty()) {
        note("kept the " + SpaceList(kept) + " of " + RepairUtf8(target.Name()) +
             " and did not write the measured " + SpaceList(kept) +
             ": appending adds only the colour spaces the target lacks");
    }
}

// The fields of the target and of the measurement the merged file lacks.
void NoteDroppedFields(const TableFile& written, const Chart& target, const Chart& measured,
                       const Remark& note) {
    // Writes one note per chart, the target first. The last argument tells FieldsLeftOut whether
    // it is looking at the measurement.
    for (const Chart* chart : {&target, &measured}) {
        const std::vector<std::string> dropped = FieldsLeftOut(written, *chart, chart == &measured);
        std::string names;
        for (const std::string& field : dropped) {
            names += (names.empty() ? "" : ", ") + RepairUtf8(field);
        }
        if (!dropped.empty()) {
            note("dropped: the " + names + (dropped.size() == 1 ? " column" : " columns") + " of " +
                 RepairUtf8(chart->Name()) + ", which the merge writer does not carry");
        }
    }
}

// The tolerance of the library's clean and white patch selection.
constexpr double kCleanTolerance = 1e-5;

// Holds the result of one scan of a chart. Every index list ascends, since indices are pushed in
// scan order.
struct Selection {
    std::size_t firstWhite = 0; ///< patch index of the first white patch
    bool hasWhite = false;
    // Every clean patch, in index order.
    std::vector<std::size_t> clean;
    // The clean patches that come after the first white one. When this is not empty,
    // WriteCleanTarget reorders the table.
    std::vector<std::size_t> cleanAfterWhite;
    std::vector<std::size_t> whites; ///< every white patch
};

// Walks the patches as the selection does, but to the end.
Selection Select(const Chart& chart) {
    Selection selection;
    for (std::size_t i = 0; i < chart.Patches().size(); ++i) {
        CColorPatch patch = chart.Patches()[i];
        // The clean test comes first, so a patch that passes both tests counts as clean and never
        // as white.
        if (patch.IsCleanColor(kCleanTolerance)) {
            selection.clean.push_back(i);
            if (selection.hasWhite) {
                selection.cleanAfterWhite.push_back(i);
            }
        } else if (patch.IsWhite(kCleanTolerance)) {
            // Only the first white sets firstWhite. Later whites still join whites, which
            // WhiteAfterClean searches with binary_search and so needs in ascending order.
            if (!selection.hasWhite) {
                selection.hasWhite = true;
                selection.firstWhite = i;
            }
            selection.whites.push_back(i);
        }
    }
    return selection;
}

// Names a patch for messages by its 1-based position, adding its display name when it has one, as
// in "sample 3 (A1)".
std::string Named(const Chart& chart, std::size_t index) {
    std::string text = "sample " + std::to_string(index + 1);
    const std::string name = DisplayName(chart.Patches()[index]);
    if (!name.empty()) {
        text += " (" + RepairUtf8(name) + ")";
    }
    return text;
}

} // namespace

void MergeMeasurements(const std::string& targetPath, const std::string& measuredPath,
                       const std::string& outputPath, const MergeOptions& options,
                       const Remark& note) {
    // Reads both files and hands them to the overload below, so paths and in-memory charts go
    // through the same checks.
    MergeMeasurements(ChartFile::Read(targetPath), ChartFile::Read(measuredPath), outputPath,
                      options, note);
}

void MergeMeasurements(const std::shared_ptr<const ChartFile>& targetFile,
                       const std::shared_ptr<const ChartFile>& measuredFile,
                       const std::string& outputPath, const MergeOptions& options,
                       const Remark& note) {
    const std::string& targetPath = targetFile->Path();
    const std::string& measuredPath = measuredFile->Path();
    // Filler patches are dropped here, so targetCount below is the target without them.
    const Chart target = LoadTarget(targetFile, options.targetTable, note);
    const Chart measured = Chart::Load(measuredFile, options.measuredTable);
    // The measured chart needs at least one of the three measured spaces; device values alone
    // leave nothing to merge.
    if (!measured.Has(Space::Lab) && !measured.Has(Space::Xyz) && !measured.Has(Space::Spectral)) {
        throw ChartError(measured.Name() + ": the chart holds no measurements "
                                           "(no L*a*b*, XYZ or spectra)",
                         measuredPath, 0);
    }
    for (const std::string& reading : measured.Loaded().Notes()) {
        note(RepairUtf8(measured.Name()) + ": " + reading);
    }
    PairingOptions pairingOptions;
    pairingOptions.by = options.by;
    pairingOptions.deviceTolerance = options.deviceTolerance;
    const Pairing pairing = PairPatches(target, measured, pairingOptions);
    const std::vector<std::size_t> partner =
        PartnerOfEachTarget(target, measured, pairing, options.allowUnpaired);
    // The pairing and device checks run before HandMeasurementsToStore, so a refused pairing
    // leaves the target's store as it was loaded.
    CheckDevices(target, measured, pairing, options.deviceTolerance, note);
    // Runs before the write below, so that ComposeMergedFile, given the target, finds the
    // measurements on its store.
    HandMeasurementsToStore(target, measured, partner);
    for (const std::string& text : pairing.notes) {
        note(RepairUtf8(text));
    }
    if (!pairing.unpairedSecond.empty()) {
        note("left out " + std::to_string(pairing.unpairedSecond.size()) + " of " +
             std::to_string(measured.Patches().size()) + " patches of " +
             RepairUtf8(measured.Name()) + " that have no target patch (" +
             SamplesText(pairing.unpairedSecond, kShortRanges) + ")");
    }
    // Only one table is written, so a target file with more tables gets a note that the output
    // holds this table alone.
    if (target.Loaded().Tables().size() > 1) {
        note(RepairUtf8(outputPath) + " holds table " +
             std::to_string(target.Loaded().Table().number) + " of " + RepairUtf8(targetPath) +
             " alone");
    }

    // The merged table must have exactly this many rows, checked once after composing and again
    // when the written text is read back.
    const std::size_t targetCount = target.Patches().size();
    MergeChanges changes;
    WriteOutputFile(
        outputPath, DefaultFailureText(outputPath, target), [&](PendingOutput& pending) {
            MergedFile merged;
            // A non-zero library code is returned rather than thrown, so the failure text handed
            // to WriteOutputFile makes the error.
            const int code =
                ComposeMergedFile(target, measured, options.appendMissing, options.exact, merged);
            if (code != 0) {
                return code;
            }
            const std::string problem =
                "the merged file would hold a different number of patches than " + target.Name();
            if (merged.table.rows.size() != targetCount) {
                throw ChartError(problem + ": it would hold " +
                                 std::to_string(merged.table.rows.size()) + " patches, not " +
                                 std::to_string(targetCount) + "; nothing was written");
            }
            // Runs after composing, because only the composed file lists which fields were
            // appended.
            if (options.appendMissing) {
                CheckAppended(merged.appended, target, measured, note);
            }
            NoteDroppedFields(merged.table, target, measured, note);
            for (const std::string& sentence : merged.dropped) {
                note("not carried: " + sentence);
            }
            std::string text = TableFileText(merged.table);
            pending.SetText(text);
            // Read back as the layer reads it: a light ink (CMYKcm_c beside
            // CMYKcm_C) is a field of its own there.
            RequireReadBack(outputPath, std::move(text), targetCount, problem);
            // Changes are kept only when the callback reaches its end, and they are noted after
            // WriteOutputFile returns, so "changed" notes follow only a written file.
            changes = std::move(merged.changes);
            return 0;
        });
    for (const std::string& change : changes) {
        note("changed: " + change);
    }
}

namespace {

// Writes the target of the chart's clean and white patches.
void WriteSelectedTarget(const Chart& chart, const std::string& inputPath,
                         const std::string& outputPath) {
    const FailureText standard = DefaultFailureText(outputPath, chart);
    // Code 1 from the target writer means the chart has no clean and no white patch and gets its
    // own message. Every other code keeps the standard text.
    const FailureText failure = [&](int code) {
        if (code == 1) {
            return ChartError(chart.Name() + ": " +
                                  "the chart has no clean and no white patch (no patch prints a "
                                  "single colorant or none) [code 1]",
                              inputPath, code);
        }
        return standard(code);
    };
    std::vector<CColorPatch> selected;
    // Filled only for its size: the writer works from the chart's own source, and selected.size()
    // is the row count the written target must have.
    chart.Store().SelectCleanAndWhitePatches(selected, true);
    WriteOutputFile(outputPath, failure, [&](const std::wstring& temporary) {
        const int code =
            chart.Loaded().Writer().WriteTargetFile(chart.Loaded().WriterSource(), temporary);
        // The count is checked only on success; a non-zero code goes to the failure text instead.
        if (code == 0) {
            // A chart without CMYK or n-colour values gives a target without rows.
            RequirePatchCount(temporary, selected.size(),
                              chart.Name() + ": the target file of its " +
                                  std::to_string(selected.size()) + " clean and white patches");
        }
        return code;
    });
}

} // namespace

// The rows in the order the target writer is handed them: the white patches
// that stand before the last clean patch follow it, so that the writer, which
// stops at the first white patch, sees every clean patch first.
std::vector<std::size_t> WhiteAfterClean(std::size_t count, const Selection& selection) {
    // Needs at least one clean patch, since back() is read; WriteCleanTarget calls it only when a
    // clean patch follows a white one. For example, 6 patches with clean {0, 2, 4} and whites {1,
    // 5}: white 1 is held back and 3, neither clean nor white, stays. The held white goes in after
    // 4, and 5, already past the last clean patch, stays, giving {0, 2, 3, 4, 1, 5}.
    const std::size_t lastClean = selection.clean.back();
    std::vector<std::size_t> rows;
    std::vector<std::size_t> moved;
    for (std::size_t i = 0; i < count; ++i) {
        const bool white = std::binary_search(selection.whites.begin(), selection.whites.end(), i);
        (white && i < lastClean ? moved : rows).push_back(i);
        if (i == lastClean) {
            rows.insert(rows.end(), moved.begin(), moved.end());
        }
    }
    return rows;
}

void WriteCleanTarget(const std::string& inputPath, const std::string& outputPath, int table,
                      const Remark& warning) {
    // Reads the file and hands it to the overload below.
    WriteCleanTarget(ChartFile::Read(inputPath), outputPath, table, warning);
}

void WriteCleanTarget(const std::shared_ptr<const ChartFile>& file, const std::string& outputPath,
                      int table, const Remark& warning) {
    const std::string& inputPath = file->Path();
    // The table is first scanned in file order. A reordered load is needed only when some clean
    // patch follows the first white.
    const Chart read = Chart::Load(file, table);
    const Selection selection = Select(read);
    if (selection.cleanAfterWhite.empty()) {
        WriteSelectedTarget(read, inputPath, outputPath);
        return;
    }
    warning(read.Name() + ": the paper white, " + Named(read, selection.firstWhite) +
            ", stands before clean patches, and the target writer stops at the first white "
            "patch; it is written after the last clean patch, " +
            Named(read, selection.clean.back()) + ", so that the target keeps all " +
            std::to_string(selection.clean.size()) + " clean patches");
    // Loads the same table again with its rows in the new order. The patch numbers in the warning
    // above refer to the original order.
    const Chart reordered =
        Chart::Load(file, table, WhiteAfterClean(read.Patches().size(), selection));
    WriteSelectedTarget(reordered, inputPath, outputPath);
}

} // namespace chartkit
