// The text model every reader of chart text goes by: where lines end, how a
// line's values are told apart, and what each line is.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "it8/text/chart_grammar.h"
#include "it8/text/text_lines.h"
#include "it8/text/tokens.h"

namespace it8::text {
namespace {

std::vector<std::string> Lines(const std::string& text) {
    const TextLines lines(text);
    std::vector<std::string> out;
    for (std::size_t i = 0; i < lines.Count(); ++i) {
        out.emplace_back(lines.Line(i));
    }
    return out;
}

TEST(TextLines, LineEndsAreDecidedOnceForTheWholeText) {
    using L = std::vector<std::string>;
    // LF, CR LF, and CR alone where the text has no LF.
    EXPECT_EQ(Lines("a\nb\n"), (L{"a", "b"}));
    EXPECT_EQ(Lines("a\r\nb\r\n"), (L{"a", "b"}));
    EXPECT_EQ(Lines("a\rb\r\nc"), (L{"a\rb", "c"}));
    EXPECT_EQ(Lines("a\rb\rc"), (L{"a", "b", "c"}));
    // An exporter's first line ended by a bare CR, then LF: the first line is
    // short, so the text has LF line ends and the CR stays inside line 1.
    EXPECT_EQ(Lines("# note\rCGATS.17\nX 1\n"), (L{"# note\rCGATS.17", "X 1"}));
    // CR CR LF: one line end per line, the stray CR left as a separator.
    EXPECT_EQ(Lines("a\r\r\nb\r\r\n"), (L{"a\r", "b\r"}));
    // A byte-order mark is no part of the first line.
    EXPECT_EQ(Lines("\xEF\xBB\xBFNUMBER_OF_SETS 1\nb"), (L{"NUMBER_OF_SETS 1", "b"}));
    // A NUL ends a line's text, not the line.
    EXPECT_EQ(Lines(std::string("a\0z\nb", 5)), (L{"a", "b"}));
    // A first line longer than the format's longest line with a CR early on
    // means CR line ends.
    const std::string longFirst = "a\r" + std::string(1100, 'x') + "\n";
    EXPECT_EQ(Lines(longFirst).size(), 2u);
    EXPECT_STREQ(TextLines("a\r\nb").LineEnd(), "\r\n");
    EXPECT_STREQ(TextLines("a\rb").LineEnd(), "\r");
    EXPECT_STREQ(TextLines("a\nb").LineEnd(), "\n");
}

TEST(TextLines, ATableCutFromAFileKeepsTheFilesLineEnds) {
    // The table alone would show CR line ends; the file's are LF.
    const TextLines table("CAL\rX\n", false);
    ASSERT_EQ(table.Count(), 1u);
    EXPECT_EQ(table.Line(0), "CAL\rX");
}

std::vector<std::string> Values(std::string_view line, Dialect dialect) {
    std::vector<Token> tokens;
    SplitTokens(line, tokens, dialect);
    std::vector<std::string> out;
    for (const Token& token : tokens) {
        out.emplace_back(token.text);
        EXPECT_EQ(line.substr(token.offset, token.text.size()), token.text);
    }
    return out;
}

TEST(Tokens, QuotedValuesKeepTheirBlanksOnlyInTheirDialect) {
    using V = std::vector<std::string>;
    const std::string_view row = " A1\t\"Paper white\"  95.2\r";
    EXPECT_EQ(Values(row, Dialect::Blanks), (V{"A1", "\"Paper", "white\"", "95.2"}));
    EXPECT_EQ(Values(row, Dialect::QuotedValues), (V{"A1", "\"Paper white\"", "95.2"}));
    // A quote that never closes is an ordinary value; text after a closing
    // quote belongs to the value up to the next separator.
    EXPECT_EQ(Values("\"open 1", Dialect::QuotedValues), (V{"\"open", "1"}));
    EXPECT_EQ(Values("\"a b\"c d", Dialect::QuotedValues), (V{"\"a b\"c", "d"}));
    EXPECT_EQ(TokenAt(row, 1, Dialect::QuotedValues), "\"Paper white\"");
    EXPECT_EQ(TokenAt(row, 9), "");
    EXPECT_TRUE(IsBlankLine(" \t\r"));
    EXPECT_FALSE(IsBlankLine(" x"));
}

std::vector<LineRole> Roles(const std::vector<std::string>& lines) {
    ChartGrammar grammar;
    std::vector<LineRole> roles;
    for (const std::string& line : lines) {
        roles.push_back(grammar.Next(line, TokenAt(line, 0)));
    }
    return roles;
}

TEST(ChartGrammar, EachLineHasItsRole) {
    using R = LineRole;
    EXPECT_EQ(
        Roles({"CGATS.17", "", "BEGIN_DATA_FORMAT", "A B", "", "END_DATA_FORMAT", "BEGIN_DATA",
               "1 2", "", "END_DATA", "NEXT 1"}),
        (std::vector<R>{R::Keyword, R::Blank, R::FormatOpen, R::FormatNames, R::FormatNames,
                        R::FormatClose, R::DataOpen, R::Row, R::Blank, R::DataClose, R::Keyword}));
    // Sections passed over close at their END_ word as a line's first value;
    // what they hold is not structure.
    EXPECT_EQ(Roles({"BEGIN_TARGET_FORMAT", "BEGIN_DATA", "END_TARGET_FORMAT x", "BEGIN_DATA"}),
              (std::vector<R>{R::SectionOpen, R::SectionLine, R::SectionClose, R::DataOpen}));
    // The device-control section takes lines whole: only the bare END line
    // closes it, and a blank line there is a line it keeps.
    EXPECT_EQ(Roles({"BEGIN_DEVICE_CONTROL_SEQUENCE", " ", "END_DEVICE_CONTROL_SEQUENCE ",
                     "END_DEVICE_CONTROL_SEQUENCE", "X"}),
              (std::vector<R>{R::SectionOpen, R::SectionLine, R::SectionLine, R::SectionClose,
                              R::Keyword}));
}

} // namespace
} // namespace it8::text
