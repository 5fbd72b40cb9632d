// Colour-difference formulas against published test data, Little CMS and
// worked examples, and the signed components of a difference.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "chartkit/difference/color_difference.h"
#include "chartkit/difference/difference_formula.h"

namespace chartkit {
namespace {

// The 34 pairs of the CIEDE2000 test data published by Sharma, Wu and Dalal (2005), with
// their differences to four decimals. Pairs 9 to 15 put the two hues about 180 degrees apart,
// where the mean hue and the hue difference change branch.
const double kSharmaPairs[][7] = {
    {50, 2.6772, -79.7751, 50, 0, -82.7485, 2.0425},
    {50, 3.1571, -77.2803, 50, 0, -82.7485, 2.8615},
    {50, 2.8361, -74.0200, 50, 0, -82.7485, 3.4412},
    {50, -1.3802, -84.2814, 50, 0, -82.7485, 1.0000},
    {50, -1.1848, -84.8006, 50, 0, -82.7485, 1.0000},
    {50, -0.9009, -85.5211, 50, 0, -82.7485, 1.0000},
    {50, 0, 0, 50, -1, 2, 2.3669},
    {50, -1, 2, 50, 0, 0, 2.3669},
    {50, 2.4900, -0.0010, 50, -2.4900, 0.0009, 7.1792},
    {50, 2.4900, -0.0010, 50, -2.4900, 0.0010, 7.1792},
    {50, 2.4900, -0.0010, 50, -2.4900, 0.0011, 7.2195},
    {50, 2.4900, -0.0010, 50, -2.4900, 0.0012, 7.2195},
    {50, -0.0010, 2.4900, 50, 0.0009, -2.4900, 4.8045},
    {50, -0.0010, 2.4900, 50, 0.0010, -2.4900, 4.8045},
    {50, -0.0010, 2.4900, 50, 0.0011, -2.4900, 4.7461},
    {50, 2.5, 0, 50, 0, -2.5, 4.3065},
    {50, 2.5, 0, 73, 25, -18, 27.1492},
    {50, 2.5, 0, 61, -5, 29, 22.8977},
    {50, 2.5, 0, 56, -27, -3, 31.9030},
    {50, 2.5, 0, 58, 24, 15, 19.4535},
    {50, 2.5, 0, 50, 3.1736, 0.5854, 1.0000},
    {50, 2.5, 0, 50, 3.2972, 0, 1.0000},
    {50, 2.5, 0, 50, 1.8634, 0.5757, 1.0000},
    {50, 2.5, 0, 50, 3.2592, 0.3350, 1.0000},
    {60.2574, -34.0099, 36.2677, 60.4626, -34.1751, 39.4387, 1.2644},
    {63.0109, -31.0961, -5.8663, 62.8187, -29.7946, -4.0864, 1.2630},
    {61.2901, 3.7196, -5.3901, 61.4292, 2.2480, -4.9620, 1.8731},
    {35.0831, -44.1164, 3.7933, 35.0232, -40.0716, 1.5901, 1.8645},
    {22.7233, 20.0904, -46.6940, 23.0331, 14.9730, -42.5619, 2.0373},
    {36.4612, 47.8580, 18.3852, 36.2715, 50.5065, 21.2231, 1.4146},
    {90.8027, -2.0831, 1.4410, 91.1528, -1.6435, 0.0447, 1.4441},
    {90.9257, -0.5406, -0.9208, 88.6381, -0.8985, -0.7239, 1.5381},
    {6.7747, -0.2908, -2.4247, 5.8714, -0.0985, -2.2286, 0.6377},
    {2.0776, 0.0795, -1.1350, 0.9033, -0.0636, -0.5514, 0.9082},
};
static_assert(std::size(kSharmaPairs) == 34, "all published pairs");

TEST(DeltaE2000, MatchesThePublishedTestDataBothWays) {
    for (std::size_t i = 0; i < std::size(kSharmaPairs); ++i) {
        const double* p = kSharmaPairs[i];
        // Four published decimals: the true value lies within 5e-5.
        EXPECT_NEAR(DeltaE2000({p[0], p[1], p[2]}, {p[3], p[4], p[5]}), p[6], 5e-5) << i + 1;
        EXPECT_NEAR(DeltaE2000({p[3], p[4], p[5]}, {p[0], p[1], p[2]}), p[6], 5e-5) << i + 1;
    }
}

// tests/data/difference/reference_differences.txt: the Sharma pairs in both orders and a few
// more, with CMC 2:1 and 1:1 and CIEDE2000 2:1:1 and 1:2:3 as Little CMS computes them.
TEST(DeltaECmcAndCiede2000Factors, MatchLittleCms) {
    std::ifstream in(std::string(REDAVUDEVA_TEST_DATA_DIR) +
                     "/difference/reference_differences.txt");
    ASSERT_TRUE(in) << "fixture missing";
    std::string line;
    int rows = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::istringstream fields(line);
        Lab ref, sample;
        double cmc21 = 0, cmc11 = 0, de211 = 0, de123 = 0;
        fields >> ref.l >> ref.a >> ref.b >> sample.l >> sample.a >> sample.b >> cmc21 >> cmc11 >>
            de211 >> de123;
        ASSERT_FALSE(fields.fail()) << line;
        ++rows;
        EXPECT_NEAR(DeltaECmc(ref, sample, 2, 1), cmc21, 1e-8) << line;
        EXPECT_NEAR(DeltaECmc(ref, sample, 1, 1), cmc11, 1e-8) << line;
        EXPECT_NEAR(DeltaE2000(ref, sample, {2, 1, 1}), de211, 1e-8) << line;
        EXPECT_NEAR(DeltaE2000(ref, sample, {1, 2, 3}), de123, 1e-8) << line;
    }
    EXPECT_EQ(rows, 78);
}

// Worked by hand. Reference (50, 30, 40): C* = 50, h = 53.130102 degrees. Sample (52, 36, 27):
// C* = 45, so dL = 2, dC = -5, dE² = 4 + 36 + 169 = 209 and dH² = 209 - 4 - 25 = 180.
TEST(DeltaE94, WorkedExamplesWithTheReferenceChroma) {
    const Lab ref{50, 30, 40}, sample{52, 36, 27};
    // Graphic arts: SC = 1 + 0.045 * 50 = 3.25, SH = 1 + 0.015 * 50 = 1.75;
    // 4 + 25 / 3.25² + 180 / 1.75² = 4 + 2.366864 + 58.775510 = 65.142374.
    EXPECT_NEAR(DeltaE94(ref, sample), std::sqrt(65.142374), 1e-6);
    // Reversed, the weights take C* = 45: SC = 3.025, SH = 1.675;
    // 4 + 25 / 3.025² + 180 / 1.675² = 4 + 2.732054 + 64.156828 = 70.888882.
    EXPECT_NEAR(DeltaE94(sample, ref), std::sqrt(70.888882), 1e-6);
    // Textiles (kL = 2, K1 = 0.048, K2 = 0.014): SC = 3.4, SH = 1.7;
    // (2 / 2)² + 25 / 3.4² + 180 / 1.7² = 1 + 2.162630 + 62.283737 = 65.446367.
    EXPECT_NEAR(DeltaE94(ref, sample, kCie94Textiles), std::sqrt(65.446367), 1e-6);
    // A neutral reference makes SC = SH = 1: CIE94 (graphic arts) is then dE*ab.
    EXPECT_DOUBLE_EQ(DeltaE94({60, 0, 0}, sample), DeltaE76({60, 0, 0}, sample));
}

// Worked by hand, same differences as above (dL = 2, dC = -5, dH² = 180), both references at
// L* 50 (SL = 0.040975 * 50 / (1 + 0.01765 * 50) = 1.088313) and C* 50
// (SC = 0.0638 * 50 / (1 + 0.0131 * 50) + 0.638 = 2.565492, F = sqrt(50^4 / (50^4 + 1900)) =
// 0.99984803), one hue on each branch of T.
TEST(DeltaECmc, WorkedExamplesOnBothHueBranches) {
    // h = 53.13 (outside 164-345): T = 0.36 + |0.4 cos(88.13)| = 0.373052,
    // SH = SC (F T + 1 - F) = 0.957307. 2:1: (2 / (2 SL))² = 0.844291, (5 / SC)² = 3.798381,
    // 180 / SH² = 196.413079. 1:1: (2 / SL)² = 3.377163.
    EXPECT_NEAR(DeltaECmc({50, 30, 40}, {52, 36, 27}), std::sqrt(0.844291 + 3.798381 + 196.413079),
                1e-5);
    EXPECT_NEAR(DeltaECmc({50, 30, 40}, {52, 36, 27}, 1, 1),
                std::sqrt(3.377163 + 3.798381 + 196.413079), 1e-5);
    // h = 233.13 (within 164-345): T = 0.56 + |0.2 cos(401.13)| = 0.710644, SH = 1.823264,
    // 180 / SH² = 54.146901.
    EXPECT_NEAR(DeltaECmc({50, -30, -40}, {52, -36, -27}),
                std::sqrt(0.844291 + 3.798381 + 54.146901), 1e-5);
}

TEST(DifferenceComponents, SignsAndTheHueTermAcrossZero) {
    // Sample minus reference; the hue turns clockwise from 53.13 to 36.87 degrees, so dH < 0
    // with |dH| = sqrt(180) (see the CIE94 example).
    const LabComponents d = DifferenceComponents({50, 30, 40}, {52, 36, 27});
    EXPECT_DOUBLE_EQ(d.dL, 2);
    EXPECT_DOUBLE_EQ(d.da, 6);
    EXPECT_DOUBLE_EQ(d.db, -13);
    EXPECT_NEAR(d.dC, -5, 1e-12);
    EXPECT_NEAR(d.dH, -std::sqrt(180.0), 1e-12);
    // From 350 to 10 degrees at C* 20 is +20 degrees, not -340: dH = 2 * 20 * sin(10°).
    const double r = 3.14159265358979323846 / 180.0;
    const LabComponents across =
        DifferenceComponents({50, 20 * std::cos(350 * r), 20 * std::sin(350 * r)},
                             {50, 20 * std::cos(10 * r), 20 * std::sin(10 * r)});
    EXPECT_NEAR(across.dH, 40 * std::sin(10 * r), 1e-12);
    EXPECT_NEAR(across.dC, 0, 1e-12);
    // A neutral side has no hue: dH = 0 and the whole chroma difference is dC.
    EXPECT_EQ(DifferenceComponents({50, 0, 0}, {50, 3, 4}).dH, 0.0);
}

TEST(Formula, NamesFactorsAndRefusals) {
    std::string error;
    const Lab ref{50, 30, 40}, sample{52, 36, 27};
    const auto cmc = ParseFormula("CMC:1:1", error);
    ASSERT_TRUE(cmc) << error;
    EXPECT_EQ(Difference(*cmc, ref, sample), DeltaECmc(ref, sample, 1, 1));
    EXPECT_EQ(FormulaName(*cmc), "cmc:1:1");
    const auto de00 = ParseFormula("de00:2:1:1", error);
    ASSERT_TRUE(de00) << error;
    EXPECT_EQ(Difference(*de00, ref, sample), DeltaE2000(ref, sample, {2, 1, 1}));
    EXPECT_EQ(FormulaLabel(*de00), "CIEDE2000 2:1:1");
    EXPECT_EQ(FormulaName(*ParseFormula("ciede2000", error)), "ciede2000:1:1:1");
    EXPECT_EQ(FormulaLabel(*ParseFormula("cmc", error)), "dE CMC 2:1");
    EXPECT_EQ(Difference(*ParseFormula("cie94-textiles", error), ref, sample),
              DeltaE94(ref, sample, kCie94Textiles));
    EXPECT_EQ(Difference(*ParseFormula("de76", error), ref, sample), std::sqrt(209.0));
    // The Python package's first spellings name the same formulas.
    EXPECT_EQ(FormulaName(*ParseFormula("CIE1976", error)), "cie76");
    EXPECT_EQ(FormulaName(*ParseFormula("cie2000:2:1:1", error)), "ciede2000:2:1:1");
    // Each refusal says what was wrong.
    for (const char* bad : {"cmc:2", "cmc:2,5:1", "cmc:0:1", "ciede2000:1:1:-1", "cie76:1",
                            "cie2001", "cie1994", ""}) {
        error.clear();
        EXPECT_FALSE(ParseFormula(bad, error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

} // namespace
} // namespace chartkit
