// Numbers as the tool writes them in JSON.
#include <gtest/gtest.h>

#include <limits>
#include <sstream>

#include "comma_locale.h"
#include "formats/json_writer.h"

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

} // namespace
} // namespace swatchlog
