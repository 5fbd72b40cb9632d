// What a user can do about a refusal or a note, named by what it does: each
// face words it in its own terms (the tool as a command-line option, Python
// as a keyword argument), so that the chart layer names neither.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace chartkit {

enum class Remedy {
    AllowUnpaired,   ///< compare or merge the pairs found, leaving the others out
    Force,           ///< compare although conditions or device values differ
    PairById,        ///< pair by SAMPLE_ID
    PairByName,      ///< pair by the sample names (or locations)
    PairByDevice,    ///< pair by the device values
    PairByRow,       ///< pair row by row
    PairingRule,     ///< the choice of pairing rule, whichever
    DeviceTolerance, ///< how far paired device values may differ
    ChooseCondition, ///< an illuminant and observer for both charts' colour
    AppendMissing,   ///< append only the colour spaces a target lacks
    KeepIds,         ///< keep the file's own SAMPLE_IDs
    PickTable,       ///< the table of a file of several
};

/// A face's words for a remedy.
using RemedyWording = std::string (*)(Remedy remedy);

/// Plain words for a remedy, naming no face's option: what a message says
/// where no face has worded it.
std::string PlainRemedyWords(Remedy remedy);

/// Text in which remedies stand as themselves, worded by the face that shows
/// it. It is built like a string: `text + "; " + RemedyText(Remedy::Force) +
/// " compares anyway"`.
class RemedyText {
public:
    RemedyText() = default;
    RemedyText(std::string text); // NOLINT: text stands for itself
    RemedyText(const char* text); // NOLINT
    explicit RemedyText(Remedy remedy);

    RemedyText& operator+=(const RemedyText& more);
    friend RemedyText operator+(RemedyText left, const RemedyText& right) {
        left += right;
        return left;
    }

    /// The text with each remedy in `wording`'s words.
    std::string Worded(RemedyWording wording) const;
    /// The text with each remedy in plain words (PlainRemedyWords).
    std::string Plain() const;
    /// The remedies named, in order.
    std::vector<Remedy> Remedies() const;
    bool Empty() const { return parts_.empty(); }

private:
    struct Part {
        std::string text;
        std::optional<Remedy> remedy;
    };
    std::vector<Part> parts_;
};

/// `items` joined by `separator`.
RemedyText Joined(const std::vector<RemedyText>& items, const std::string& separator);

} // namespace chartkit
