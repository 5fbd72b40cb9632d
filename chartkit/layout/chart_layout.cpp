/*
 * Works out a chart's printed grid from LayoutFacts, trying sources in turn. Letter-number texts
 * in SAMPLE_LOC, then SAMPLE_ID, go through ParseLocation and FromLocations; failing those,
 * FromKeywordsOrSquare reads header keywords and falls back to a square grid. Labels and page
 * breaks are then added to whichever layout won. StripIndex and StripName convert between strip
 * letters and zero-based indices. Keyword lookups take the last line of a key.
 */
#include "chartkit/layout/chart_layout.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>
#include <utility>

#include "chartkit/model/chart_model.h"

namespace chartkit {

namespace {

// Bounds on what a file may ask for: a grid of at most a million cells, no
// side and no patch number beyond 9999, so that a picture stays drawable.
constexpr long long kLargestGrid = 1000000;
constexpr int kLargestNumber = 9999;

bool IsUpper(char c) {
    return c >= 'A' && c <= 'Z';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string Upper(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return text;
}

std::string Unquoted(const std::string& value) {
    std::string text = value;
    const auto first = text.find_first_not_of(" \t");
    const auto last = text.find_last_not_of(" \t");
    text = first == std::string::npos ? "" : text.substr(first, last - first + 1);
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
        text = text.substr(1, text.size() - 2);
    }
    return text;
}

const std::string* Keyword(const LayoutFacts& facts, const std::string& key) {
    // Searching from the back makes the last line of a repeated key win.
    for (auto it = facts.keywords.rbegin(); it != facts.keywords.rend(); ++it) {
        if (it->first == key) {
            return &it->second;
        }
    }
    return nullptr;
}

// A whole number from 1 to `largest` that a keyword's value holds alone.
std::optional<int> PositiveNumber(const std::string& text, long long largest) {
    // The nine-digit limit keeps std::stoll far from overflow. Signs, inner blanks, decimals and
    // zero are all rejected.
    const std::string value = Unquoted(text);
    if (value.empty() || value.size() > 9 ||
        !std::all_of(value.begin(), value.end(), [](char c) { return IsDigit(c); })) {
        return std::nullopt;
    }
    const long long number = std::stoll(value);
    if (number < 1 || number > largest) {
        return std::nullopt;
    }
    return static_cast<int>(number);
}

std::optional<int> KeywordNumber(const LayoutFacts& facts, const std::string& key) {
    const std::string* value = Keyword(facts, key);
    return value ? PositiveNumber(*value, kLargestNumber) : std::nullopt;
}

// The strips of each page from PASSES_IN_STRIPS2 ("8,8,8,3"); empty when the
// keyword is missing or malformed.
std::vector<int> PageStrips(const LayoutFacts& facts) {
    const std::string* value = Keyword(facts, "PASSES_IN_STRIPS2");
    std::vector<int> pages;
    if (!value) {
        return pages;
    }
    const std::string text = Unquoted(*value);
    std::size_t start = 0;
    // Using `<=` also reads the piece after the last comma. A trailing comma or empty text
    // therefore yields an empty piece, which rejects the whole list. "8,8,8,3" gives {8, 8, 8, 3}.
    while (start <= text.size()) {
        const auto comma = std::min(text.find(',', start), text.size());
        const auto count = PositiveNumber(text.substr(start, comma - start), kLargestNumber);
        if (!count) {
            return {};
        }
        pages.push_back(*count);
        start = comma + 1;
    }
    return pages;
}

std::vector<std::string> Numbered(int count, int first) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
        names.push_back(std::to_string(first + i));
    }
    return names;
}

void SetPages(const LayoutFacts& facts, ChartLayout& layout) {
    const std::vector<int> pages = PageStrips(facts);
    // A single count is one page and needs no split. Counts whose sum differs from the grid's rows
    // are ignored, so pages are only set when they describe the chosen grid exactly.
    if (pages.size() < 2) {
        return;
    }
    long long total = 0;
    for (const int strips : pages) {
        total += strips;
    }
    if (total != layout.rows) {
        return;
    }
    int row = 0;
    // Each start is the running sum of the earlier pages: "8,8,8,3" over 27 rows gives 8, 16 and
    // 24.
    for (std::size_t i = 0; i + 1 < pages.size(); ++i) {
        row += pages[i];
        layout.pageStarts.push_back(row);
    }
}

