// Header keywords as a reader of the file means them: values without the
// comments written after them, and lines that are no keyword kept as text.
#include <gtest/gtest.h>

#include <map>

#include "chartkit/keywords/keyword_names.h"
#include "chartkit/model/chart_model.h"
#include "temp_files.h"

namespace chartkit {
namespace {

// A '#' starts a comment here only outside quotes and after whitespace, and the whitespace before
// it is dropped too.
TEST(HeaderValues, TrailingCommentsAreNoPartOfTheValue) {
    EXPECT_EQ(WithoutTrailingComment("\"11/14/2014\" # Time: 16:45"), "\"11/14/2014\"");
    EXPECT_EQ(WithoutTrailingComment("\"a # in quotes\""), "\"a # in quotes\"");
    EXPECT_EQ(WithoutTrailingComment("12\t# twelve"), "12");
    // With no whitespace before it, the '#' is part of the value, so a value like A#1 is not cut
    // short.
    EXPECT_EQ(WithoutTrailingComment("A#1"), "A#1");
    // An unclosed quote gives the text back unchanged, and empty input gives empty output.
    EXPECT_EQ(WithoutTrailingComment("\"open quote"), "\"open quote");
    EXPECT_EQ(WithoutTrailingComment(""), "");
}

TEST(HeaderKeywords, CommentsLeftOutAndOtherLinesKeptAsText) {
    const test_support::TempDir dir;
    // The header mixes a keyword with a trailing comment, a bare "-qh" line and a whole-line
    // comment, and one one-row table lets the file load.
    const std::string text = "CGATS.17\n"
                             "CREATED \"11/14/2014\" # Time: 16:45\n"
                             "INSTRUMENTATION \"i1Pro\"\n"
                             "-qh\n"
                             "# a comment\n"
                             "NUMBER_OF_FIELDS 2\nBEGIN_DATA_FORMAT\nSAMPLE_ID LAB_L\n"
                             "END_DATA_FORMAT\nNUMBER_OF_SETS 1\nBEGIN_DATA\n1 50\nEND_DATA\n";
    const Chart chart = Chart::Load(dir.write("comments.txt", text).u8string());
    std::map<std::string, std::string> keywords;
    // Copying the pairs into a map allows lookup by name and counting absent keys.
    for (const auto& [key, value] : chart.Keywords()) {
        keywords[key] = value;
    }
    EXPECT_EQ(keywords["CREATED"], "\"11/14/2014\"");
    EXPECT_EQ(keywords["INSTRUMENTATION"], "\"i1Pro\"");
    EXPECT_EQ(keywords.count("-qh"), 0u);
    // "-qh" is kept as header text, not as a keyword. The "# a comment" line appears in neither
    // list.
    EXPECT_EQ(HeaderTextLines(chart.Loaded()), std::vector<std::string>{"-qh"});
}

} // namespace
} // namespace chartkit
