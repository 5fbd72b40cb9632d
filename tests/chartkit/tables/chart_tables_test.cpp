// Files of several tables: where each table stands, which one is read when
// none is asked for, what the library reads from one, and errors that name the
// table and the line.
#include <gtest/gtest.h>

#include <filesystem>

#include "chartkit/tables/chart_tables.h"
#include "chartkit/text/utf8_text.h"
#include "temp_files.h"

namespace chartkit {
namespace {

// A measurement table and a calibration table; line numbers on the right.
const std::string kTwoTables = "CTI3\n"                        // 1
                               "\n"                            // 2
                               "DESCRIPTOR \"measurements\"\n" // 3
                               "NUMBER_OF_FIELDS 4\n"          // 4
                               "BEGIN_DATA_FORMAT\n"           // 5
                               "SAMPLE_ID LAB_L LAB_A LAB_B\n" // 6
                               "END_DATA_FORMAT\n"             // 7
                               "NUMBER_OF_SETS 2\n"            // 8
                               "BEGIN_DATA\n"                  // 9
                               "A1 50 10 -10\n"                // 10
                               "\"A2\" 60 -5 5\n"              // 11
                               "END_DATA\n"                    // 12
                               "\n"                            // 13
                               "CAL\n"                         // 14
                               "NUMBER_OF_FIELDS 4\n"          // 15
                               "BEGIN_DATA_FORMAT\n"           // 16
                               "RGB_I RGB_R RGB_G RGB_B\n"     // 17
                               "END_DATA_FORMAT\n"             // 18
                               "NUMBER_OF_SETS 3\n"            // 19
                               "BEGIN_DATA\n"                  // 20
                               "0 0 0 0\n"                     // 21
                               "0.5 127.9 128 255\n"           // 22
                               "1 255 255 255\n"               // 23
                               "END_DATA\n";                   // 24

struct Extent {
    int first;
    int last;
    std::string identification;
    int rows;
};

std::vector<Extent> Extents(const std::string& text) {
    std::vector<Extent> extents;
    for (const auto& table : FindTables(ChartLines(text))) {
        extents.push_back({table.firstLine, table.lastLine, table.identification, table.rowCount});
    }
    return extents;
}

bool operator==(const Extent& a, const Extent& b) {
    return a.first == b.first && a.last == b.last && a.identification == b.identification &&
           a.rows == b.rows;
}

void PrintTo(const Extent& e, std::ostream* out) {
    *out << e.first << "-" << e.last << " " << e.identification << " " << e.rows;
}

TEST(ChartTables, EachDataBlockEndsATable) {
    const std::string oneTable = kTwoTables.substr(0, kTwoTables.find("\nCAL") + 1);
    const struct {
        const char* what;
        std::string text;
        std::vector<Extent> tables;
    } cases[] = {
        {"two tables", kTwoTables, {{1, 12, "CTI3", 2}, {14, 24, "CAL", 3}}},
        {"keywords after the last END_DATA belong to the last table",
         kTwoTables + "KEYWORD \"NOTE\"\nNOTE \"end\"\n",
         {{1, 12, "CTI3", 2}, {14, 26, "CAL", 3}}},
        {"one table with a blank line after it", oneTable, {{1, 13, "CTI3", 2}}},
        {"a data block the file ends in is a table of its own",
         oneTable + "CAL\nNUMBER_OF_SETS 1\nBEGIN_DATA_FORMAT\nX\nEND_DATA_FORMAT\nBEGIN_DATA\n1\n",
         {{1, 12, "CTI3", 2}, {14, 20, "CAL", 1}}},
        {"no data block at all", "CGATS.17\nORIGINATOR x\n", {{1, 2, "CGATS.17", 0}}},
        {"a data block inside a section that is passed over does not count",
         "\n IT8.7/2\nBEGIN_TARGET_FORMAT\nBEGIN_DATA\nEND_DATA\nEND_TARGET_FORMAT\n" +
             oneTable.substr(5),
         {{1, 18, "IT8.7/2", 2}}},
        {"CR LF line ends",
         "CTI1\r\nNUMBER_OF_SETS 1\r\nBEGIN_DATA\r\n1\r\nEND_DATA\r\nCTI2\r\n"
         "BEGIN_DATA\r\n2\r\n3\r\nEND_DATA\r\n",
         {{1, 5, "CTI1", 1}, {6, 10, "CTI2", 2}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Extents(c.text), c.tables) << c.what;
    }
}

TEST(ChartTables, TheLibraryBuildsTheTableFromTheBytesReadOnce) {
    test_support::TempDir dir;
    const std::string path = dir.write("two.ti3", kTwoTables).u8string();
    {
        LoadedTable table = LoadTable(path, 2);
        EXPECT_EQ(table.Name(), path + ", table 2");
        EXPECT_EQ(table.Chart().GetPatchCount(), 3);
        int result = -1;
        // RGB is kept as whole numbers cut toward zero: 127.9 reads as 127.
        const tagRGB rgb = table.Chart().GetPatch(2, result).GetRGB();
        EXPECT_EQ(rgb.r, 127);
        EXPECT_EQ(rgb.g, 128);
        EXPECT_EQ(table.FileLine(table.Text().rowLines[0]), 21);
        EXPECT_TRUE(table.ColumnText("SAMPLE_ID").empty());
        // What the library read is exactly the table's lines, and the file
        // itself may go meanwhile: nothing reads it by name again.
        std::filesystem::remove(path);
        EXPECT_EQ(table.Lines().Text(), kTwoTables.substr(kTwoTables.find("CAL")));
        EXPECT_EQ(table.File().Lines().Text(), kTwoTables);
    }
    // Nothing of it was left in the temporary folder.
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::temp_directory_path())) {
        EXPECT_EQ(entry.path().filename().u8string().rfind("swatchlog-table-", 0),
                  std::string::npos)
            << entry.path();
    }