// Places from letter-number locations; none unless every patch has one of its own.
// With `numberIsStrip` the number names the strip (the row) and the letters
// the patch in it.
std::optional<ChartLayout> FromLocations(const std::vector<std::string>& texts,
                                         std::size_t patchCount, bool numberIsStrip) {
    // Every patch needs its own text, and an empty chart yields nothing, so the caller moves on to
    // the next source.
    if (texts.size() != patchCount || patchCount == 0) {
        return std::nullopt;
    }
    std::vector<Location> locations;
    int lowest = kLargestNumber;
    int strips = 0;
    int numbers = 0;
    for (const std::string& text : texts) {
        const auto location = ParseLocation(text);
        if (!location) {
            return std::nullopt;
        }
        locations.push_back(*location);
        lowest = std::min(lowest, location->number);
        strips = std::max(strips, location->strip + 1);
        numbers = std::max(numbers, location->number);
    }
    // Numbering starts at 1 unless some location uses 0, in which case column 0 exists. A01..A24
    // with B01..B24 gives 2 rows of 24 columns.
    const int first = std::min(lowest, 1);
    ChartLayout layout;
    layout.rows = strips;
    layout.columns = numbers - first + 1;
    if (numberIsStrip) {
        std::swap(layout.rows, layout.columns);
    }
    // The product is taken in long long, so an oversized grid is rejected rather than overflowing.
    if (static_cast<long long>(layout.rows) * layout.columns > kLargestGrid) {
        return std::nullopt;
    }
    std::set<std::pair<int, int>> taken;
    for (const Location& location : locations) {
        const PatchPlace place = numberIsStrip
                                     ? PatchPlace{location.number - first, location.strip}
                                     : PatchPlace{location.strip, location.number - first};
        // Two patches naming the same cell reject the whole layout, and LayOut then tries the next
        // source.
        if (!taken.insert({place.row, place.column}).second) {
            return std::nullopt;
        }
        layout.places.push_back(place);
    }
    // The letters as the file writes them ("2A" or "AA"), else as StripName does.
    std::vector<std::string> letters;
    for (int strip = 0; strip < strips; ++strip) {
        letters.push_back(StripName(strip));
    }
    // This second parse repeats the one above on the same texts; upper-casing changes nothing
    // StripIndex reads. The last text of each strip sets its name. For "2A05" the digit search
    // starts after the leading digit, giving "2A".
    for (const std::string& text : texts) {
        const std::string value = Upper(Unquoted(text));
        const auto location = ParseLocation(value);
        letters[static_cast<std::size_t>(location->strip)] =
            value.substr(0, value.find_first_of("0123456789", IsDigit(value[0]) ? 1 : 0));
    }
    layout.rowNames = numberIsStrip ? Numbered(layout.rows, first) : letters;
    layout.columnNames = numberIsStrip ? letters : Numbered(layout.columns, first);
    return layout;
}

// Whether the index patterns say that strips are numbered and the patches in
// them lettered (STRIP_INDEX_PATTERN "0-9,...", PATCH_INDEX_PATTERN "A-Z, ...").
bool NumberedStrips(const LayoutFacts& facts) {
    const std::string* strip = Keyword(facts, "STRIP_INDEX_PATTERN");
    const std::string* patch = Keyword(facts, "PATCH_INDEX_PATTERN");
    if (!strip || !patch) {
        return false;
    }
    const std::string stripPattern = Unquoted(*strip);
    const std::string patchPattern = Unquoted(*patch);
    return !stripPattern.empty() && IsDigit(stripPattern[0]) && !patchPattern.empty() &&
           IsUpper(patchPattern[0]);
}

