/*
 * Reads a comma-separated list of tolerance rules, each an optional subject and colon, a statistic
 * with an optional quantity in parentheses, a comparison and a decimal limit. RuleReader keeps one
 * cursor, pos_; each Read step advances it past what it consumed, and blanks are skipped where the
 * grammar allows them. A fault throws RuleSyntaxError at the one-based column of the cursor or of
 * the word being read. Each rule's text is then rebuilt from StatisticName, SubjectName and
 * ComparisonText, so a rule prints the same however it was spelled. Meets applies a comparison to
 * a value.
 */
#include "chartkit/difference/tolerance_rules.h"

#include <algorithm>
#include <optional>

#include "chartkit/difference/ascii_names.h"
#include "chartkit/difference/decimal_number.h"

namespace chartkit {
namespace {

struct StatisticWord {
    const char* word;
    Statistic statistic;
};

// Canonical names first: StatisticName takes the first word of each statistic.
constexpr StatisticWord kStatisticWords[] = {
    {"mean", Statistic::Mean},      {"median", Statistic::Median},  {"stddev", Statistic::StdDev},
    {"min", Statistic::Min},        {"max", Statistic::Max},        {"mean-dL", Statistic::MeanDL},
    {"mean-da", Statistic::MeanDa}, {"mean-db", Statistic::MeanDb}, {"mean-dC", Statistic::MeanDC},
    {"mean-dH", Statistic::MeanDH}, {"sd", Statistic::StdDev},
};

// The message for an unknown statistic; it lists the canonical words and leaves out the alias sd.
constexpr const char* kExpectedStatistics =
    "mean, median, stddev, min, max, a percentile such as p95, mean-dL, mean-da, mean-db, "
    "mean-dC or mean-dH";

struct QuantityWord {
    const char* word;
    Quantity quantity;
};

// These words are tried before any formula name, so none of them is ever read as a formula.
constexpr QuantityWord kQuantityWords[] = {
    {"dL", Quantity::DL}, {"da", Quantity::Da}, {"db", Quantity::Db},
    {"dC", Quantity::DC}, {"dH", Quantity::DH}, {"dCh", Quantity::DCh},
};

// The index, 0 to 3, is the ink number kept in Rule::ink and mapped back by InkLetter.
constexpr const char* kInkLetters[] = {"C", "M", "Y", "K"};

// The tvi subjects: "tvi", "tvi-c" ... "tvi-k", "tvi-spread"; false for others.
bool ReadToneSubject(std::string_view word, Rule& rule) {
    if (EqualsIgnoringCase(word, "tvi")) {
        rule.subject = Subject::Tvi;
        return true;
    }
    if (EqualsIgnoringCase(word, "tvi-spread")) {
        rule.subject = Subject::TviSpread;
        return true;
    }
    // A per-ink word sets the subject Tvi and the ink index; plain "tvi" leaves ink untouched.
    for (int ink = 0; ink < 4; ++ink) {
        if (EqualsIgnoringCase(word, std::string("tvi-") + kInkLetters[ink])) {
            rule.subject = Subject::Tvi;
            rule.ink = ink;
            return true;
        }
    }
    return false;
}

// Reads one rule text left to right, keeping the position for messages.
class RuleReader {
public:
    RuleReader(std::string_view text, std::size_t line) : text_(text), line_(line) {}

