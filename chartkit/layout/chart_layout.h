// Where each patch of a chart stands on the printed sheet, as far as the file
// says: sample locations (SAMPLE_LOC, or sample ids) of the letter-number form
// "A1" / "A01" / "AA12" (the letters name the strip, drawn as a row, and the
// number the patch in it, drawn as a column; the other way round where
// STRIP_INDEX_PATTERN begins with digits and PATCH_INDEX_PATTERN with
// letters), a row length (LGOROWLENGTH), strips and
// columns (NUMBER_OF_STRIPS and NUMBER_OF_COLS, or STEPS_IN_PASS and the
// strips of PASSES_IN_STRIPS2 in sample order); a square grid only when nothing
// says otherwise. PASSES_IN_STRIPS2 with several counts ("8,8,8,3") splits the
// strips into the pages they are printed on.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace chartkit {

class Chart;

struct PatchPlace {
    int row = 0; ///< 0-based, the top row first
    int column = 0;
};

struct ChartLayout {
    int rows = 0;
    int columns = 0;
    /// One place per patch in sample order; no two patches share one.
    std::vector<PatchPlace> places;
    /// The id shown on each patch: its SAMPLE_LOC, else its SAMPLE_ID, else its
    /// sample number (1 for the first).
    std::vector<std::string> labels;
    /// The name of each row and column on the sheet ("A", "B" ... and "1", "2"
    /// ... for letter-number locations, row and column numbers otherwise).
    std::vector<std::string> rowNames;
    std::vector<std::string> columnNames;
    /// The first row of each page after the first; empty for one page.
    std::vector<int> pageStarts;
    /// What the layout was taken from, in words ("SAMPLE_LOC", "LGOROWLENGTH
    /// 33", "a square grid: the file does not say how it is printed").
    std::string source;
};

/// What a layout is worked out from: a chart's patch count, its SAMPLE_LOC and
/// SAMPLE_ID texts (empty when the file has no such field) and its header keywords.
struct LayoutFacts {
    std::size_t patchCount = 0;
    std::vector<std::string> sampleLocations;
    std::vector<std::string> sampleIds;
    std::vector<std::pair<std::string, std::string>> keywords; ///< values as in the file
};

/// The strip index of a letter name: "A" 0 ... "Z" 25, "AA" 26 ... "ZZ" 701,
/// and the digit-led form "2A" 26 ... "9Z" 233; none for anything else.
std::optional<int> StripIndex(const std::string& letters);
/// The strip name of an index, as StripIndex reads it back ("A", "AA").
std::string StripName(int index);

/// A location "A01" split into strip index and patch number; none when the text
/// is not of that form (or its number exceeds 9999).
struct Location {
    int strip = 0;
    int number = 0;
};
std::optional<Location> ParseLocation(const std::string& text);

/// The layout of a chart's patches (see above). A grid larger than a million
/// cells is not taken from the file.
ChartLayout LayOut(const LayoutFacts& facts);
ChartLayout LayOut(const Chart& chart);

} // namespace chartkit
