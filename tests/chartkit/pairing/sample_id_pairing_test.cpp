// Sample ids under the spellings instrument software writes, and ids paired
// by value when they are whole numbers, by text otherwise.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart_text.h"
#include "chartkit/pairing/patch_pairing.h"
#include "temp_files.h"

namespace chartkit {
namespace {

// Builds chart text whose first field is the given id field name, so each row reads as an id
// followed by L*, a*, b*.
std::string LabChart(const std::string& idField, const std::vector<std::string>& rows) {
    return test_support::ChartText("CGATS.17\n", idField + " LAB_L LAB_A LAB_B", rows);
}

TEST(SampleIdKey, WholeNumbersByValueOthersByText) {
    EXPECT_EQ(SampleIdKey("0001"), "1");
    EXPECT_EQ(SampleIdKey("1"), "1");
    // An all-zero id keeps a single zero rather than becoming empty.
    EXPECT_EQ(SampleIdKey("000"), "0");
    // A letter, a decimal point or a sign makes the id text, so it is kept exactly as written,
    // leading zeros included.
    EXPECT_EQ(SampleIdKey("A01"), "A01");
    EXPECT_EQ(SampleIdKey("01A"), "01A");
    EXPECT_EQ(SampleIdKey("1.0"), "1.0");
    EXPECT_EQ(SampleIdKey("-1"), "-1");
}

TEST(SampleIdPairing, VendorSpellingsAreIdsAndZeroPaddedIdsPairByValue) {
    const test_support::TempDir dir;
    const Chart reference = Chart::Load(
        dir.write("ref.it8", LabChart("SAMPLE_ID", {"1 50 0 0", "2 60 10 0", "10 70 0 10"}))
            .u8string());
    // Each spelling is one the chart loader is expected to accept as the sample id field.
    for (const std::string spelling : {"SampleID", "SAMPLEID", "Sample_ID", "sample-id"}) {
        // Shuffled, zero-padded: only the ids can pair these rows.
        const Chart measured = Chart::Load(
            dir.write("meas.it8",
                      LabChart(spelling, {"0010 70 0 10", "0001 50 0 0", "0002 60 10 0"}))
                .u8string());
        ASSERT_TRUE(measured.HasSampleIds()) << spelling;
        // SampleId gives the id as the file wrote it, "0010"; only the pairing key drops the
        // zeros.
        EXPECT_EQ(measured.SampleId(0), "0010");
        const Pairing pairing = PairPatches(reference, measured, PairBy::Auto);
        EXPECT_EQ(pairing.by, PairBy::Id) << spelling;
        ASSERT_EQ(pairing.pairs.size(), 3u);
        // Traced: reference id 1 meets "0001" on measured row 1, id 2 meets "0002" on row 2, id 10
        // meets "0010" on row 0.
        EXPECT_EQ(pairing.pairs[0].second, 1u);
        EXPECT_EQ(pairing.pairs[1].second, 2u);
        EXPECT_EQ(pairing.pairs[2].second, 0u);
    }
}

TEST(SampleIdPairing, TextIdsPairByTextAndOneValueTwiceIsRefused) {
    const test_support::TempDir dir;
    const Chart reference = Chart::Load(
        dir.write("ref.it8", LabChart("SAMPLE_ID", {"A01 50 0 0", "A1 60 0 0"})).u8string());
    const Chart measured = Chart::Load(
        dir.write("meas.it8", LabChart("SampleID", {"A1 60 0 0", "A01 50 0 0"})).u8string());
    // "A01" and "A1" are different text keys, so reference row 0 ("A01") pairs with measured row
    // 1.
    const Pairing pairing = PairPatches(reference, measured, PairBy::Id);
    ASSERT_EQ(pairing.pairs.size(), 2u);
    EXPECT_EQ(pairing.pairs[0].second, 1u);

    const Chart twice = Chart::Load(
        dir.write("twice.it8", LabChart("SAMPLE_ID", {"1 50 0 0", "001 60 0 0"})).u8string());
    // "1" and "001" share the key "1", so one id stands on two rows and pairing by id throws.
    EXPECT_THROW(PairPatches(reference, twice, PairBy::Id), ChartError);
}

TEST(PairByFromName, EveryNameAFaceTakesAndNoOther) {
    EXPECT_EQ(PairByFromName("auto"), PairBy::Auto);
    EXPECT_EQ(PairByFromName("id"), PairBy::Id);
    EXPECT_EQ(PairByFromName("name"), PairBy::Name);
    EXPECT_EQ(PairByFromName("device"), PairBy::Device);
    for (const char* position : {"row", "position", "sample"}) {
        EXPECT_EQ(PairByFromName(position), PairBy::Position) << position;
    }
    // The key machine-readable output gives reads back as its rule.
    for (const PairBy by : {PairBy::Id, PairBy::Name, PairBy::Position, PairBy::Device}) {
        // Auto is left out, since it is not a rule a finished pairing reports.
        EXPECT_EQ(PairByFromName(PairByKey(by)), by);
    }
    // Names match case-sensitively, so "ID" yields no rule, and neither does an empty name.
    EXPECT_FALSE(PairByFromName("ID"));
    EXPECT_FALSE(PairByFromName(""));
}

} // namespace
} // namespace chartkit
