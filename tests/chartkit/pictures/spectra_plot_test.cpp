// The spectra plot's wavelength marks and legend.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chartkit/pictures/spectra_plot.h"

namespace chartkit {
namespace {

std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

SpectrumLine Line(const std::string& label, double startNm, double stepNm, std::size_t count) {
    SpectrumLine line;
    line.label = label;
    line.startNm = startNm;
    line.stepNm = stepNm;
    line.values.assign(count, 0.5);
    return line;
}

TEST(SpectraPlot, MarksEvery50NanometresAndListsEachLine) {
    int width = 0;
    int height = 0;
    // 380 to 730 nm: marks at 400, 450 ... 700.
    const std::string plot =
        SpectraPlot({Line("A01", 380, 10, 36), Line("B<2>", 380, 10, 36)}, 0, 0, width, height);
    EXPECT_EQ(Count(plot, "text-anchor=\"middle\" font-size=\"10\">"), 7u);
    EXPECT_NE(plot.find(">400</text>"), std::string::npos);
    EXPECT_NE(plot.find(">700</text>"), std::string::npos);
    EXPECT_NE(plot.find(">B&lt;2&gt;</text>"), std::string::npos); // in the legend, escaped
    EXPECT_GT(width, 0);
}

TEST(SpectraPlot, AnyRangeKeepsToAFewMarks) {
    int width = 0;
    int height = 0;
    // 1 to 1e12 nm would be 2e10 marks of 50 nm; a file's field names can say so.
    const std::string plot = SpectraPlot({Line("wide", 1, 1e10, 100)}, 0, 0, width, height);
    EXPECT_LE(Count(plot, "text-anchor=\"middle\" font-size=\"10\">"), 17u);
    // Nothing plottable: no plot.
    EXPECT_EQ(SpectraPlot({Line("one", 380, 10, 1), Line("flat", 380, 0, 5)}, 0, 0, width, height),
              "");
    EXPECT_EQ(height, 0);
}

} // namespace
} // namespace chartkit
