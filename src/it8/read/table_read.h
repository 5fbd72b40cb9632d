// What the chart layer tells the reader when it has the reader build a chart
// from text it holds already, and what the reader tells back: an internal
// entry of the library, not exported (hosts read files by path).
#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "it8/text/tokens.h"

namespace it8 {

constexpr std::size_t kNoLine = std::numeric_limits<std::size_t>::max();

/// Beyond the reader's own rules. The defaults read as ReadChartFile reads.
struct TableReadOptions {
    /// How the values of data rows are told apart.
    text::Dialect dialect = text::Dialect::Blanks;
    /// Count the data format's columns (not its distinct names, which may differ
    /// only in case) against NUMBER_OF_FIELDS, and where the two disagree read
    /// by the format's columns (TableReadReport::statedFields says so), as
    /// other programs' readers do.
    bool fieldsFromFormat = false;
    /// The name each data-format column is read under, in column order, where
    /// it is not the file's (an empty list: the file's names).
    std::vector<std::string> fieldNames;
    /// Spectral values are divided by this; a cell that is no number
    /// (text::CellNumber) is then read as NaN.
    double spectralDivisor = 1.0;
    /// A spectral cell that is no number is read as NaN rather than as the
    /// number it starts with (0 for text).
    bool spectralTextAsNan = false;
    /// The largest spectral value TableReadReport::largestSpectral counts.
    double largestSpectralCounted = std::numeric_limits<double>::infinity();
};

/// Why a data row could not be read.
enum class RowFault {
    None,
    ValueCount,      ///< its values are not NUMBER_OF_FIELDS
    FormatBeyondRow, ///< the format reads columns the row does not hold
    TooManyRows,     ///< more rows than sample numbers
};

/// Where the read went and where it stopped; line numbers are 0-based indexes
/// of the lines served (kNoLine: none). Filled as far as the read came.
struct TableReadReport {
    bool anyValue = false;          ///< a line with a value was seen
    std::size_t lastLine = kNoLine; ///< the last line served
    std::size_t firstFormatLine = kNoLine;
    std::size_t formatLine = kNoLine;    ///< BEGIN_DATA_FORMAT of the format read last
    std::size_t formatEndLine = kNoLine; ///< its END_DATA_FORMAT
    int formatFieldCount = 0;            ///< distinct names of the formats so far
    int formatColumns = 0;               ///< columns of the format read last
    int formatFieldsValue = 0;           ///< NUMBER_OF_FIELDS in force at its end
    std::size_t fieldsLine = kNoLine;    ///< the NUMBER_OF_FIELDS line in force
    std::size_t longNameLine = kNoLine;  ///< a format line with a name too long to be one
    /// With fieldsFromFormat: NUMBER_OF_FIELDS as stated where the format's
    /// columns were read instead (0: they agreed, or it was not stated).
    int statedFields = 0;
    std::size_t setsLine = kNoLine; ///< the first NUMBER_OF_SETS
    std::string setsText;           ///< its value as written, without double quotes
    std::size_t badSetsLine = kNoLine;
    std::size_t dataLine = kNoLine; ///< BEGIN_DATA of the block read last
    std::size_t rowsInBlock = 0;    ///< data rows of that block so far
    int fieldsAtData = 0;           ///< NUMBER_OF_FIELDS when that block began
    RowFault rowFault = RowFault::None;
    std::size_t faultRowLine = kNoLine;
    std::size_t faultRowValues = 0;
    std::string openSection; ///< a section the text ends inside
    std::size_t openSectionLine = kNoLine;
    /// The largest finite spectral value read, up to largestSpectralCounted (0: none).
    double largestSpectral = 0.0;
    /// Spectral cells read as NaN because they hold no number: (0-based row of
    /// the block, column).
    std::vector<std::pair<std::size_t, std::size_t>> spectralText;
};

} // namespace it8