    // At least one rule is required, rules are split by single commas with blanks allowed around
    // them, and a trailing comma fails; "mean<=2.5, p95<=4" gives two rules.
    std::vector<Rule> ReadAll() {
        std::vector<Rule> rules;
        SkipBlanks();
        if (AtEnd()) {
            Fail("expected a rule such as mean<=2.5");
        }
        for (;;) {
            rules.push_back(ReadRule());
            SkipBlanks();
            if (AtEnd()) {
                return rules;
            }
            // Two rules without a comma, as in "mean<=2.5 max<=5", fail here quoting "max<=5".
            if (text_[pos_] != ',') {
                Fail("expected \",\" or the end of the rules after \"" + rules.back().text +
                     "\", found \"" + Rest() + "\"");
            }
            ++pos_;
            SkipBlanks();
            if (AtEnd()) {
                Fail("expected a rule after \",\"");
            }
        }
    }

private:
    Rule ReadRule() {
        Rule rule;
        // The first word is the subject when a colon follows it, and the statistic otherwise;
        // start follows the current word so errors point at it.
        std::size_t start = pos_;
        std::string_view word = ReadWord("a statistic or a patch group");
        SkipBlanks();
        if (!AtEnd() && text_[pos_] == ':') {
            const std::optional<PatchGroup> group = ParseGroup(word);
            if (group) {
                rule.group = *group;
            } else if (!ReadToneSubject(word, rule)) {
                FailAt(start, "unknown patch group \"" + std::string(word) + "\"; expected " +
                                  GroupNames() +
                                  ", or tvi, tvi-c, tvi-m, tvi-y, tvi-k or "
                                  "tvi-spread");
            }
            ++pos_;
            SkipBlanks();
            start = pos_;
            word = ReadWord("a statistic");
            SkipBlanks();
        }
        ReadStatistic(word, start, rule);
        const std::string statistic = StatisticName(rule);
        rule.comparison = ReadComparison(statistic);
        SkipBlanks();
        const std::size_t numberStart = pos_;
        const std::string_view number = ReadNumber(ComparisonText(rule.comparison));
        // ReadNumber has already failed unless ParseDecimal accepts these characters, so the
        // optional holds a value.
        rule.limit = *ParseDecimal(number);
        // A comma straight after the number and followed by a digit, as in "2,5", is rejected as a
        // decimal comma instead of being read as a rule separator; "2.5,p95<=4" still splits into
        // two rules.
        if (pos_ + 1 < text_.size() && text_[pos_] == ',' && text_[pos_ + 1] >= '0' &&
            text_[pos_ + 1] <= '9') {
            Fail("a number takes a decimal point, not a comma: \"" +
                 std::string(text_.substr(numberStart, pos_ + 2 - numberStart)) + "\"");
        }
        const std::string subject = SubjectName(rule);
        // The canonical text keeps the limit as typed: "SD(DH) < 3.0" becomes "stddev(dH)<3.0".
        rule.text = (subject == "all" ? "" : subject + ":") + statistic +
                    ComparisonText(rule.comparison) + std::string(number);
        return rule;
    }

    void ReadStatistic(std::string_view word, std::size_t start, Rule& rule) {
        if (!ReadStatisticName(word, start, rule)) {
            FailAt(start, "unknown statistic \"" + std::string(word) + "\"; expected " +
                              kExpectedStatistics);
        }
        // Every statistic at or after MeanDL in the enum's order counts as a signed mean.
        const bool signedMean = rule.statistic >= Statistic::MeanDL;
        if (signedMean && rule.subject != Subject::Patches) {
            FailAt(start, "the signed mean " + std::string(word) +
                              " is taken over patches, not over tone values");
        }
        SkipBlanks();
        if (AtEnd() || text_[pos_] != '(') {
            return;
        }
        // Signed means carry their component in their name and tvi rules work on tone values, so
        // neither takes "(...)"; for other rules the quantity is optional.
        if (signedMean || rule.subject != Subject::Patches) {
            Fail(std::string(signedMean ? "a signed mean" : "a tvi rule") +
                 " takes no quantity in parentheses");
        }
        ReadQuantity(rule);
    }

