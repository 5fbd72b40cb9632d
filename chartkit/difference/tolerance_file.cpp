/*
 * Splits a tolerance file's text into lines, strips each line's comment and outer blanks, and
 * reads the lines in order. A "[name]" line opens a new RuleSet at the back of the list. A
 * "formula" line sets that set's formula, and any other line goes to ParseRules, whose rules are
 * appended to the last set. Every fault throws RuleSyntaxError with a one-based line number and a
 * column counted in the raw line. FindRuleSet later looks a set up by name in the list this
 * returns.
 */
#include "chartkit/difference/tolerance_file.h"

#include <algorithm>

#include "chartkit/difference/ascii_names.h"

namespace chartkit {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// One line without its line end and comment, with the column of its first
// character that is not blank.
struct Line {
    std::string_view text; ///< from the first non-blank character, trailing blanks dropped
    std::size_t column = 1;
};

// Cuts at the first '#' wherever it stands, then drops spaces and tabs at both ends; e.g. raw "
// mean<=2 # x" gives text "mean<=2" at column 3.
Line Trim(std::string_view raw) {
    raw = raw.substr(0, raw.find('#'));
    std::size_t start = 0;
    while (start < raw.size() && IsBlank(raw[start])) {
        ++start;
    }
    std::size_t end = raw.size();
    while (end > start && IsBlank(raw[end - 1])) {
        --end;
    }
    return {raw.substr(start, end - start), start + 1};
}

// Reads "[name]" at the start of `line`.
std::string ReadHeader(const Line& line, std::size_t number) {
    // The name runs from just after '[' (the caller's test) to the first ']'.
    const std::size_t close = line.text.find(']');
    if (close == std::string_view::npos) {
        throw RuleSyntaxError(number, line.column + line.text.size(),
                              "expected \"]\" to close the set's name");
    }
    const std::string_view name = line.text.substr(1, close - 1);
    if (name.empty()) {
        throw RuleSyntaxError(number, line.column + 1, "expected a set name inside [ ]");
    }
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (!IsNameChar(name[i])) {
            throw RuleSyntaxError(number, line.column + 1 + i,
                                  "a set name holds letters, digits, \"-\", \"_\" and \".\" only");
        }
    }
    // Comments and trailing blanks are already gone here, so "[a]  # note" is accepted.
    if (close + 1 != line.text.size()) {
        throw RuleSyntaxError(number, line.column + close + 1,
                              "expected the end of the line after \"]\"");
    }
    return std::string(name);
}

void ReadFormula(const Line& line, std::size_t number, RuleSet& set) {
    // StartsWithFormulaWord matched the word without regard to case; `at` counts within the
    // trimmed text, hence line.column + at in the error.
    std::size_t at = std::string_view("formula").size();
    while (at < line.text.size() && IsBlank(line.text[at])) {
        ++at;
    }
    // A second formula line in one set fails even when it names the same formula.
    if (set.formula) {
        throw RuleSyntaxError(number, line.column, "set [" + set.name + "] names a second formula");
    }
    std::string error;
    set.formula = ParseFormula(line.text.substr(at), error);
    if (!set.formula) {
        throw RuleSyntaxError(number, line.column + at, error);
    }
}

bool StartsWithFormulaWord(std::string_view text) {
    const std::string_view word = "formula";
    return text.size() >= word.size() && EqualsIgnoringCase(text.substr(0, word.size()), word) &&
           (text.size() == word.size() || IsBlank(text[word.size()]));
}

void RequireRules(const std::vector<RuleSet>& sets) {
    // Only the last set is tested, because this runs as each set is closed (before a new header
    // and at the end), so earlier sets were tested in their turn.
    if (!sets.empty() && sets.back().rules.empty()) {
        throw RuleSyntaxError(sets.back().line, 1, "set [" + sets.back().name + "] holds no rules");
    }
}

} // namespace

std::vector<RuleSet> ParseToleranceFile(std::string_view text) {
    // The byte-order mark is skipped only at the very start of the text.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") {
        text.remove_prefix(3);
    }
    std::vector<RuleSet> sets;
    std::size_t number = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view raw = text.substr(start, end - start);
        // A CR before the LF is dropped, so CR LF text yields the same lines; a CR elsewhere
        // stays.
        if (!raw.empty() && raw.back() == '\r') {
            raw.remove_suffix(1);
        }
        // After the last line start passes text.size(), which ends the loop; a final '\n' adds no
        // empty line.
        start = end + 1;
        ++number;
        const Line line = Trim(raw);
        if (line.text.empty()) {
            continue;
        }
        if (line.text[0] == '[') {
            RequireRules(sets);
            RuleSet set;
            set.name = ReadHeader(line, number);
            set.line = number;
            // Names clash without regard to case: "[Press]" after "[press]" is rejected.
            const bool taken = std::any_of(sets.begin(), sets.end(), [&set](const RuleSet& s) {
                return EqualsIgnoringCase(s.name, set.name);
            });
            if (taken) {
                throw RuleSyntaxError(number, line.column + 1,
                                      "a set called [" + set.name + "] came before");
            }
            sets.push_back(std::move(set));
            continue;
        }
        if (sets.empty()) {
            throw RuleSyntaxError(number, line.column,
                                  "expected a [name] line before the first rule");
        }
        if (StartsWithFormulaWord(line.text)) {
            ReadFormula(line, number, sets.back());
            continue;
        }
        // Columns of the rules count from the start of the line.
        try {
            for (Rule& rule : ParseRules(line.text, number)) {
                sets.back().rules.push_back(std::move(rule));
            }
        } catch (const RuleSyntaxError& e) {
            // ParseRules saw only the trimmed text, so its column is shifted by the leading
            // blanks: column 5 of text that starts at column 3 becomes column 7.
            throw RuleSyntaxError(number, e.column() + line.column - 1, e.message());
        }
    }
    if (sets.empty()) {
        throw RuleSyntaxError(number == 0 ? 1 : number, 1, "expected at least one [name] set");
    }
    RequireRules(sets);
    return sets;
}

const RuleSet* FindRuleSet(const std::vector<RuleSet>& sets, std::string_view name) {
    if (name.empty()) {
        // With several sets an empty name finds nothing, so the caller must name one.
        return sets.size() == 1 ? &sets.front() : nullptr;
    }
    for (const RuleSet& set : sets) {
        if (EqualsIgnoringCase(set.name, name)) {
            return &set;
        }
    }
    return nullptr;
}

} // namespace chartkit