// Rows of `length` patches in sample order; with `columnFirst` the patches
// fill each column before the next.
ChartLayout InRows(std::size_t patchCount, int length, bool columnFirst = false) {
    ChartLayout layout;
    // Zero patches are treated as one, so the grid has at least one row and one column.
    const int count = static_cast<int>(std::max<std::size_t>(patchCount, 1));
    if (columnFirst) {
        layout.rows = length;
        layout.columns = (count + length - 1) / length;
    } else {
        layout.columns = length;
        layout.rows = (count + length - 1) / length;
    }
    // Row-first, 10 patches in rows of 4 give 3 rows, with patch 9 at row 2, column 1.
    // Column-first with 4 rows gives 3 columns, with patch 9 at row 1, column 2.
    for (int i = 0; i < static_cast<int>(patchCount); ++i) {
        layout.places.push_back(columnFirst ? PatchPlace{i % length, i / length}
                                            : PatchPlace{i / length, i % length});
    }
    layout.rowNames = Numbered(layout.rows, 1);
    layout.columnNames = Numbered(layout.columns, 1);
    return layout;
}

std::vector<std::string> Labels(const LayoutFacts& facts) {
    std::vector<std::string> labels;
    for (std::size_t i = 0; i < facts.patchCount; ++i) {
        // Each label falls back separately. A list whose size differs from the patch count is
        // ignored entirely.
        if (facts.sampleLocations.size() == facts.patchCount && !facts.sampleLocations[i].empty()) {
            labels.push_back(facts.sampleLocations[i]);
        } else if (facts.sampleIds.size() == facts.patchCount && !facts.sampleIds[i].empty()) {
            labels.push_back(facts.sampleIds[i]);
        } else {
            labels.push_back(std::to_string(i + 1));
        }
    }
    return labels;
}

ChartLayout FromKeywordsOrSquare(const LayoutFacts& facts) {
    const std::size_t count = facts.patchCount;
    // LGOROWLENGTH takes precedence over the strip and column keywords below.
    if (const auto length = KeywordNumber(facts, "LGOROWLENGTH")) {
        ChartLayout layout = InRows(count, *length);
        layout.source = "LGOROWLENGTH " + std::to_string(*length);
        return layout;
    }
    const auto strips = KeywordNumber(facts, "NUMBER_OF_STRIPS");
    const auto columns = KeywordNumber(facts, "NUMBER_OF_COLS");
    // The stated strips times columns must hold every patch. The rows InRows computes are then
    // replaced by the stated strips, which are at least as many.
    if (strips && columns &&
        static_cast<long long>(*strips) * *columns >= static_cast<long long>(count) &&
        static_cast<long long>(*strips) * *columns <= kLargestGrid) {
        ChartLayout layout = InRows(count, *columns);
        layout.rows = *strips;
        layout.rowNames = Numbered(layout.rows, 1);
        layout.source = "NUMBER_OF_STRIPS and NUMBER_OF_COLS";
        return layout;
    }
    const auto steps = KeywordNumber(facts, "STEPS_IN_PASS");
    const std::vector<int> pages = PageStrips(facts);
    long long passes = 0;
    for (const int strips2 : pages) {
        passes += strips2;
    }
    // The passes are the sum of the PASSES_IN_STRIPS2 counts. Bounding them by 9999 makes the int
    // casts below exact.
    if (steps && passes > 0 && passes <= kLargestNumber &&
        passes * *steps >= static_cast<long long>(count) && passes * *steps <= kLargestGrid) {
        const std::string* order = Keyword(facts, "INDEX_ORDER");
        // With PATCH_THEN_STRIP, sample order fills each column across the strips before moving to
        // the next column.
        const bool patchFirst = order && Unquoted(*order) == "PATCH_THEN_STRIP";
        ChartLayout layout =
            patchFirst ? InRows(count, static_cast<int>(passes), true) : InRows(count, *steps);
        layout.rows = static_cast<int>(passes);
        layout.columns = *steps;
        layout.rowNames.clear();
        for (int strip = 0; strip < layout.rows; ++strip) {
            layout.rowNames.push_back(StripName(strip));
        }
        layout.columnNames = Numbered(layout.columns, 1);
        layout.source = "STEPS_IN_PASS and PASSES_IN_STRIPS2";
        return layout;
    }
    // The side is ceil(sqrt(count)): 50 patches give side 8 and 7 rows.
    const int side = std::max(1, static_cast<int>(std::ceil(std::sqrt(
                                     static_cast<double>(std::max<std::size_t>(count, 1))))));
    ChartLayout layout = InRows(count, side);
    layout.source = "a square grid: the file does not say how the chart is printed";
    return layout;
}

} // namespace

