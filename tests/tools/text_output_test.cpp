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

} // namespace
} // namespace swatchlog
