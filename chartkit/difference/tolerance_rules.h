// Tolerance rules over the statistics of colour differences, such as
// "mean<=2.5, p95<=4, solids:max<=5, primaries:max(dH)<=2.5, tvi-m:max<=4",
// and the reader of their text.
//
// Grammar (blanks and tabs may stand between any two tokens; names are read
// without regard to case):
//   rules      = rule { "," rule }
//   rule       = [ subject ":" ] statistic comparison number
//   subject    = a patch group: all | paper | solids | primaries | overprints
//                | greys | k-tints | cmy-greys | iso12647-7-greys
//                | idealliance-greys | idealliance-tints (see patch_groups.h,
//                which also reads "white", "grays" ...; without one a rule
//                covers all patches)
//              | tone value increase: tvi (every ink and tint) | tvi-c | tvi-m
//                | tvi-y | tvi-k (one ink) | tvi-spread (at each tint the C, M
//                and Y share, the largest less the smallest of their
//                deviations); the values are the measured sheet's TVI less the
//                reference's, as sizes (absolute values) but for tvi-spread
//   statistic  = name [ "(" quantity ")" ]
//              | mean-dL | mean-da | mean-db | mean-dC | mean-dH
//                                the signed mean of a component (sample minus
//                                reference), for patch groups
//   name       = mean | median | stddev (or sd) | min | max
//              | "p" number      percentile 0 to 100: p95, p99.5
//   quantity   = dL | da | db | dC | dH   the size of a component of CIELAB
//                                (dH the hue difference dH*ab)
//              | dCh             CIEDE2000 without its lightness term
//              | a formula as ParseFormula reads it: de00, ciede2000:2:1:1,
//                cie76, de76, cie94, cmc:1:1 ...
//                Without a quantity a patch rule takes the comparison's
//                formula; tvi subjects take none.
//   comparison = "<=" | "<" | ">=" | ">"
//   number     = an optional sign, then digits with at most one decimal point:
//                2, 2.5, .5, -1 (a point whatever the locale; no exponent, no comma)
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "chartkit/difference/difference_formula.h"
#include "chartkit/difference/patch_groups.h"

namespace chartkit {

enum class Statistic {
    Mean,
    Median,
    StdDev,
    Min,
    Max,
    Percentile,
    MeanDL,
    MeanDa,
    MeanDb,
    MeanDC,
    MeanDH
};

enum class Comparison { Below, AtMost, Above, AtLeast };

/// What a rule's statistic is taken over, per patch.
enum class Quantity {
    Difference, ///< the comparison's formula
    DL,         ///< |dL*|
    Da,         ///< |da*|
    Db,         ///< |db*|
    DC,         ///< |dC*ab|
    DH,         ///< |dH*ab|
    DCh,        ///< CIEDE2000 without its lightness term (DeltaCh2000)
    Formula     ///< the rule's own formula
};

/// What a rule judges: patches of a group, or the tone value increase of the
/// inks (per ink and tint), or the spread of the C, M and Y deviations.
enum class Subject { Patches, Tvi, TviSpread };

struct Rule {
    Subject subject = Subject::Patches;
    PatchGroup group = PatchGroup::All; ///< for Subject::Patches
    int ink = -1;                       ///< for Subject::Tvi: 0 to 3 for C, M, Y, K; -1 all
    Statistic statistic = Statistic::Mean;
    double percentile = 0.0;    ///< for Statistic::Percentile, 0 to 100
    std::string percentileText; ///< the percentile as written: "99.9"
    Quantity quantity = Quantity::Difference;
    Formula formula;          ///< for Quantity::Formula
    std::string quantityText; ///< as written back: "dH", "de00"; empty for Difference
    Comparison comparison = Comparison::AtMost;
    double limit = 0.0;
    /// The rule as written back: "solids:max<=5", "p95<=4", "primaries:max(dH)<=2.5"
    /// (group "all" left out, names in their canonical form, numbers and
    /// formulas as they were written).
    std::string text;
};

/// A rule text that does not follow the grammar. what() says where and what
/// was expected: "column 9: expected <=, <, >= or > after "mean", found "="",
/// with "line 4, " before it when the text came from a file.
class RuleSyntaxError : public std::runtime_error {
public:
    RuleSyntaxError(std::size_t line, std::size_t column, const std::string& message);
    std::size_t line() const { return line_; }              ///< 1-based; 0 for a single text
    std::size_t column() const { return column_; }          ///< 1-based, in bytes
    const std::string& message() const { return message_; } ///< without the position

private:
    std::size_t line_;
    std::size_t column_;
    std::string message_;
};

/// Reads a list of rules. `line` is the text's line in a file (0 for none),
/// used in the error's position. Throws RuleSyntaxError.
std::vector<Rule> ParseRules(std::string_view text, std::size_t line = 0);

/// The statistic's canonical name with its quantity: "mean", "p99.9" (the
/// percentile as written), "mean-dH", "max(dH)" ...
std::string StatisticName(const Rule& rule);
/// The subject as a rule writes it: "solids", "tvi-m", "tvi-spread"; "all"
/// for every patch.
std::string SubjectName(const Rule& rule);
/// The ink letters of the tvi subjects, C, M, Y, K by index.
const char* InkLetter(int ink);
/// "<=", "<", ">=" or ">".
const char* ComparisonText(Comparison comparison);
/// Whether `value` meets `limit` by `comparison`; never for a NaN value.
bool Meets(Comparison comparison, double value, double limit);

} // namespace chartkit
