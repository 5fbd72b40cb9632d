/*
 * Places a chart layout's cells in a picture. The constructor picks a 44 px cell and 4 px gap for
 * up to 30 columns (else 24 and 2) and counts once how many page labels stand above each row. X
 * and Y turn a column or row into a cell's top left corner, with Y adding one kPageGap band per
 * such label. Width and Height give the grid's extent, and Axes writes the names and page labels
 * at the same positions.
 */
#include "chartkit/pictures/sheet_grid.h"

#include <algorithm>
#include <sstream>
#include <vector>

#include "chartkit/pictures/markup.h"
#include "chartkit/pictures/picture_size.h"

namespace chartkit {

namespace {

constexpr int kNameWidth = 28;  // room for the row names
constexpr int kNameHeight = 16; // room for the column names
constexpr int kPageGap = 28;

} // namespace

SheetGrid::SheetGrid(const ChartLayout& layout, int x, int y)
    : layout_(layout), x_(x), y_(y), cell_(layout.columns <= 30 ? 44 : 24),
      gap_(layout.columns <= 30 ? 4 : 2) {
    // Page labels above each row: one for the first page and one for each
    // page that has begun by that row, counted once for the whole sheet.
    if (layout.pageStarts.empty() || layout.rows <= 0) {
        return;
    }
    // One entry per row plus one for the row after the last, which Height reads; each starts at 1
    // for the first page's label. A start outside 0..rows is ignored, and a start listed twice
    // counts twice.
    pagesBefore_.assign(static_cast<std::size_t>(layout.rows) + 1, 1);
    for (const int start : layout.pageStarts) {
        if (start >= 0 && start <= layout.rows) {
            ++pagesBefore_[static_cast<std::size_t>(start)];
        }
    }
    // Running sum less the 1 each entry began with: for 6 rows and pageStarts {3}, the marks
    // [1,1,1,2,1,1,1] become [1,1,1,2,2,2,2], so rows 3 to 5 sit below two labels.
    for (std::size_t row = 1; row < pagesBefore_.size(); ++row) {
        pagesBefore_[row] += pagesBefore_[row - 1] - 1;
    }
}

int SheetGrid::PagesBefore(int row) const {
    // Without pages there are no labels and no gaps; otherwise the row is clamped to 0..rows, so
    // the last entry answers for the row after the grid.
    if (pagesBefore_.empty()) {
        return 0;
    }
    const int last = static_cast<int>(pagesBefore_.size()) - 1;
    return pagesBefore_[static_cast<std::size_t>(std::clamp(row, 0, last))];
}

int SheetGrid::X(int column) const {
    return x_ + kNameWidth + column * (cell_ + gap_);
}

int SheetGrid::Y(int row) const {
    return y_ + kNameHeight + PagesBefore(row) * kPageGap + row * (cell_ + gap_);
}

int SheetGrid::Width() const {
    return kNameWidth + layout_.columns * (cell_ + gap_);
}

int SheetGrid::Height() const {
    return kNameHeight + PagesBefore(layout_.rows) * kPageGap + layout_.rows * (cell_ + gap_);
}

std::string SheetGrid::Axes() const {
    std::ostringstream svg;
    svg << "<g class=\"axes\" font-size=\"10\" fill=\"#444\">\n";
    for (int row = 0; row < layout_.rows && row < static_cast<int>(layout_.rowNames.size()) &&
                      row < kMostAxisLabels;
         ++row) {
        svg << "<text x=\"" << X(0) - 4 << "\" y=\"" << Y(row) + cell_ / 2 + 4
            << "\" text-anchor=\"end\">" << XmlText(layout_.rowNames[static_cast<std::size_t>(row)])
            << "</text>";
    }
    svg << "\n";
    for (int column = 0;
         column < layout_.columns && column < static_cast<int>(layout_.columnNames.size()) &&
         column < kMostAxisLabels;
         ++column) {
        svg << "<text x=\"" << X(column) + cell_ / 2 << "\" y=\"" << y_ + kNameHeight - 4
            << "\" text-anchor=\"middle\">"
            << XmlText(layout_.columnNames[static_cast<std::size_t>(column)]) << "</text>";
    }
    svg << "\n";
    if (!layout_.pageStarts.empty()) {
        std::vector<int> firstRows{0};
        firstRows.insert(firstRows.end(), layout_.pageStarts.begin(), layout_.pageStarts.end());
        for (std::size_t page = 0;
             page < firstRows.size() && page < static_cast<std::size_t>(kMostAxisLabels); ++page) {
            // Each label sits 8 px above its page's first row, inside the page gap Y added for it.
            svg << "<text x=\"" << X(0) << "\" y=\"" << Y(firstRows[page]) - 8
                << "\" font-size=\"11\">page " << page + 1 << "</text>\n";
        }
    }
    svg << "</g>\n";
    return svg.str();
}

} // namespace chartkit
