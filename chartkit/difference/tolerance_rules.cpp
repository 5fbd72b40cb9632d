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

constexpr const char* kExpectedStatistics =
    "mean, median, stddev, min, max, a percentile such as p95, mean-dL, mean-da, mean-db, "
    "mean-dC or mean-dH";

// Reads one rule text left to right, keeping the position for messages.
class RuleReader {
public:
    RuleReader(std::string_view text, std::size_t line) : text_(text), line_(line) {}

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
        std::size_t start = pos_;
        std::string_view word = ReadWord("a statistic or a patch group");
        SkipBlanks();
        if (!AtEnd() && text_[pos_] == ':') {
            const std::optional<PatchGroup> group = ParseGroup(word);
            if (!group) {
                FailAt(start, "unknown patch group \"" + std::string(word) +
                                  "\"; expected all, paper, solids, overprints, greys, "
                                  "k-tints or cmy-greys");
            }
            rule.group = *group;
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
        rule.limit = *ParseDecimal(number);
        if (pos_ + 1 < text_.size() && text_[pos_] == ',' && text_[pos_ + 1] >= '0' &&
            text_[pos_ + 1] <= '9') {
            Fail("a number takes a decimal point, not a comma: \"" +
                 std::string(text_.substr(numberStart, pos_ + 2 - numberStart)) + "\"");
        }
        rule.text =
            (rule.group == PatchGroup::All ? "" : std::string(GroupName(rule.group)) + ":") +
            statistic + ComparisonText(rule.comparison) + std::string(number);
        return rule;
    }

    void ReadStatistic(std::string_view word, std::size_t start, Rule& rule) {
        for (const StatisticWord& w : kStatisticWords) {
            if (EqualsIgnoringCase(word, w.word)) {
                rule.statistic = w.statistic;
                return;
            }
        }
        if (word.size() > 1 && (word[0] == 'p' || word[0] == 'P')) {
            const std::optional<double> p = ParseDecimal(word.substr(1));
            if (p && word[1] != '+' && word[1] != '-') {
                if (*p > 100.0) {
                    FailAt(start,
                           "percentile " + std::string(word.substr(1)) + " is outside 0 to 100");
                }
                rule.statistic = Statistic::Percentile;
                rule.percentile = *p;
                return;
            }
        }
        FailAt(start,
               "unknown statistic \"" + std::string(word) + "\"; expected " + kExpectedStatistics);
    }

    Comparison ReadComparison(const std::string& after) {
        const auto followedBy = [this](char c) {
            return pos_ + 1 < text_.size() && text_[pos_ + 1] == c;
        };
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
        const std::size_t length = ScanDecimal(text_, pos_);
        if (length == 0 || !ParseDecimal(text_.substr(pos_, length))) {
            Fail("expected a number such as 2.5 after \"" + after + "\"" + Found());
        }
        pos_ += length;
        return text_.substr(pos_ - length, length);
    }

    std::string_view ReadWord(const std::string& expected) {
        const std::size_t start = pos_;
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
        while (end < text_.size() && end - pos_ < 20 && text_[end] != ' ' && text_[end] != ',') {
            ++end;
        }
        return std::string(text_.substr(pos_, std::max<std::size_t>(end - pos_, 1)));
    }

    std::string Found() const { return AtEnd() ? ", found the end" : ", found \"" + Rest() + "\""; }

    [[noreturn]] void Fail(const std::string& message) const { FailAt(pos_, message); }
    [[noreturn]] void FailAt(std::size_t at, const std::string& message) const {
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
    if (rule.statistic == Statistic::Percentile) {
        return "p" + FormatDecimal(rule.percentile);
    }
    for (const StatisticWord& w : kStatisticWords) {
        if (w.statistic == rule.statistic) {
            return w.word;
        }
    }
    return "mean";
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
    return ">=";
}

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