std::optional<int> StripIndex(const std::string& letters) {
    const std::string text = Upper(letters);
    if (text.size() == 1 && IsUpper(text[0])) {
        return text[0] - 'A';
    }
    if (text.size() == 2 && IsUpper(text[0]) && IsUpper(text[1])) {
        // Two letters continue after Z: "AA" 26, "AZ" 51, "BA" 52.
        return (text[0] - 'A' + 1) * 26 + (text[1] - 'A');
    }
    if (text.size() == 2 && text[0] >= '2' && text[0] <= '9' && IsUpper(text[1])) {
        // The digit minus 1 counts blocks of 26, so "2A" is 26, the same as "AA", and "3A" is 52.
        return (text[0] - '1') * 26 + (text[1] - 'A');
    }
    return std::nullopt;
}

std::string StripName(int index) {
    // For 26 and above the index is written as two letters: 27 gives 'A' + 1 - 1 and 'A' + 1, that
    // is "AB".
    if (index < 26) {
        return std::string(1, static_cast<char>('A' + index));
    }
    return std::string(1, static_cast<char>('A' + index / 26 - 1)) +
           static_cast<char>('A' + index % 26);
}

std::optional<Location> ParseLocation(const std::string& text) {
    const std::string value = Unquoted(text);
    std::size_t split = 0;
    while (split < value.size() && !IsDigit(value[split])) {
        ++split;
    }
    // The digit-led strip names ("2A") hold a digit before their letter.
    if (split == 0 && value.size() >= 2 && IsDigit(value[0]) &&
        std::isalpha(static_cast<unsigned char>(value[1]))) {
        split = 2;
    }
    const std::string digits = value.substr(split);
    // At most four digits keeps the number within 9999. "A0" parses, with number 0.
    if (split == 0 || digits.empty() || digits.size() > 4 ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return IsDigit(c); })) {
        return std::nullopt;
    }
    // The letter part must satisfy StripIndex, so "ABC1" or "A-1" yields no location.
    const auto strip = StripIndex(value.substr(0, split));
    if (!strip) {
        return std::nullopt;
    }
    return Location{*strip, std::stoi(digits)};
}

ChartLayout LayOut(const LayoutFacts& facts) {
    const bool numberIsStrip = NumberedStrips(facts);
    std::optional<ChartLayout> layout =
        FromLocations(facts.sampleLocations, facts.patchCount, numberIsStrip);
    if (layout) {
        layout->source = "SAMPLE_LOC";
    } else if ((layout = FromLocations(facts.sampleIds, facts.patchCount, numberIsStrip))) {
        layout->source = "SAMPLE_ID";
    } else {
        layout = FromKeywordsOrSquare(facts);
    }
    layout->labels = Labels(facts);
    // Pages are checked against the rows of whichever layout won.
    SetPages(facts, *layout);
    return *layout;
}

// Gathers the facts from a loaded chart; an empty SAMPLE_LOC or SAMPLE_ID list fails
// FromLocations' size check.
ChartLayout LayOut(const Chart& chart) {
    LayoutFacts facts;
    facts.patchCount = chart.Patches().size();
    facts.sampleLocations = chart.Loaded().ColumnText("SAMPLE_LOC");
    facts.sampleIds = chart.SampleIds();
    facts.keywords = chart.Keywords();
    return LayOut(facts);
}

} // namespace chartkit
