// Reading tolerance rules and tolerance files, and where their faults are.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "chartkit/difference/decimal_number.h"
#include "chartkit/difference/tolerance_file.h"
#include "chartkit/difference/tolerance_rules.h"
#include "comma_locale.h"

namespace chartkit {
namespace {

// Gathers each rule's canonical text in parse order, so a test can check a whole parse against a
// single list of strings.
std::vector<std::string> Texts(const std::vector<Rule>& rules) {
    std::vector<std::string> texts;
    for (const Rule& rule : rules) {
        texts.push_back(rule.text);
    }
    return texts;
}

// A rule with no "group:" prefix falls to PatchGroup::All, and "p95" is read as the Percentile
// statistic with 95 kept in its own field instead of in the statistic.
TEST(ToleranceRules, ReadsStatisticsGroupsAndComparisons) {
    const std::vector<Rule> rules = ParseRules("mean<=2.5,p95<=4,max<=5");
    ASSERT_EQ(rules.size(), 3u);
    EXPECT_EQ(rules[0].statistic, Statistic::Mean);
    EXPECT_EQ(rules[0].limit, 2.5);
    EXPECT_EQ(rules[1].statistic, Statistic::Percentile);
    EXPECT_EQ(rules[1].percentile, 95.0);
    EXPECT_EQ(rules[2].group, PatchGroup::All);

    // Blanks, any case and the other names come back in canonical form.
    const std::vector<Rule> more =
        ParseRules(" Solids : MAX < 5 ,\tp99.5>=.5, greys:Mean-DH>-1 , white:SD<=1");
    // The canonical text drops blanks, lower-cases names and maps the other spellings: "white"
    // becomes paper, "SD" becomes stddev and "Mean-DH" becomes mean-dH. The number ".5" stays as
    // written rather than becoming "0.5".
    EXPECT_EQ(Texts(more), (std::vector<std::string>{"solids:max<5", "p99.5>=.5",
                                                     "greys:mean-dH>-1", "paper:stddev<=1"}));
    EXPECT_EQ(more[0].comparison, Comparison::Below);
    EXPECT_EQ(more[1].percentile, 99.5);
    EXPECT_EQ(more[2].statistic, Statistic::MeanDH);
    EXPECT_EQ(more[2].limit, -1.0);
    // The limit itself is the boundary. With value and limit both 2, AtLeast holds because 2 >= 2,
    // while Above fails.
    EXPECT_TRUE(Meets(Comparison::AtLeast, 2, 2));
    EXPECT_FALSE(Meets(Comparison::Above, 2, 2));
}

// A quantity in parentheses loses its inner blanks and takes one spelling: "DCH" becomes dCh and
// "DE00" becomes de00. A formula such as cmc:1:1 keeps its parameters.
TEST(ToleranceRules, QuantitiesOfTheirOwnToneSubjectsAndPercentilesAsWritten) {
    const std::vector<Rule> rules =
        ParseRules("primaries:max( dH )<=2.5, cmy-greys:mean(DCH)<=2, paper:max(DE00)<=3, "
                   "p99.9(cmc:1:1)<=4, tvi-m:max<=4, TVI:mean<5, tvi-spread:max<=5, p99.9<=6");
    EXPECT_EQ(Texts(rules),
              (std::vector<std::string>{"primaries:max(dH)<=2.5", "cmy-greys:mean(dCh)<=2",
                                        "paper:max(de00)<=3", "p99.9(cmc:1:1)<=4", "tvi-m:max<=4",
                                        "tvi:mean<5", "tvi-spread:max<=5", "p99.9<=6"}));
    EXPECT_EQ(rules[0].quantity, Quantity::DH);
    EXPECT_EQ(rules[1].quantity, Quantity::DCh);
    EXPECT_EQ(rules[2].quantity, Quantity::Formula);
    EXPECT_EQ(rules[2].formula.kind, FormulaKind::Ciede2000);
    EXPECT_EQ(rules[3].formula.kind, FormulaKind::Cmc);
    EXPECT_EQ(rules[3].formula.cmcLightness, 1.0);
    // A tone rule names its ink after "tvi-": "tvi-m" gives ink 1, and a bare "tvi" gives -1.
    EXPECT_EQ(rules[4].subject, Subject::Tvi);
    EXPECT_EQ(rules[4].ink, 1);
    EXPECT_EQ(rules[5].ink, -1);
    EXPECT_EQ(rules[6].subject, Subject::TviSpread);
    // 99.9 has no exact double; the name stays as written, the number is read.
    EXPECT_EQ(StatisticName(rules[7]), "p99.9");
    EXPECT_EQ(rules[7].percentile, 99.9);
    // FormatDecimal prints enough digits for the text to read back as the same double. 99.9 needs
    // three digits, but 0.1 + 0.2 is not the double nearest 0.3, so it needs seventeen.
    EXPECT_EQ(FormatDecimal(99.9), "99.9");
    EXPECT_EQ(FormatDecimal(0.1 + 0.2), "0.30000000000000004");
}

TEST(ToleranceRules, NumbersTakeAPointWhateverTheLocale) {
    std::vector<Rule> rules;
    std::string error;
    std::optional<Formula> formula;
    std::string name;
    {
        // The comma locale lasts only for this block. Parsing inside it shows that "1002.5" and
        // "cmc:1.5:1" are still read with a point as the decimal separator.
        const test_support::CommaLocale comma;
        rules = ParseRules("mean<=1002.5,p99.5<=4");
        formula = ParseFormula("cmc:1.5:1", error);
        // The name is formatted inside the block as well, so formatting is checked under the comma
        // locale too. If parsing fails, the error text is kept for the assertion that follows.
        name = formula ? FormulaName(*formula) : error;
    }
    ASSERT_EQ(rules.size(), 2u);
    EXPECT_EQ(rules[0].limit, 1002.5);
    EXPECT_EQ(rules[1].percentile, 99.5);
    ASSERT_TRUE(formula) << error;
    EXPECT_EQ(formula->cmcLightness, 1.5);
    EXPECT_EQ(name, "cmc:1.5:1");
}

TEST(ToleranceRules, FaultsNameTheColumnAndWhatWasExpected) {
    struct Case {
        const char* text;
        std::size_t column;
        const char* says;
    };
    // Columns count from 1 and point at the offending character, or one past the end when the text
    // runs out. For "mean<=2,5" the comma is the 8th character, and "p95<=4," is 7 long, so the
    // fault lands at 8. In "max(dH<=3" the fault is placed at the "(" at 4, not at the point where
    // ")" was missing.
    const Case cases[] = {
        {"", 1, "expected a rule"},
        {"mean<=2,5", 8, "decimal point, not a comma: \"2,5\""},
        {"mean=2", 5, "expected <=, <, >= or > after \"mean\", found \"=2\""},
        {"p95<=4,", 8, "expected a rule after \",\""},
        {"paperwhite:max<=3", 1, "unknown patch group \"paperwhite\""},
        {"avg<=3", 1, "unknown statistic \"avg\""},
        {"p120<=3", 1, "percentile 120 is outside 0 to 100"},
        {"max<=1e3", 7, "found \"e3\""},
        {"max <=", 7, "expected a number such as 2.5 after \"<=\", found the end"},
        {"max<=nan", 6, "expected a number"},
        {"solids:", 8, "expected a statistic, found the end"},
        {"max(dE)<=3", 5, "unknown quantity \"dE\""},
        {"max(dH<=3", 4, "expected \")\" to close"},
        {"mean-dL(dH)<=3", 8, "a signed mean takes no quantity"},
        {"tvi-m:max(dH)<=3", 10, "a tvi rule takes no quantity"},
        {"tvi:mean-dL<=3", 5, "not over tone values"},
        {"tvi-x:max<=3", 1, "unknown patch group \"tvi-x\""},
    };
    // Every case must throw RuleSyntaxError. ADD_FAILURE records a rule that was accepted without
    // ending the loop, and an exception of any other type escapes and fails the test.
    for (const Case& c : cases) {
        try {
            ParseRules(c.text);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const RuleSyntaxError& e) {
            EXPECT_EQ(e.column(), c.column) << c.text << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos)
                << c.text << ": " << e.what();
        }
    }
}

// The text mixes CRLF and LF line endings, a comment after a set header, a blank line and indented
// rules. All of these must be read alike.
TEST(ToleranceFile, ReadsNamedSetsWithFormulasAndComments) {
    const std::string text = "\xEF\xBB\xBF# sheets of the day\n"
                             "[Sheet]   # the whole sheet\n"
                             "formula cie76\r\n"
                             "mean <= 2.5, p95 <= 4\n"
                             "\n"
                             "  paper: max <= 3\r\n"
                             "[wedge]\n"
                             "solids:max<=5\n";
    const std::vector<RuleSet> sets = ParseToleranceFile(text);
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_EQ(sets[0].name, "Sheet");
    EXPECT_EQ(sets[0].line, 2u);
    ASSERT_TRUE(sets[0].formula);
    EXPECT_EQ(sets[0].formula->kind, FormulaKind::Cie76);
    // Rules from several lines of one set are joined in file order. The blank line between them
    // does not end the set.
    EXPECT_EQ(Texts(sets[0].rules),
              (std::vector<std::string>{"mean<=2.5", "p95<=4", "paper:max<=3"}));
    EXPECT_FALSE(sets[1].formula);
    // Lookup ignores case. An empty name picks a set only when the file holds exactly one, as
    // "one" shows.
    EXPECT_EQ(FindRuleSet(sets, "SHEET"), &sets[0]);
    EXPECT_EQ(FindRuleSet(sets, ""), nullptr); // two sets: a name is needed
    EXPECT_EQ(FindRuleSet(sets, "press"), nullptr);
    const std::vector<RuleSet> one = ParseToleranceFile("[only]\nmax<=5");
    EXPECT_EQ(FindRuleSet(one, ""), &one[0]);
}

TEST(ToleranceFile, FaultsNameTheLineAndColumn) {
    struct Case {
        const char* text;
        std::size_t line;
        std::size_t column;
        const char* says;
    };
    // Lines and columns count from 1. A duplicate name is compared without case and is reported at
    // its first character, column 2 after the "[". An empty set is reported at its own header. The
    // two indenting blanks count, so the comma in "  mean<=2,5" sits at column 10.
    const Case cases[] = {
        {"", 1, 1, "at least one [name] set"},
        {"# only comments\nmax<=5\n", 2, 1, "expected a [name] line before the first rule"},
        {"[a]\nmax<=5\n[A]\nmean<=1\n", 3, 2, "a set called [A] came before"},
        {"[a]\n[b]\nmax<=5\n", 1, 1, "set [a] holds no rules"},
        {"[a]\n  mean<=2,5\n", 2, 10, "decimal point, not a comma"},
        {"[a]\nformula cmc\nformula cie76\nmax<=1\n", 3, 1, "second formula"},
        {"[a]\nformula cie2001\n", 2, 9, "unknown colour-difference formula"},
        {"[a]\nformula\n", 2, 8, "unknown colour-difference formula \"\""},
        {"[press check]\n", 1, 7, "a set name holds"},
        {"[a\n", 1, 3, "expected \"]\""},
    };
    // Every case must throw RuleSyntaxError, and both the line and the column are checked.
    for (const Case& c : cases) {
        try {
            ParseToleranceFile(c.text);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const RuleSyntaxError& e) {
            EXPECT_EQ(e.line(), c.line) << c.text << ": " << e.what();
            EXPECT_EQ(e.column(), c.column) << c.text << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos)
                << c.text << ": " << e.what();
        }
    }
}

} // namespace
} // namespace chartkit
