// Numbers as the tool writes them in JSON, and cells made safe for a terminal.
#include <gtest/gtest.h>

#include <limits>
#include <sstream>

#include "comma_locale.h"
#include "formats/json_writer.h"
#include "formats/text_table.h"
#include "formats/visible_lines.h"

namespace swatchlog {
namespace {

TEST(JsonNumbers, PointWhateverTheLocaleNullForInfinity) {
    std::ostringstream json;
    {
        const test_support::CommaLocale comma;
        JsonWriter writer(json);
        writer.BeginArray(true);
        writer.Number(2.5);
        writer.Number(12.345678, 2);
        writer.Number(std::numeric_limits<double>::infinity()); // JSON has no infinity
        writer.EndArray();
    }
    EXPECT_EQ(json.str(), "[2.5, 12.35, null]");
}

// Message lines are escaped a whole line at a time, so that a character
// written in pieces is still recognised; tabs and newlines stay.
TEST(MessageLines, EscapedLineByLineWhateverTheWrites) {
    std::ostringstream target;
    {
        VisibleLines lines(target);
        std::ostream err(&lines);
        err << "a\tb\x1b[2J" << '\xC2';
        err << "\x9b\n";
        EXPECT_EQ(target.str(), "a\tb\\x1b[2J\\u009b\n");
        err << "\r\xFF last";
    }
    EXPECT_EQ(target.str(), "a\tb\\x1b[2J\\u009b\n\\x0d\xEF\xBF\xBD last");
}

// Control characters become visible escapes; separators each format owns
// are kept or blanked as before, and printable UTF-8 is untouched.
TEST(CellText, ControlCharactersAreEscapedInEveryFormat) {
    const std::string cell = "a\x1b[2Jb\x07\x7f\xC2\x9b"
                             "c\tx\r\ny \xC3\xA9\\";
    EXPECT_EQ(TsvField(cell), "a\\x1b[2Jb\\x07\\x7f\\u009bc x  y \xC3\xA9\\");
    EXPECT_EQ(CsvField(cell), "\"a\\x1b[2Jb\\x07\\x7f\\u009bc\tx\r\ny \xC3\xA9\\\"");
    EXPECT_EQ(CsvField(std::string("n\0m", 3)), "n\\x00m");
    EXPECT_EQ(CsvField("plain, \"quoted\""), "\"plain, \"\"quoted\"\"\"");

    TextTable table;
    table.AddColumn("NAME", false);
    table.AddColumn("N", true);
    table.AddRow({"\x1b[31m", "1"});
    table.AddRow({"long name", "2"});
    std::ostringstream out;
    table.Print(out, TableFormat::Table);
    EXPECT_EQ(out.str(), "NAME       N\n\\x1b[31m   1\nlong name  2\n");
}

// A cell is cut to 40 characters (39 and an ellipsis, counted as characters,
// not bytes), a header to 16 where its cells are narrower, the last column
// not at all; the columns cut are answered.
TEST(CutCells, CellsHeadersAndTheLastColumn) {
    EXPECT_EQ(CutToWidth("\xC3\xA4"
                         "bcdef",
                         4),
              "\xC3\xA4"
              "bc\xE2\x80\xA6");
    EXPECT_EQ(CutToWidth("abcd", 4), "abcd");
    TextTable table;
    table.AddColumn("ID", false);
    table.AddColumn("A_CHANNEL_NAME_OF_30_CHARACTERS", true);
    table.AddColumn("LAST", false);
    const std::string id(45, '7');
    const std::string last(50, 'z');
    table.AddRow({id, "0", last});
    std::ostringstream out;
    const std::vector<std::string> cut = table.Print(out, TableFormat::Table);
    EXPECT_EQ(cut, (std::vector<std::string>{"ID", "A_CHANNEL_NAME_OF_30_CHARACTERS"}));
    // ID: 40 wide; the channel: 16 wide (15 and the ellipsis), its 0 right-aligned.
    const std::string header =
        "ID" + std::string(38, ' ') + "  A_CHANNEL_NAME_\xE2\x80\xA6  LAST\n";
    const std::string row =
        std::string(39, '7') + "\xE2\x80\xA6" + "  " + std::string(15, ' ') + "0  " + last + "\n";
    EXPECT_EQ(out.str(), header + row);
    EXPECT_EQ(CutNote(cut),
              "cut to fit (\xE2\x80\xA6): ID, A_CHANNEL_NAME_OF_30_CHARACTERS; --format "
              "tsv, csv or json shows them whole\n");
    std::ostringstream tsv;
    EXPECT_TRUE(table.Print(tsv, TableFormat::Tsv).empty());
    EXPECT_EQ(tsv.str(),
              "ID\tA_CHANNEL_NAME_OF_30_CHARACTERS\tLAST\n" + id + "\t0\t" + last + "\n");
}

} // namespace
} // namespace swatchlog
