// What each line of chart text is, line after line: the one place that knows
// how header keywords, the sections passed over, the data format and the data
// block follow each other. The reader builds its chart from these roles and
// the chart layer finds a file's tables by them, so both see the same
// structure in the same bytes.
#pragma once

#include <string_view>

namespace it8::text {

enum class LineRole {
    Blank,        ///< no value (in a device-control section: nothing but line feeds)
    Keyword,      ///< a header line: its first value is the key
    SectionOpen,  ///< BEGIN_ of a section the reader captures or passes over
    SectionLine,  ///< a line inside such a section
    SectionClose, ///< its END_ line
    FormatOpen,   ///< BEGIN_DATA_FORMAT
    FormatNames,  ///< a line of field names
    FormatClose,  ///< END_DATA_FORMAT
    DataOpen,     ///< BEGIN_DATA
    Row,          ///< a data row
    DataClose,    ///< END_DATA
};

/// Where the walk stands between two lines.
enum class ChartPart { Header, Section, DeviceControl, Format, Data };

class ChartGrammar {
public:
    /// The role of the next line, from its text and its first value (empty for
    /// a line without any). The device-control section takes its lines whole:
    /// only a line that is END_DEVICE_CONTROL_SEQUENCE and nothing else closes
    /// it. The other sections close at the line whose first value is their
    /// END_ word, the data format at END_DATA_FORMAT, the data block at END_DATA.
    LineRole Next(std::string_view line, std::string_view first);
    /// Where the walk stands after the lines given so far.
    ChartPart Inside() const { return part_; }
    /// The BEGIN_ word of the section the walk is inside, else empty.
    std::string_view OpenSection() const { return section_; }

private:
    ChartPart part_ = ChartPart::Header;
    std::string_view section_; // a literal of the grammar, never the text's
    std::string_view sectionEnd_;
};

/// Whether a header key opens a section the reader captures or passes over.
bool IsSectionWord(std::string_view key);

} // namespace it8::text