    bool ReadStatisticName(std::string_view word, std::size_t start, Rule& rule) {
        for (const StatisticWord& w : kStatisticWords) {
            if (EqualsIgnoringCase(word, w.word)) {
                rule.statistic = w.statistic;
                return true;
            }
        }
        // Any other word beginning with p or P is tried as a percentile: "p95" and "p99.5" are
        // read, a sign after the p is refused and values above 100 fail. The digits are kept as
        // typed so the name prints back unchanged.
        if (word.size() > 1 && (word[0] == 'p' || word[0] == 'P')) {
            const std::optional<double> p = ParseDecimal(word.substr(1));
            if (p && word[1] != '+' && word[1] != '-') {
                if (*p > 100.0) {
                    FailAt(start,
                           "percentile " + std::string(word.substr(1)) + " is outside 0 to 100");
                }
                rule.statistic = Statistic::Percentile;
                rule.percentile = *p;
                rule.percentileText = std::string(word.substr(1));
                return true;
            }
        }
        return false;
    }

    // "(dH)", "(de00)", "(cmc:1:1)" after a statistic, at '('.
    void ReadQuantity(Rule& rule) {
        // The quantity ends at the first ')' and blanks inside are trimmed, so "( dH )" reads as
        // dH.
        const std::size_t open = pos_++;
        const std::size_t close = text_.find(')', pos_);
        if (close == std::string_view::npos) {
            FailAt(open, "expected \")\" to close the quantity");
        }
        std::string_view inner = text_.substr(pos_, close - pos_);
        const std::size_t first = inner.find_first_not_of(" \t");
        const std::size_t last = inner.find_last_not_of(" \t");
        // An all-blank quantity becomes empty and is reported unknown without calling
        // ParseFormula.
        inner = first == std::string_view::npos ? std::string_view()
                                                : inner.substr(first, last - first + 1);
        pos_ = close + 1;
        for (const QuantityWord& w : kQuantityWords) {
            if (EqualsIgnoringCase(inner, w.word)) {
                rule.quantity = w.quantity;
                rule.quantityText = w.word;
                return;
            }
        }
        std::string error;
        const std::optional<Formula> formula =
            inner.empty() ? std::nullopt : ParseFormula(inner, error);
        if (!formula) {
            FailAt(open + 1, "unknown quantity \"" + std::string(inner) +
                                 "\"; expected dL, da, db, dC, dH, dCh or a formula such as "
                                 "de00, cie76 or cmc:1:1");
        }
        rule.quantity = Quantity::Formula;
        rule.formula = *formula;
        // A formula's text is kept in lower case: "CMC:1:1" prints as "cmc:1:1".
        rule.quantityText = AsciiLower(inner);
    }

    Comparison ReadComparison(const std::string& after) {
        const auto followedBy = [this](char c) {
            return pos_ + 1 < text_.size() && text_[pos_ + 1] == c;
        };
        // A lone '<' or '>' is strict and a directly following '=' makes it inclusive; after the
        // advance, the last character consumed tells which form was read. "=<" is not accepted.
        if (!AtEnd() && text_[pos_] == '<') {
            pos_ += followedBy('=') ? 2 : 1;
            return text_[pos_ - 1] == '=' ? Comparison::AtMost : Comparison::Below;
        }
        if (!AtEnd() && text_[pos_] == '>') {
            pos_ += followedBy('=') ? 2 : 1;
            return text_[pos_ - 1] == '=' ? Comparison::AtLeast : Comparison::Above;
        }
        Fail("expected <=, <, >= or > after \"" + after + "\"" + Found());
    }

    std::string_view ReadNumber(const std::string& after) {
        // The number at the cursor must have a nonzero scanned length and ParseDecimal must accept
        // it; otherwise the error names what came before it, such as "<=".
        const std::size_t length = ScanDecimal(text_, pos_);
        if (length == 0 || !ParseDecimal(text_.substr(pos_, length))) {
            Fail("expected a number such as 2.5 after \"" + after + "\"" + Found());
        }
        pos_ += length;
        return text_.substr(pos_ - length, length);
    }

    std::string_view ReadWord(const std::string& expected) {
        const std::size_t start = pos_;
        // A word is a run of name characters, so ':', '(', '<' and blanks end it.
        while (!AtEnd() && IsNameChar(text_[pos_])) {
            ++pos_;
        }
        if (pos_ == start) {
            Fail("expected " + expected + Found());
        }
        return text_.substr(start, pos_ - start);
    }

