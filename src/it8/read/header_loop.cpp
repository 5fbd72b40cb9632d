// The walk over a chart's lines: the grammar says what each line is, and the
// header keywords, the captured device-control lines, the data format and the
// data rows go into the store.
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "it8/it8_reader_writer.h"
#include "it8/read/data_block.h"
#include "it8/text/chart_grammar.h"
#include "patch/text_number.h"

namespace {

std::string WithoutDoubleQuotes(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), '"'), text.end());
    return text;
}

// The values of a line, as views and (for data rows, which are read in place)
// as writable ranges.
// The values of a line as the step that takes it wants them: a data row's as
// spans the reader rewrites in place, any other line's as views.
void TakeValues(const it8::LineSpan& line, it8::text::LineRole role,
                const std::vector<it8::text::Token>& found, std::vector<std::string_view>& views,
                std::vector<it8::LineSpan>& spans) {
    views.clear();
    spans.clear();
    if (role == it8::text::LineRole::Row) {
        // Each member written in place: a span built aside and copied in is
        // stored in two halves and read back whole, which stalls every value.
        spans.resize(found.size());
        for (std::size_t i = 0; i < found.size(); ++i) {
            spans[i].data = line.data + found[i].offset;
            spans[i].size = found[i].text.size();
        }
    } else {
        for (const it8::text::Token& token : found) {
            views.push_back(token.text);
        }
    }
}

} // namespace

void CIT8ReaderWriter::StoreKeywordLine(const std::vector<std::string_view>& tokens) {
    if (tokens.empty()) {
        return;
    }
    std::string value;
    for (std::size_t i = 1; i < tokens.size(); ++i) {
        value.append(tokens[i]);
        value += ' ';
    }
    keywordMap[std::string(tokens.front())] = std::move(value);
}

int CIT8ReaderWriter::StoreNumericKeywordLine(const std::vector<std::string_view>& tokens) {
    StoreKeywordLine(tokens);
    return text_number::ParseIntLenient(
        WithoutDoubleQuotes(keywordMap[std::string(tokens.front())]));
}

int CIT8ReaderWriter::ReadKeywordLine(const std::vector<std::string_view>& tokens, std::size_t line,
                                      it8::TableReadReport& report, bool& setsRead) {
    // Keywords whose whole-number value goes into a layout member of the store.
    struct NumericKeyword {
        std::string_view keyword;
        int CSwatchlogBase::*member;
    };
    static constexpr NumericKeyword numericKeywords[] = {
        {"BORDER_PATCHES", &CIT8ReaderWriter::borderPatches},
        {"UV_CUT_MODE", &CIT8ReaderWriter::uvCutMode},
        {"ZEBRA_RULER_MODE", &CIT8ReaderWriter::zebraRulerMode},
        {"ORIGINAL_NUMBER_OF_SETS", &CIT8ReaderWriter::originalNumberOfSets},
        {"NUMBER_OF_FIELDS", &CIT8ReaderWriter::numberOfFields},
        {"NUMBER_OF_PAGES", &CIT8ReaderWriter::numberOfPages},
        {"PATCHES_PER_PAGE", &CIT8ReaderWriter::patchesPerPage},
        {"DEVICE", &CIT8ReaderWriter::device},
    };
    const std::string_view first = tokens.front();
    if (first == "NUMBER_OF_SETS") {
        if (report.setsLine == it8::kNoLine) {
            report.setsLine = line;
            report.setsText = WithoutDoubleQuotes(tokens.size() > 1 ? std::string(tokens[1]) : "");
        }
        numberOfSets = StoreNumericKeywordLine(tokens);
        if (numberOfSets < 1) {
            report.badSetsLine = line;
            return 6;
        }
        setsRead = true;
    } else if (first == "PROCESSCOLOR_ID") {
        StoreKeywordLine(tokens);
        processColorIds.push_back(WithoutDoubleQuotes(keywordMap[std::string(first)]));
    } else {
        const auto numeric =
            std::find_if(std::begin(numericKeywords), std::end(numericKeywords),
                         [first](const NumericKeyword& k) { return k.keyword == first; });
        if (numeric != std::end(numericKeywords)) {
            this->*(numeric->member) = StoreNumericKeywordLine(tokens);
            if (numeric->member == &CIT8ReaderWriter::numberOfFields) {
                report.fieldsLine = line;
            }
        } else {
            StoreKeywordLine(tokens);
        }
    }
    return 0;
}

// The walk's state over one text: what was read so far and the data block
// open; each line's role says which step takes it.
class CIT8ReaderWriter::ChartWalk {
public:
    ChartWalk(CIT8ReaderWriter& reader, const it8::TableReadOptions& options,
              it8::TableReadReport& report)
        : reader_(reader), options_(options), report_(report) {}