    // Every table of a file read once shares that one read and its one list
    // of tables, so reading all tables is linear in their number.
    const auto file = ChartFile::FromText("two.ti3", kTwoTables);
    const LoadedTable first = LoadTable(file, 1);
    const LoadedTable second = LoadTable(file, 2);
    EXPECT_EQ(&first.File(), file.get());
    EXPECT_EQ(&second.Tables(), &file->Tables());
    EXPECT_EQ(second.Chart().GetPatchCount(), 3);
}

TEST(ChartTables, TheDefaultTableIsTheFirstWithData) {
    test_support::TempDir dir;
    const std::string path = dir.write("two.ti3", kTwoTables).u8string();
    // The first table with data rows is the default; a file of one table is read itself.
    const LoadedTable first = LoadTable(path);
    EXPECT_EQ(first.Table().number, 1);
    EXPECT_EQ(first.ColumnText("SAMPLE_ID"), (std::vector<std::string>{"A1", "A2"}));
    const std::string empty = dir.write("empty first.ti3", "CTI1\nNUMBER_OF_SETS 1\n"
                                                           "BEGIN_DATA_FORMAT\nX\nEND_DATA_FORMAT\n"
                                                           "BEGIN_DATA\nEND_DATA\n" +
                                                               kTwoTables)
                                  .u8string();
    EXPECT_EQ(LoadTable(empty, 0).Table().number, 2);
}

TEST(ChartTables, ErrorsNameTheFileTheTableAndTheLine) {
    test_support::TempDir dir;
    std::string bad = kTwoTables;
    bad.replace(bad.find("0.5 127.9 128 255"), 17, "0.5 127.9 128 255 7");
    const std::string path = dir.write("bad.ti3", bad).u8string();
    const struct {
        int table;
        int code;
        int line;
        std::string message;
    } cases[] = {
        // The second table's second row holds one value too many.
        {2, 8, 22,
         path + ", table 2 (lines 14-24): row 2 (line 22) has 5 values but NUMBER_OF_FIELDS "
                "is 4 [code 8]"},
        {3, 0, 0, path + ": the file holds 2 tables, not a table 3"},
    };
    for (const auto& c : cases) {
        try {
            LoadTable(path, c.table);
            ADD_FAILURE() << "table " << c.table << " read";
        } catch (const TableReadError& error) {
            EXPECT_EQ(error.what(), c.message);
            EXPECT_EQ(error.Code(), c.code);
            EXPECT_EQ(error.Line(), c.line);
            EXPECT_EQ(error.Table(), c.table);
        }
    }
    EXPECT_EQ(LoadTable(path, 1).Chart().GetPatchCount(), 2); // the first table is sound
    // A spectral field name without a wavelength: the library's read ends with
    // a standard exception, whose message the error keeps.
    const std::string noWavelength =
        dir.write("nm.it8", "CGATS.17\nBEGIN_DATA_FORMAT\nSAMPLE_ID NM_380\nEND_DATA_FORMAT\n"
                            "NUMBER_OF_SETS 1\nBEGIN_DATA\n1 0.5\nEND_DATA\n")
            .u8string();
    try {
        LoadTable(noWavelength);
        ADD_FAILURE() << "NM_380 read";
    } catch (const TableReadError& error) {
        EXPECT_EQ(error.LibraryException(), "invalid stol argument");
        EXPECT_EQ(error.Code(), 0);
    }
    try {
        LoadTable(dir.file("missing.it8").u8string());
        ADD_FAILURE() << "a missing file read";
    } catch (const TableReadError& error) {
        EXPECT_EQ(error.Code(), 3);
    }
}

} // namespace
} // namespace chartkit
