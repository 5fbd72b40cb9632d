// Which patch of one chart goes with which patch of another. By default by
// every identity both files carry (sample ids, names, locations, device
// values), checked against each other: where they contradict, the one the
// others confirm is taken and said, or the pairing is refused with the
// contradictions named. By position only when asked or when neither file
// carries any identity, and then said. Or by one rule on request (by device
// values: see device_value_pairing.h). Lists of samples are written short for
// error lines and in full on request.
#pragma once

#include <string>
#include <vector>

#include "chartkit/model/chart_model.h"

namespace chartkit {

enum class PairBy { Auto, Id, Name, Position, Device };

/// "SAMPLE_ID", "sample name", "position" or "device values". Pairing by
/// name pairs by SAMPLE_NAME or SAMPLE_LOC, whichever of each file names the
/// same patches (SharedLabels).
const char* PairByText(PairBy by);
/// "id", "name", "position" or "device", for machine-readable output.
const char* PairByKey(PairBy by);

struct PatchPair {
    std::size_t first = 0;  ///< patch index (0-based) in the first chart
    std::size_t second = 0; ///< in the second chart
};

struct Pairing {
    PairBy by = PairBy::Position; ///< the rule used, never Auto
    /// Why Auto paired by this rule where it did not pair by SAMPLE_ID alone;
    /// empty otherwise.
    std::string fallback;
    /// Sentences for standard error (without the program's name): the rule
    /// when it is by position, the fields a pairing by name took, identities
    /// that disagree with the pairing taken.
    std::vector<std::string> notes;
    /// In the order of the first chart; by device values in that of the second.
    std::vector<PatchPair> pairs;
    std::vector<std::size_t> unpairedFirst;
    std::vector<std::size_t> unpairedSecond;
    /// Filler patches (FillerPatches) left out of a pairing by SAMPLE_ID.
    std::vector<std::size_t> fillersFirst;
    std::vector<std::size_t> fillersSecond;
    /// By device values: for each pair, every patch of the first chart that
    /// holds the same device values as the one paired (it included, in file
    /// order), whose colours a comparison averages. Empty for the other rules.
    std::vector<std::vector<std::size_t>> repeatsFirst;
};

struct PairingOptions {
    PairBy by = PairBy::Auto;
    /// The largest difference of a device value between partners (percent or
    /// RGB levels) when device values decide between identities that
    /// contradict each other, or confirm a pairing by position.
    double deviceTolerance = 1.0;
    /// Whether the caller can pair by device values (PairBy::Device), so that
    /// a refusal may advise it.
    bool deviceRuleOffered = false;
};

/// Pairs the patches of `first` with those of `second` (for PairBy::Device see
/// PairByDevice). PairBy::Auto:
/// - by SAMPLE_ID when both files carry ids. A label column both carry
///   (ShareLabels) and the device values are checked against every pair:
///   where a pair's labels belong to other patches, the device values decide
///   (the pairing whose device values agree is taken, with a note), and
///   without them the pairing is refused, the first contradictions named.
/// - else by the labels both carry, checked against any other label column;
/// - else by position where every row's device values agree;
/// - else by position when neither file carries any identity, with a note.
/// Id, Name and Position pair by that rule alone, with a note naming the
/// pairs another identity contradicts. ChartError when the rule cannot work:
/// no shared identity, ids or labels that repeat or are missing (every such
/// refusal names them and the options that pair rightly). Filler patches
/// (FillerPatches) take no part in a pairing by SAMPLE_ID; unpaired by name,
/// they are listed apart.
Pairing PairPatches(const Chart& first, const Chart& second, const PairingOptions& options);
/// The same with the default options but for the rule.
Pairing PairPatches(const Chart& first, const Chart& second, PairBy by);

/// What a sample id pairs by: a whole number by its value ("0001" and "1"
/// give "1"), any other id by its text as it stands ("A01").
std::string SampleIdKey(const std::string& id);

/// The padding patches a profiling target carries to fill its last strip or
/// page: in a file identified as CTI1 or CTI2, the patches whose SAMPLE_ID is
/// 0 (the real patches count from 1 and a measurement of the target has no
/// row for them). Empty for any other file.
std::vector<std::size_t> FillerPatches(const Chart& chart);

/// Patch indexes as 1-based sample numbers in ranges: "3, 7-9". With
/// `maxRanges` above 0, at most that many ranges and then "and N more"
/// (samples): "1-3, 7, 9 and 12 more".
std::string SampleRanges(const std::vector<std::size_t>& indexes, std::size_t maxRanges = 0);
/// "sample 3" or "samples 3, 7-9", shortened as SampleRanges does.
std::string SamplesText(const std::vector<std::size_t>& indexes, std::size_t maxRanges = 0);
/// How many ranges an error line lists before "and N more".
constexpr std::size_t kShortRanges = 8;

/// "3 of 48 patches of ref.it8 (samples 46-48)" parts for unpaired patches,
/// joined with " and "; empty when every patch is paired. The samples are
/// listed in full when `full`, otherwise shortened (kShortRanges).
std::string UnpairedText(const Chart& first, const Chart& second, const Pairing& pairing,
                         bool full = false);

} // namespace chartkit
