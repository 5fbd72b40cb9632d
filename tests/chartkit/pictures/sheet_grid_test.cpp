// Where the rows of a sheet with pages go, and how many labels are drawn.
#include <gtest/gtest.h>

#include <string>

#include "chartkit/pictures/sheet_grid.h"

namespace chartkit {
namespace {

ChartLayout Rows(int rows, std::vector<int> pageStarts) {
    ChartLayout layout;
    layout.rows = rows;
    layout.columns = 2; // up to 30 columns: cells of 44 with gaps of 4
    for (int row = 0; row < rows; ++row) {
        layout.rowNames.push_back(std::to_string(row + 1));
    }
    layout.columnNames = {"1", "2"};
    layout.pageStarts = std::move(pageStarts);
    return layout;
}

// Y(row) = 16 (column names) + 28 per page label above the row + 48 per row.
TEST(SheetGrid, EachPageBegunAddsItsLabelAboveTheRows) {
    const ChartLayout paged = Rows(6, {2, 5}); // pages of rows 0-1, 2-4, 5
    const SheetGrid grid(paged, 0, 0);
    EXPECT_EQ(grid.Y(0), 16 + 28);
    EXPECT_EQ(grid.Y(1), 16 + 28 + 48);
    EXPECT_EQ(grid.Y(2), 16 + 2 * 28 + 2 * 48);
    EXPECT_EQ(grid.Y(4), 16 + 2 * 28 + 4 * 48);
    EXPECT_EQ(grid.Y(5), 16 + 3 * 28 + 5 * 48);
    EXPECT_EQ(grid.Height(), 16 + 3 * 28 + 6 * 48);
    const ChartLayout single = Rows(6, {});
    EXPECT_EQ(SheetGrid(single, 0, 0).Y(3), 16 + 3 * 48);
}

// A sheet of 6,000 one-row pages: labels of the first 5,000 pages and rows.
TEST(SheetGrid, AxisLabelsStopAtFiveThousandOfEachKind) {
    std::vector<int> starts;
    for (int row = 1; row < 6000; ++row) {
        starts.push_back(row);
    }
    const ChartLayout layout = Rows(6000, starts);
    const std::string axes = SheetGrid(layout, 0, 0).Axes();
    EXPECT_NE(axes.find(">page 5000<"), std::string::npos);
    EXPECT_EQ(axes.find(">page 5001<"), std::string::npos);
    EXPECT_NE(axes.find(">5000</text>"), std::string::npos);
    EXPECT_EQ(axes.find(">5001</text>"), std::string::npos);
    // The last page's rows still stand below every page label before them.
    EXPECT_EQ(SheetGrid(layout, 0, 0).Y(5999), 16 + 6000 * 28 + 5999 * 48);
}

} // namespace
} // namespace chartkit
