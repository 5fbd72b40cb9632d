// Tolerance rules over the statistics of colour differences, such as
// "mean<=2.5, p95<=4, solids:max<=5", and the reader of their text.
//
// Grammar (blanks and tabs may stand between any two tokens; names are read
// without regard to case):
//   rules      = rule { "," rule }
//   rule       = [ group ":" ] statistic comparison number
//   group      = all | paper | solids | overprints | greys | k-tints | cmy-greys
//                (see patch_groups.h, which also reads "white", "grays" ...;
//                without a group a rule covers all patches)
//   statistic  = mean | median | stddev (or sd) | min | max
//              | "p" number      percentile 0 to 100: p95, p99.5
//              | mean-dL | mean-da | mean-db | mean-dC | mean-dH
//                                the signed mean of a component (sample minus reference)
//   comparison = "<=" | "<" | ">=" | ">"
//   number     = an optional sign, then digits with at most one decimal point:
//                2, 2.5, .5, -1 (a point whatever the locale; no exponent, no comma)
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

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

struct Rule {
    PatchGroup group = PatchGroup::All;
    Statistic statistic = Statistic::Mean;
    double percentile = 0.0; ///< for Statistic::Percentile, 0 to 100
    Comparison comparison = Comparison::AtMost;
    double limit = 0.0;
    /// The rule as written back: "solids:max<=5", "p95<=4" (group "all" left
    /// out, names in their canonical form, numbers as they were written).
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

/// The statistic's canonical name: "mean", "p95", "mean-dH" ...
std::string StatisticName(const Rule& rule);
/// "<=", "<", ">=" or ">".
const char* ComparisonText(Comparison comparison);
/// Whether `value` meets `limit` by `comparison`; never for a NaN value.
bool Meets(Comparison comparison, double value, double limit);

} // namespace chartkit
