// The values of a patch's colour space as numbers and as table cells.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "chartkit/model/patch_values.h"

namespace chartkit {
namespace {

TEST(PatchCells, AFieldThePatchHasNoValueForIsEmptyNeverZero) {
    // The chart's spectral fields are four, this patch has two of them.
    const CColorPatch patch(tagCMYK{}, tagXYZ{}, tagLAB{}, tagRGB{}, tagCMYKOG{}, tagCMYKRGB{},
                            tagCMYKOGV{}, {{"SPECTRAL_NM_380", 0.25}, {"SPECTRAL_NM_390", 0.5}}, {},
                            tagHTMLCOLOR{}, tagDENSITY{}, "");
    EXPECT_EQ(SpaceCells(patch, Space::Spectral, 4),
              (std::vector<std::string>{"0.2500", "0.5000", "", ""}));
    const std::vector<double> numbers = SpaceNumbers(patch, Space::Spectral, 4);
    ASSERT_EQ(numbers.size(), 4u);
    EXPECT_TRUE(numbers[1] == 0.5 && std::isnan(numbers[2]) && std::isnan(numbers[3]));
}

} // namespace
} // namespace chartkit
