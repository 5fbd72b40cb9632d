// Pairing by every identity two charts carry: ids checked against names,
// locations and device values; contradictions refused with their patches
// named or settled by the device values; position only when asked or when
// neither file carries any identity.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart_text.h"
#include "chartkit/errors/chart_error.h"
#include "chartkit/pairing/key_pairing.h"
#include "chartkit/pairing/patch_identity.h"
#include "chartkit/pairing/patch_pairing.h"
#include "temp_files.h"

namespace chartkit {
namespace {

// A chart of `fields` (after NUMBER_OF_FIELDS) and rows.
std::string Table(const std::string& fields, const std::vector<std::string>& rows,
                  const std::string& identification = "CGATS.17") {
    return test_support::ChartText(identification + "\n", fields, rows, false);
}

// A printed target of four patches, its ids in the order they were made and
// its locations where the layout put them: A1 holds the black, B2 the paper.
const std::string kTargetFields = "SAMPLE_ID SAMPLE_LOC RGB_R RGB_G RGB_B";
const std::vector<std::string> kTarget = {"1 B2 255 255 255", "2 A1 0 0 0", "3 B1 255 0 0",
                                          "4 A2 0 255 0"};
// The instrument's export of that sheet: readings numbered in reading order
// (A1, A2, B1, B2), the location as the name. The black reads L* 16, the paper 95.
const std::string kExportFields = "SAMPLE_ID SAMPLE_NAME LAB_L LAB_A LAB_B";
const std::vector<std::string> kExport = {"1 A1 16 0 0", "2 A2 88 -80 70", "3 B1 54 80 67",
                                          "4 B2 95 0 -2"};

// The remedies as this test words them: "{by name}".
std::string Braced(Remedy remedy) {
    switch (remedy) {
    case Remedy::PairById:
        return "{by id}";
    case Remedy::PairByName:
        return "{by name}";
    case Remedy::PairByDevice:
        return "{by device}";
    case Remedy::PairByRow:
        return "{by row}";
    default:
        return "{" + PlainRemedyWords(remedy) + "}";
    }
}

class IdentityPairing : public testing::Test {
protected:
    test_support::TempDir dir;
    Chart Load(const std::string& name, const std::string& text) const {
        return Chart::Load(dir.write(name, text).u8string());
    }
    const Chart target = Load("target.it8", Table(kTargetFields, kTarget));
    // The text with the folder's path taken out of the file names.
    std::string Plain(std::string text) const {
        // The folder with the platform's separator after it, as the written paths have it.
        const std::string folder = (dir.path() / "").u8string();
        for (auto at = text.find(folder); at != std::string::npos; at = text.find(folder, at)) {
            text.erase(at, folder.size());
        }
        return text;
    }
    // The message of the ChartError PairPatches raises, "" when it pairs.
    std::string Refusal(const Chart& a, const Chart& b, const PairingOptions& options) const {
        try {
            PairPatches(a, b, options);
        } catch (const ChartError& error) {
            return Plain(error.Worded(&Braced));
        }
        return "";
    }
    std::string Notes(const Pairing& pairing) const {
        std::string text;
        for (const std::string& note : pairing.notes) {
            text += Plain(note) + "\n";
        }
        return text;
    }
};

void ExpectIn(const std::string& text, std::initializer_list<std::string> parts) {
    for (const std::string& part : parts) {
        EXPECT_NE(text.find(part), std::string::npos) << "\"" << part << "\" not in:\n" << text;
    }
}

TEST(LabelKey, LocationsAndNamesPairWhateverTheirCaseAndLeadingZeros) {
    EXPECT_EQ(LabelKey("A01"), "A1");
    EXPECT_EQ(LabelKey(" a1\t"), "A1");
    EXPECT_EQ(LabelKey("Paper"), "PAPER");
    EXPECT_EQ(LabelKey("007"), "7");
    EXPECT_EQ(LabelKey("000"), "0");
    EXPECT_EQ(LabelKey("B100"), "B100");
    EXPECT_EQ(LabelKey("A0"), "A0");
    EXPECT_EQ(LabelKey("1.05"), "1.5"); // each run of digits on its own
    EXPECT_EQ(LabelKey("  "), "");
}

TEST(KeyCheck, AKeyOfAnotherPatchContradictsAnUnknownOneDiffers) {
    Pairing pairing = PairByPosition(3, 3);
    // Row 1: equal. Row 2: "C" belongs to row 3 of the other side. Row 3: "X" is nowhere.
    const KeyCheck check = CheckKeys(pairing, {"A", "B", "X"}, {"A", "C", "B2"});
    EXPECT_EQ(check.compared, 3u);
    EXPECT_EQ(check.contradicting, (std::vector<std::size_t>{}));
    const KeyCheck swapped = CheckKeys(pairing, {"A", "B", "C"}, {"A", "C", "B"});
    EXPECT_EQ(swapped.contradicting, (std::vector<std::size_t>{1, 2}));
    EXPECT_EQ(check.differing, (std::vector<std::size_t>{1, 2}));
}

TEST_F(IdentityPairing, AReadingOrderExportIsRefusedWithItsContradictionsNamed) {
    const Chart export_ = Load("export.txt", Table(kExportFields, kExport));
    const std::string refusal = Refusal(target, export_, {});
    ExpectIn(refusal, {"target.it8 and export.txt pair differently by SAMPLE_ID and by name",
                       "3 of the 4 pairs by SAMPLE_ID join patches that are paired otherwise by "
                       "SAMPLE_LOC of target.it8 and SAMPLE_NAME of export.txt",
                       "SAMPLE_ID 1 (B2 in target.it8, A1 in export.txt), SAMPLE_ID 2 (A1, A2), "
                       "SAMPLE_ID 4 (A2, B2).",
                       "count their rows", "{by name} pairs by SAMPLE_LOC of target.it8"});
    EXPECT_EQ(refusal.find("{by id}"), std::string::npos) << refusal;

    // The advice followed: the paper (B2, row 1) takes the reading of B2 (row 4).
    PairingOptions byName;
    byName.by = PairBy::Name;
    const Pairing pairing = PairPatches(target, export_, byName);
    ASSERT_EQ(pairing.pairs.size(), 4u);
    EXPECT_EQ(pairing.pairs[0].second, 3u);
    EXPECT_EQ(pairing.pairs[1].second, 0u);
    ExpectIn(Notes(pairing), {"paired by SAMPLE_LOC of target.it8 and SAMPLE_NAME of export.txt",
                              "3 of the 4 pairs by SAMPLE_LOC of target.it8 and SAMPLE_NAME of "
                              "export.txt join patches that are paired otherwise by SAMPLE_ID"});
}

TEST_F(IdentityPairing, DeviceValuesDecideBetweenIdsAndLocations) {
    // The export carries the device values it was printed from: the locations agree with
    // them, the reading numbers do not.
    const Chart export_ =
        Load("export.txt", Table("SAMPLE_ID SAMPLE_NAME RGB_R RGB_G RGB_B LAB_L LAB_A LAB_B",
                                 {"1 A1 0 0 0 16 0 0", "2 A2 0 255 0 88 -80 70",
                                  "3 B1 255 0 0 54 80 67", "4 B2 255 255 255 95 0 -2"}));
    const Pairing pairing = PairPatches(target, export_, PairingOptions());
    EXPECT_EQ(pairing.by, PairBy::Name);
    ASSERT_EQ(pairing.pairs.size(), 4u);
    EXPECT_EQ(pairing.pairs[0].second, 3u);
    ExpectIn(Notes(pairing), {"Paired by SAMPLE_LOC of target.it8 and SAMPLE_NAME of export.txt, "
                              "whose pairs agree in their device values where those by "
                              "SAMPLE_ID do not"});

    // Ids that agree with the device values win over names that do not.
    const Chart renamed =
        Load("renamed.txt", Table("SAMPLE_ID SAMPLE_LOC RGB_R RGB_G RGB_B LAB_L LAB_A LAB_B",
                                  {"1 A1 255 255 255 95 0 -2", "2 B2 0 0 0 16 0 0",
                                   "3 B1 255 0 0 54 80 67", "4 A2 0 255 0 88 -80 70"}));
    const Pairing byIds = PairPatches(target, renamed, PairingOptions());
    EXPECT_EQ(byIds.by, PairBy::Id);
    ExpectIn(Notes(byIds), {"Paired by SAMPLE_ID, whose pairs agree in their device values"});

    // Neither agrees: refused.
    const Chart other =
        Load("other.txt", Table("SAMPLE_ID SAMPLE_NAME RGB_R RGB_G RGB_B LAB_L LAB_A LAB_B",
                                {"1 A1 9 9 9 16 0 0", "2 A2 9 9 9 88 -80 70", "3 B1 9 9 9 54 80 67",
                                 "4 B2 9 9 9 95 0 -2"}));
    ExpectIn(Refusal(target, other, {}), {"Neither pairing agrees in the device values"});
}

TEST_F(IdentityPairing, IdsCountedFromZeroGiveWayToRowsWhoseDeviceValuesAgree) {
    // The target's rows in its order, numbered from 0: id k pairs with target id k, one row
    // off, and every such pair differs in its RGB values.
    const Chart shifted = Load("shifted.txt", Table("SAMPLE_ID RGB_R RGB_G RGB_B LAB_L LAB_A LAB_B",
                                                    {"0 255 255 255 95 0 -2", "1 0 0 0 16 0 0",
                                                     "2 255 0 0 54 80 67", "3 0 255 0 88 -80 70"}));
    const Pairing pairing = PairPatches(target, shifted, PairingOptions());
    EXPECT_EQ(pairing.by, PairBy::Position);
    ASSERT_EQ(pairing.pairs.size(), 4u);
    EXPECT_EQ(pairing.pairs[0].second, 0u);
    ExpectIn(Notes(pairing), {"paired row by row, whose pairs agree in their device values "
                              "where those by SAMPLE_ID do not"});
}

TEST_F(IdentityPairing, RepeatedOrMissingIdsAreRefusedNeverPairedByPosition) {
    const std::string fields = "SAMPLE_ID SAMPLE_LOC LAB_L LAB_A LAB_B";
    const Chart twice =
        Load("twice.it8",
             Table(fields, {"1 B2 95 0 -2", "2 A1 16 0 0", "2 B1 54 80 67", "04 A2 88 -80 70"}));
    ExpectIn(Refusal(target, twice, {}),
             {"cannot pair target.it8 and twice.it8 by SAMPLE_ID: SAMPLE_ID \"2\" stands on "
              "samples 2-3 of twice.it8",
              "{by name} pairs by SAMPLE_LOC",
              "{by row} pairs row by row, where the rows of "
              "twice.it8 stand in the order of those of "
              "target.it8"});
    PairingOptions byId;
    byId.by = PairBy::Id;
    ExpectIn(Refusal(twice, target, byId), {"SAMPLE_ID \"2\" stands on samples 2-3"});

    const Chart missing =
        Load("missing.it8",
             Table(fields, {"1 B2 95 0 -2", "\"\" A1 16 0 0", "3 B1 54 80 67", "4 A2 88 -80 70"}));
    ExpectIn(Refusal(target, missing, {}), {"sample 2 of missing.it8 has no SAMPLE_ID"});

    // A mistyped id leaves its patches unpaired; the others pair by their ids.
    const Chart typo =
        Load("typo.it8",
             Table(fields, {"1 B2 95 0 -2", "2 A1 16 0 0", "3 B1 54 80 67", "40 A2 88 -80 70"}));
    const Pairing pairing = PairPatches(target, typo, PairingOptions());
    EXPECT_EQ(pairing.by, PairBy::Id);
    EXPECT_EQ(pairing.pairs.size(), 3u);
    EXPECT_EQ(pairing.unpairedFirst, (std::vector<std::size_t>{3}));
    EXPECT_EQ(pairing.unpairedSecond, (std::vector<std::size_t>{3}));
}

TEST_F(IdentityPairing, WithoutIdsTheLabelsPairAndRepeatedOnesAreRefused) {
    const Chart named =
        Load("named.txt", Table("SAMPLE_NAME LAB_L LAB_A LAB_B",
                                {"a2 88 -80 70", "A01 16 0 0", "b1 54 80 67", "b2 95 0 -2"}));
    const Pairing pairing = PairPatches(target, named, PairingOptions());
    EXPECT_EQ(pairing.by, PairBy::Name);
    EXPECT_EQ(Plain(pairing.fallback), "named.txt has no SAMPLE_ID");
    ASSERT_EQ(pairing.pairs.size(), 4u);
    EXPECT_EQ(pairing.pairs[1].second, 1u); // A1 with A01
    ExpectIn(Notes(pairing),
             {"paired by SAMPLE_LOC of target.it8 and SAMPLE_NAME of named.txt (named.txt has "
              "no SAMPLE_ID)"});

    const Chart repeated =
        Load("repeated.txt", Table("SAMPLE_NAME LAB_L LAB_A LAB_B",
                                   {"A2 88 -80 70", "A1 16 0 0", "B1 54 80 67", "a1 95 0 -2"}));
    ExpectIn(Refusal(target, repeated, {}),
             {"SAMPLE_NAME \"A1\" stands on samples 2, 4 of repeated.txt", "{by row}"});
}

TEST_F(IdentityPairing, PositionOnlyWhereNothingElseTellsOrDeviceValuesConfirmIt) {
    // Bare readings in the target's order with its device values: confirmed row by row.
    const Chart rows = Load("rows.txt", Table("RGB_R RGB_G RGB_B LAB_L LAB_A LAB_B",
                                              {"255 255 255 95 0 -2", "0 0 0 16 0 0",
                                               "255 0 0 54 80 67", "0 255 0 88 -80 70"}));
    const Pairing confirmed = PairPatches(target, rows, PairingOptions());
    EXPECT_EQ(confirmed.by, PairBy::Position);
    ExpectIn(Notes(confirmed), {"paired row by row (rows.txt has no SAMPLE_ID and the files "
                                "share no names; the device values of every row agree)"});
    // In another order they do not agree: refused, pairing by device values offered.
    const Chart shuffled = Load("shuffled.txt", Table("RGB_R RGB_G RGB_B LAB_L LAB_A LAB_B",
                                                      {"0 0 0 16 0 0", "255 255 255 95 0 -2",
                                                       "255 0 0 54 80 67", "0 255 0 88 -80 70"}));
    PairingOptions compare;
    compare.deviceRuleOffered = true;
    ExpectIn(Refusal(target, shuffled, compare),
             {"2 of 4 pairs by position differ in their RGB values", "{by device}"});

    // Bare readings, no device values: the target has identities they lack.
    const Chart bare = Load(
        "bare.txt", Table("LAB_L LAB_A LAB_B", {"95 0 -2", "16 0 0", "54 80 67", "88 -80 70"}));
    ExpectIn(Refusal(target, bare, {}),
             {"they share no identity (target.it8 has SAMPLE_ID, SAMPLE_LOC and device values; "
              "bare.txt has no ids, names, locations or device values)",
              "{by row} pairs row by row"});
    PairingOptions byRow;
    byRow.by = PairBy::Position;
    const Pairing asked = PairPatches(target, bare, byRow);
    EXPECT_EQ(asked.pairs.size(), 4u);
    ExpectIn(Notes(asked), {"paired row by row, as asked"});
    // Neither carries any identity: row by row, said.
    const Pairing neither = PairPatches(bare, bare, PairingOptions());
    EXPECT_EQ(neither.by, PairBy::Position);
    ExpectIn(Notes(neither), {"neither file carries ids, names, locations or device values"});
}

TEST_F(IdentityPairing, NamesOfOneTongueAreCheckedOthersAreNot) {
    const std::string fields = "SAMPLE_ID SAMPLE_NAME LAB_L LAB_A LAB_B";
    const Chart reference =
        Load("ref.it8", Table(fields, {"1 cyan 55 -37 -50", "2 magenta 48 74 -3",
                                       "3 yellow 89 -5 93", "4 paper 95 0 -2"}));
    // One name mistyped that no other patch carries: paired by id, the difference noted.
    const Chart typo = Load("typo.it8", Table(fields, {"1 cyan 55 -37 -50", "2 magneta 48 74 -3",
                                                       "3 yellow 89 -5 93", "4 paper 95 0 -2"}));
    const Pairing pairing = PairPatches(reference, typo, PairingOptions());
    EXPECT_EQ(pairing.by, PairBy::Id);
    ExpectIn(Notes(pairing), {"SAMPLE_NAME differs in 1 of the 4 pairs by SAMPLE_ID, where no "
                              "other patch carries either: SAMPLE_ID 2 (magenta in ref.it8, "
                              "magneta in typo.it8)"});
    // Names that share no patch with the other file's are no identity of both.
    const Chart coded =
        Load("coded.it8",
             Table(fields, {"1 P1 55 -37 -50", "2 P2 48 74 -3", "3 P3 89 -5 93", "4 P4 95 0 -2"}));
    const Pairing byIds = PairPatches(reference, coded, PairingOptions());
    EXPECT_EQ(byIds.by, PairBy::Id);
    EXPECT_TRUE(byIds.notes.empty()) << Notes(byIds);
}

TEST_F(IdentityPairing, FillersOfATargetPairedByLocationAreListedApart) {
    // printtarg pads the sheet with SAMPLE_ID 0 patches; the export leaves them out.
    const Chart padded =
        Load("target.ti2",
             Table(kTargetFields, {"1 B2 255 255 255", "2 A1 0 0 0", "0 A3 255 255 255"}, "CTI2"));
    const Chart export_ = Load("export.txt", Table(kExportFields, {"1 A1 16 0 0", "2 B2 95 0 -2"}));
    PairingOptions byName;
    byName.by = PairBy::Name;
    const Pairing pairing = PairPatches(padded, export_, byName);
    EXPECT_EQ(pairing.pairs.size(), 2u);
    EXPECT_TRUE(pairing.unpairedFirst.empty());
    EXPECT_EQ(pairing.fillersFirst, (std::vector<std::size_t>{2}));
}

} // namespace
} // namespace chartkit
