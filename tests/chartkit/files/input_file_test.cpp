// An input is refused unread when it is larger than the limit, and sizes are
// read as a user writes them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <string>

#include "chartkit/files/input_file.h"
#include "chartkit/tables/chart_tables.h"
#include "temp_files.h"

namespace chartkit {
namespace {

// The limit is inclusive: a 10-byte file is read under a limit of 10 and refused under 9.
TEST(InputLimit, AFileOverTheLimitIsRefusedAndOneAtItIsRead) {
    test_support::TempDir dir;
    const std::string path = dir.write("ten.it8", "0123456789").string();
    std::string text = "left over";
    std::error_code error;
    EXPECT_EQ(ReadInputFile(path, text, error, 10), InputRead::Read);
    EXPECT_EQ(text, "0123456789");
    EXPECT_EQ(ReadInputFile(path, text, error, 9), InputRead::TooLarge);
    // A refusal leaves the output empty rather than holding the earlier text. It sets no
    // error_code, since no I/O failed.
    EXPECT_TRUE(text.empty());
    EXPECT_FALSE(error);
    // A sparse file one byte over the default limit is refused from its size alone.
    const std::string sparse = dir.file("sparse.it8").string();
    { std::ofstream create(sparse); }
    // truncate grows the empty file to one byte past the default limit without writing any data.
    // The refusal therefore has to come from the file's size.
    ASSERT_EQ(truncate(sparse.c_str(), static_cast<off_t>(kDefaultInputLimit) + 1), 0);
    EXPECT_EQ(ReadInputFile(sparse, text, error), InputRead::TooLarge);
    try {
        // ChartFile::Read turns the same refusal into a TableReadError with code 3. Its message
        // states the default limit as 1 GiB.
        ChartFile::Read(sparse);
        ADD_FAILURE() << "read";
    } catch (const TableReadError& refused) {
        EXPECT_EQ(refused.Code(), 3);
        EXPECT_NE(std::string(refused.what()).find("is larger than 1 GiB"), std::string::npos)
            << refused.what();
    }
}

// The suffixes K, M, G and T are binary (1K is 1024) and accept either case. Fractions, signs, "B"
// and any other suffix are refused, as are values above 2^63 bytes.
TEST(InputLimit, SizesInBytesOrBinaryUnits) {
    const struct {
        const char* text;
        bool valid;
        std::uint64_t bytes;
    } cases[] = {
        {"1", true, 1},
        {"1000", true, 1000},
        {"1K", true, 1024},
        {"3m", true, 3 * 1048576ULL},
        {"1G", true, 1073741824ULL},
        {"2T", true, 2 * 1099511627776ULL},
        {"8388608T", true, 9223372036854775808ULL}, // 2^23 TiB = 2^63 bytes, the largest
        {"8388609T", false, 0},
        {"", false, 0},
        {"G", false, 0},
        {"1.5G", false, 0},
        {"-1", false, 0},
        {"1GB", false, 0},
        {"12Q", false, 0},
        {"99999999999999999999", false, 0},
    };
    for (const auto& c : cases) {
        std::uint64_t bytes = 0;
        EXPECT_EQ(ParseByteSize(c.text, bytes), c.valid) << c.text;
        if (c.valid) {
            EXPECT_EQ(bytes, c.bytes) << c.text;
        }
    }
    // ByteSizeText uses the largest binary unit that divides the size exactly. 1536 MiB is not a
    // whole number of GiB, so it stays in MiB.
    EXPECT_EQ(ByteSizeText(1073741824ULL), "1 GiB");
    EXPECT_EQ(ByteSizeText(1536 * 1048576ULL), "1536 MiB");
    EXPECT_EQ(ByteSizeText(1000), "1000 bytes");
}

} // namespace
} // namespace chartkit
