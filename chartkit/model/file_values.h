// The numbers of the colour spaces a chart's file supplies, as the file
// writes them, where the library holds another: RGB with decimals (the
// library keeps whole numbers), and cells that are no number at all ("n/a",
// "12x", "?"), which the library reads as 0 or as the number they start with
// and which are none here (NaN). Every cell of those spaces is looked at (the
// library reads "10.5x" as 10.5); a cell written as a number whose value the
// library kept with its decimals needs no converting.
#pragma once

#include <array>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "chartkit/model/chart_model.h"

namespace chartkit {

class FileValues {
public:
    /// The values of `chart`'s file-supplied CMYK, RGB, CMYKOGV, n-colour,
    /// XYZ, L*a*b* and density columns that differ from the library's.
    static FileValues Of(const Chart& chart);
    FileValues() = default;

    /// The file's value of component `component` of the space for patch
    /// `index` where the library holds another: the cell's number, or NaN
    /// for a cell that is no number. Nothing where the library's value stands.
    std::optional<double> Correction(std::size_t index, Space space, std::size_t component) const;
    /// Every correction: (patch index, Space as int, component) to the value.
    using Key = std::tuple<std::size_t, int, std::size_t>;
    const std::map<Key, double>& Corrections() const { return corrections_; }
    /// The cells of those columns that hold no number, in row order.
    const std::vector<TextCell>& TextCells() const { return textCells_; }

private:
    std::map<Key, double> corrections_;
    std::vector<TextCell> textCells_;
};

/// The cells of the chart's spectral columns that hold no number, which the
/// library read as no value (NaN), in row and column order.
std::vector<TextCell> SpectralTextCells(const Chart& chart);

/// The digits after the decimal point of a number as written ("99.90": 2,
/// "1e-3": 0).
int WrittenDecimals(const std::string& text);

/// Whether the cell stands in a spectral column.
bool IsSpectralTextCell(const TextCell& cell);

/// "line 9, column 11: LAB_A of sample 2 holds the text "n/a", not a number"
std::string DescribeTextCell(const TextCell& cell);

} // namespace chartkit