    void SkipBlanks() {
        while (!AtEnd() && (text_[pos_] == ' ' || text_[pos_] == '\t')) {
            ++pos_;
        }
    }

    bool AtEnd() const { return pos_ >= text_.size(); }

    // The text from here to the next blank or comma, for messages.
    std::string Rest() const {
        std::size_t end = pos_;
        // At most 20 characters are quoted, and at least one even when the cursor is on a blank or
        // comma.
        while (end < text_.size() && end - pos_ < 20 && text_[end] != ' ' && text_[end] != ',') {
            ++end;
        }
        return std::string(text_.substr(pos_, std::max<std::size_t>(end - pos_, 1)));
    }

    std::string Found() const { return AtEnd() ? ", found the end" : ", found \"" + Rest() + "\""; }

    [[noreturn]] void Fail(const std::string& message) const { FailAt(pos_, message); }
    [[noreturn]] void FailAt(std::size_t at, const std::string& message) const {
        // The reader's positions are zero-based; messages give them one-based.
        throw RuleSyntaxError(line_, at + 1, message);
    }

    std::string_view text_;
    std::size_t line_;
    std::size_t pos_ = 0;
};

std::string Position(std::size_t line, std::size_t column) {
    return (line > 0 ? "line " + std::to_string(line) + ", " : std::string()) + "column " +
           std::to_string(column);
}

} // namespace

RuleSyntaxError::RuleSyntaxError(std::size_t line, std::size_t column, const std::string& message)
    : std::runtime_error(Position(line, column) + ": " + message), line_(line), column_(column),
      message_(message) {}

std::vector<Rule> ParseRules(std::string_view text, std::size_t line) {
    return RuleReader(text, line).ReadAll();
}

std::string StatisticName(const Rule& rule) {
    std::string name = "mean";
    if (rule.statistic == Statistic::Percentile) {
        // A percentile the reader built prints as typed; one with no text falls back to
        // FormatDecimal.
        name = "p" +
               (rule.percentileText.empty() ? FormatDecimal(rule.percentile) : rule.percentileText);
    } else {
        // The first matching word wins, which is why canonical words come before aliases such as
        // sd.
        for (const StatisticWord& w : kStatisticWords) {
            if (w.statistic == rule.statistic) {
                name = w.word;
                break;
            }
        }
    }
    // A quantity, when given, follows in parentheses, as in "p95(dH)".
    return rule.quantityText.empty() ? name : name + "(" + rule.quantityText + ")";
}

std::string SubjectName(const Rule& rule) {
    switch (rule.subject) {
    case Subject::Tvi:
        // A negative ink means all inks; the letter is lowered, so ink 1 gives "tvi-m".
        return rule.ink < 0 ? "tvi" : std::string("tvi-") + AsciiLower(InkLetter(rule.ink));
    case Subject::TviSpread:
        return "tvi-spread";
    case Subject::Patches:
        break;
    }
    return GroupName(rule.group);
}

const char* InkLetter(int ink) {
    // An ink outside 0 to 3 gives an empty string.
    return ink >= 0 && ink < 4 ? kInkLetters[ink] : "";
}

const char* ComparisonText(Comparison comparison) {
    switch (comparison) {
    case Comparison::Below:
        return "<";
    case Comparison::AtMost:
        return "<=";
    case Comparison::Above:
        return ">";
    case Comparison::AtLeast:
        break;
    }
    // AtLeast, and any value outside the listed cases, falls through to ">=".
    return ">=";
}

// A NaN value meets no comparison, because every comparison with NaN is false.
bool Meets(Comparison comparison, double value, double limit) {
    switch (comparison) {
    case Comparison::Below:
        return value < limit;
    case Comparison::AtMost:
        return value <= limit;
    case Comparison::Above:
        return value > limit;
    case Comparison::AtLeast:
        break;
    }
    return value >= limit;
}

} // namespace chartkit