    /// Takes one line in the role the grammar gave it: 0 or the read's code.
    int Take(it8::text::LineRole role, const it8::text::ChartGrammar& grammar, std::size_t index,
             const it8::LineSpan& line, std::vector<std::string_view>& tokens,
             std::vector<it8::LineSpan>& spans) {
        using it8::text::LineRole;
        switch (role) {
        case LineRole::Blank:
        case LineRole::SectionClose:
            return 0;
        case LineRole::SectionOpen:
            report_.openSection = std::string(grammar.OpenSection());
            report_.openSectionLine = index;
            return 0;
        case LineRole::SectionLine:
            if (grammar.Inside() == it8::text::ChartPart::DeviceControl) {
                // A line is taken whole, blanks and tabs included.
                reader_.deviceControlLines.emplace_back(it8::View(line));
            }
            return 0;
        case LineRole::FormatOpen:
        case LineRole::FormatNames:
        case LineRole::FormatClose:
            return Format(role, index, tokens);
        case LineRole::DataOpen:
        case LineRole::Row:
        case LineRole::DataClose:
            return Data(role, index, spans);
        case LineRole::Keyword:
            return reader_.ReadKeywordLine(tokens, index, report_, setsRead_);
        }
        return 0;
    }

    /// The end of the text: 0, or the code of what is left open or unread.
    int Finish(const it8::text::ChartGrammar& grammar) {
        switch (grammar.Inside()) {
        case it8::text::ChartPart::Format:
            return 5; // no END_DATA_FORMAT
        case it8::text::ChartPart::Data:
            return 7; // no END_DATA
        case it8::text::ChartPart::Section:
        case it8::text::ChartPart::DeviceControl:
            break;
        case it8::text::ChartPart::Header:
            report_.openSection.clear();
            report_.openSectionLine = it8::kNoLine;
            break;
        }
        return dataRead_ ? 0 : 9;
    }

private:
    // The data format's lines: its start, names and end.
    int Format(it8::text::LineRole role, std::size_t index,
               const std::vector<std::string_view>& tokens) {
        if (role == it8::text::LineRole::FormatOpen) {
            reader_.dataFormatLine.clear();
            column_ = 0;
            report_.formatLine = index;
            report_.formatEndLine = it8::kNoLine;
            if (report_.firstFormatLine == it8::kNoLine) {
                report_.firstFormatLine = index;
            }
            return 0;
        }
        if (role == it8::text::LineRole::FormatNames) {
            if (reader_.ReadFormatNames(tokens, options_, column_) != 0) {
                report_.longNameLine = index;
                return 5;
            }
            return 0;
        }
        report_.formatEndLine = index;
        if (reader_.CloseDataFormat(column_, options_, report_) != 0) {
            return 5;
        }
        formatRead_ = true;
        return 0;
    }

    // The data block's lines: its start, rows and end.
    int Data(it8::text::LineRole role, std::size_t index, std::vector<it8::LineSpan>& spans) {
        if (role == it8::text::LineRole::DataOpen) {
            report_.dataLine = index;
            report_.rowsInBlock = 0;
            report_.fieldsAtData = reader_.numberOfFields;
            if (!formatRead_ || !setsRead_) {
                return 9;
            }
            block_.emplace(reader_, options_, report_);
            return 0;
        }
        if (role == it8::text::LineRole::Row) {
            return block_->Row(spans, index);
        }
        const int code = block_->Close();
        block_.reset();
        dataRead_ = code == 0 || dataRead_;
        return code;
    }

    CIT8ReaderWriter& reader_;
    const it8::TableReadOptions& options_;
    it8::TableReadReport& report_;
    bool formatRead_ = false;
    bool setsRead_ = false;
    bool dataRead_ = false;
    int column_ = 0; // the data format's columns so far
    std::optional<DataBlock> block_;
};

int CIT8ReaderWriter::ParseChartText(it8::LineSource& source, const it8::TableReadOptions& options,
                                     it8::TableReadReport& report) {
    if (source.AtEnd()) {
        return 9;
    }
    it8::text::ChartGrammar grammar;
    ChartWalk walk(*this, options, report);
    std::vector<it8::text::Token> found;
    std::vector<std::string_view> tokens;
    std::vector<it8::LineSpan> spans;
    it8::LineSpan line;
    // Every read consumes at least one character, so the loop ends at the end of
    // the text whatever the text holds.
    while (source.ReadLine(line)) {
        const std::size_t index = source.LineIndex();
        const bool inData = grammar.Inside() == it8::text::ChartPart::Data;
        it8::text::SplitTokens(it8::View(line), found,
                               inData ? options.dialect : it8::text::Dialect::Blanks);
        const std::string_view first = found.empty() ? std::string_view() : found.front().text;
        report.lastLine = index;
        report.anyValue = report.anyValue || !found.empty();
        const it8::text::LineRole role = grammar.Next(it8::View(line), first);
        TakeValues(line, role, found, tokens, spans);
        if (const int code = walk.Take(role, grammar, index, line, tokens, spans); code != 0) {
            return code;
        }
    }
    return walk.Finish(grammar);
}
