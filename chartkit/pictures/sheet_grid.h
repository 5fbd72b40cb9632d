// Where the cells of a chart's layout go in a picture: rows and columns of
// square cells, a wider gap between pages, the row and column names around
// them and the page labels.
#pragma once

#include <string>
#include <vector>

#include "chartkit/layout/chart_layout.h"

namespace chartkit {

class SheetGrid {
public:
    /// The grid of `layout` with its top left corner (the row names' left edge) at (x, y).
    SheetGrid(const ChartLayout& layout, int x, int y);

    int Cell() const { return cell_; }
    /// Top left corner of the cell in `row` and `column`.
    int X(int column) const;
    int Y(int row) const;
    int Width() const;
    int Height() const;
    /// Font size of the text in a cell.
    int LabelSize() const { return cell_ >= 40 ? 9 : 6; }
    /// SVG text of the row and column names and the page labels.
    std::string Axes() const;

private:
    /// Page labels above `row`: one for the first page and one for each page
    /// that has begun by it, when the sheet has pages.
    int PagesBefore(int row) const;

    const ChartLayout& layout_;
    int x_;
    int y_;
    int cell_;
    int gap_;
    std::vector<int> pagesBefore_; ///< PagesBefore of each row and of the row after the last
};

} // namespace chartkit
