/*
 * Walks chart text line by line as a small state machine. part_ records whether the walk is in the
 * header, a passed-over section, the device-control section, the data format or the data block,
 * and each call classifies one line and moves the state on. Lines must be given in order from the
 * start of the text, since a line's role depends on the lines before it.
 */
#include "it8/text/chart_grammar.h"

#include <iterator>

namespace it8::text {
namespace {

struct Section {
    std::string_view begin;
    std::string_view end;
};

// The device-control entry must stay first, because Next tells it apart from the other sections by
// its address.
constexpr Section kSections[] = {
    {"BEGIN_DEVICE_CONTROL_SEQUENCE", "END_DEVICE_CONTROL_SEQUENCE"},
    {"BEGIN_MEASUREMENT_SCRIPT", "END_MEASUREMENT_SCRIPT"},
    {"BEGIN_REPORTING_FORMAT", "END_REPORTING_FORMAT"},
    {"BEGIN_TARGET_FORMAT", "END_TARGET_FORMAT"},
};

const Section* FindSection(std::string_view key) {
    for (const Section& section : kSections) {
        if (section.begin == key) {
            return &section;
        }
    }
    return nullptr;
}

} // namespace

bool IsSectionWord(std::string_view key) {
    return FindSection(key) != nullptr;
}

LineRole ChartGrammar::Next(std::string_view line, std::string_view first) {
    switch (part_) {
    case ChartPart::DeviceControl:
        // An empty line, or one of line feeds alone, is blank here; any other line stays inside,
        // even one that starts with the END_ word.
        if (line.find_first_not_of('\n') == std::string_view::npos) {
            return LineRole::Blank;
        }
        if (line == sectionEnd_) {
            part_ = ChartPart::Header;
            section_ = {};
            return LineRole::SectionClose;
        }
        return LineRole::SectionLine;
    case ChartPart::Section:
        if (first == sectionEnd_) {
            part_ = ChartPart::Header;
            section_ = {};
            return LineRole::SectionClose;
        }
        return LineRole::SectionLine;
    case ChartPart::Format:
        if (first == "END_DATA_FORMAT") {
            part_ = ChartPart::Header;
            return LineRole::FormatClose;
        }
        // Every line up to END_DATA_FORMAT counts as field names, blank ones included.
        return LineRole::FormatNames;
    case ChartPart::Data:
        if (first.empty()) {
            return LineRole::Blank;
        }
        if (first == "END_DATA") {
            part_ = ChartPart::Header;
            return LineRole::DataClose;
        }
        return LineRole::Row;
    case ChartPart::Header:
        break;
    }
    if (first.empty()) {
        return LineRole::Blank;
    }
    if (const Section* section = FindSection(first)) {
        part_ = section == std::begin(kSections) ? ChartPart::DeviceControl : ChartPart::Section;
        section_ = section->begin;
        sectionEnd_ = section->end;
        return LineRole::SectionOpen;
    }
    if (first == "BEGIN_DATA_FORMAT") {
        part_ = ChartPart::Format;
        return LineRole::FormatOpen;
    }
    if (first == "BEGIN_DATA") {
        part_ = ChartPart::Data;
        return LineRole::DataOpen;
    }
    return LineRole::Keyword;
}

} // namespace it8::text
