/*
 * Scans a chart's text and records where things stand: skipped sections, NUMBER_OF_FIELDS and
 * NUMBER_OF_SETS, each data format with the field names gathered so far, and every row of the
 * first data block. For each row it keeps the value count and any quoted value holding a blank.
 * The scan stops at a section never closed, at a data format without an end, or at a field count
 * that differs. ExplainReadFailure then turns a reader result code and the scan into a message
 * naming lines, falling back to DescribeReadResult.
 */
#include "chartkit/tables/chart_scan.h"

#include <algorithm>
#include <limits>
#include <set>

#include "chartkit/errors/result_messages.h"
#include "chartkit/files/file_paths.h"
#include "chartkit/tables/chart_lines.h"
#include "chartkit/text/utf8_text.h"

namespace chartkit {
namespace {

// The value of a keyword line with its double quotes removed, as written.
std::string KeywordText(const std::vector<LineToken>& tokens) {
    std::string value;
    // Only the second token is used, so a value written with blanks keeps its first piece; a
    // keyword alone gives an empty text.
    if (tokens.size() > 1) {
        for (const char c : tokens[1].text) {
            if (c != '"') {
                value += c;
            }
        }
    }
    return value;
}

// The whole number such a value reads as in the library: leading white space,
// a sign and digits up to the first other character, 0 without digits, and a
// value beyond the 32-bit range clamped to it.
int KeywordNumber(const std::string& value) {
    // Examples: "  -12abc" reads -12, while "abc" and an all-blank value read 0.
    std::size_t i = value.find_first_not_of(" \t\n\v\f\r");
    if (i == std::string::npos) {
        return 0;
    }
    const bool negative = value[i] == '-';
    if (value[i] == '+' || value[i] == '-') {
        ++i;
    }
    // The negative limit is 2147483648, which fits a long long and negates to INT_MIN. min keeps
    // the magnitude from growing further, so "99999999999" reads 2147483647.
    const long long limit = negative ? -static_cast<long long>(std::numeric_limits<int>::min())
                                     : std::numeric_limits<int>::max();
    long long magnitude = 0;
    for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i) {
        magnitude = std::min(magnitude * 10 + (value[i] - '0'), limit);
    }
    return static_cast<int>(negative ? -magnitude : magnitude);
}

std::string Line(int number) {
    return "line " + std::to_string(number);
}

// The first "..." of `line` that holds a blank or a tab.
void FindQuotedBlank(std::string_view line, DataRowInfo& row) {
    std::size_t open = line.find('"');
    while (open != std::string_view::npos) {
        // An opening quote without a partner ends the search with nothing found.
        const std::size_t close = line.find('"', open + 1);
        if (close == std::string_view::npos) {
            return;
        }
        const std::string_view inner = line.substr(open + 1, close - open - 1);
        if (inner.find_first_of(" \t") != std::string_view::npos) {
            row.quotedWithBlank = std::string(line.substr(open, close - open + 1));
            // The column is 1-based and counts display width, so wide characters before the quote
            // count with their width.
            row.quotedColumn = static_cast<int>(DisplayWidth(line.substr(0, open))) + 1;
            return;
        }
        // The search resumes after the closing quote, so quotes pair up as open, close, open.
        open = line.find('"', close + 1);
    }
}

} // namespace

ChartScan ScanChartText(const std::string& text, int firstLine) {
    ChartScan scan;
    scan.readable = true;
    const ChartLines lines(text);
    scan.lineCount = static_cast<int>(lines.Count());
    // The first line gets the number firstLine, so lastLine is firstLine + lineCount - 1, and
    // number() maps an index the same way.
    scan.lastLine = firstLine + scan.lineCount - 1;
    const std::size_t count = lines.Count();
    auto number = [firstLine](std::size_t i) { return static_cast<int>(i) + firstLine; };
    int fieldsValue = 0;
    int fieldsLine = 0;
    std::set<std::string> names;
    for (std::size_t i = 0; i < count; ++i) {
        const auto tokens = SplitTokens(lines.Line(i));
        if (tokens.empty()) {
            continue;
        }
        scan.empty = false;
        const std::string_view key = tokens[0].text;
        if (key == "BEGIN_DEVICE_CONTROL_SEQUENCE" || key == "BEGIN_MEASUREMENT_SCRIPT" ||
            key == "BEGIN_REPORTING_FORMAT" || key == "BEGIN_TARGET_FORMAT") {
            // substr(6) drops "BEGIN_", giving for instance END_MEASUREMENT_SCRIPT.
            const std::string end = "END_" + std::string(key.substr(6));
            // A device control sequence ends only at a line that is exactly its END keyword; the
            // other sections end at a line whose first value is that keyword.
            const bool wholeLine = key == "BEGIN_DEVICE_CONTROL_SEQUENCE";
            std::size_t j = i + 1;
            for (; j < count; ++j) {
                const auto words = SplitTokens(lines.Line(j));
                if (wholeLine ? lines.Line(j) == end : !words.empty() && words[0].text == end) {
                    break;
                }
            }
            // An unclosed section is reported, and nothing after it is scanned.
            if (j >= count) {
                scan.openSection = std::string(key);
                scan.openSectionLine = number(i);
                return scan;
            }
            // Jumps to the END line; the loop's ++i then moves past it.
            i = j;
        } else if (key == "NUMBER_OF_FIELDS" && scan.dataBeginLine == 0) {
            // Read only before the first BEGIN_DATA; a later NUMBER_OF_FIELDS line replaces an
            // earlier one.
            fieldsValue = KeywordNumber(KeywordText(tokens));
            fieldsLine = number(i);
        } else if (key == "NUMBER_OF_SETS") {
            const std::string text = KeywordText(tokens);
            const int value = KeywordNumber(text);
            // The first value below 1 is kept for its message, and separately the first
            // NUMBER_OF_SETS line, whatever its value.
            if (value < 1 && scan.badSetsLine == 0) {
                scan.badSetsLine = number(i);
            }
            if (scan.setsLine == 0) {
                scan.setsValue = value;
                scan.setsText = text;
                scan.setsLine = number(i);
            }
        } else if (key == "BEGIN_DATA_FORMAT") {
            // The reader adds the names of every data format to one set and
            // checks the count against NUMBER_OF_FIELDS at the end of each block.
            scan.formatBeginLine = number(i);
            // formatBeginLine follows the latest block while firstFormatLine keeps the first,
            // which lets the message tell one block from several.
            if (scan.firstFormatLine == 0) {
                scan.firstFormatLine = number(i);
            }
            // Reset so that a later block left open is reported even when an earlier one closed.
            scan.formatEndLine = 0;
            std::size_t j = i + 1;
            for (; j < count; ++j) {
                const auto fields = SplitTokens(lines.Line(j));
                if (!fields.empty() && fields[0].text == "END_DATA_FORMAT") {
                    scan.formatEndLine = number(j);
                    break;
                }
                for (const auto& name : fields) {
                    // Names are upper-cased into one set shared by all blocks, so "RGB_R" and
                    // "rgb_r", or a name repeated in a second block, count once.
                    names.insert(UpperAscii(name.text));
                }
            }
            scan.formatFieldCount = static_cast<int>(names.size());
            scan.formatFieldsValue = fieldsValue;
            scan.formatFieldsLine = fieldsLine;
            // A block without END_DATA_FORMAT stops the scan with formatEndLine still 0.
            if (scan.formatEndLine == 0) {
                return scan;
            }
            // Without NUMBER_OF_FIELDS, the block's count becomes the value later blocks are
            // checked against; fieldsLine 0 makes the message say a data format set it.
            if (fieldsValue == 0) {
                fieldsValue = scan.formatFieldCount;
                fieldsLine = 0;
            } else if (fieldsValue != scan.formatFieldCount) {
                // A count that differs from NUMBER_OF_FIELDS stops the scan, leaving the figures
                // for the message.
                return scan;
            }
            i = j;
        } else if (key == "BEGIN_DATA" && scan.dataBeginLine == 0) {
            // Only the first data block is scanned; fieldsValue here is either NUMBER_OF_FIELDS or
            // the count a data format supplied.
            scan.dataBeginLine = number(i);
            scan.fieldsValue = fieldsValue;
            std::size_t j = i + 1;
            for (; j < count; ++j) {
                const auto values = SplitTokens(lines.Line(j));
                // Blank lines inside the block are not rows.
                if (values.empty()) {
                    continue;
                }
                if (values[0].text == "END_DATA") {
                    scan.dataEndLine = number(j);
                    break;
                }
                DataRowInfo row;
                row.line = number(j);
                row.valueCount = static_cast<int>(values.size());
                FindQuotedBlank(lines.Line(j), row);
                scan.rows.push_back(row);
            }
            // Without END_DATA, j equals count and dataEndLine stays 0, which ends the scan.
            i = j;
        }
    }
    return scan;
}

ChartScan ScanChartFile(const std::string& utf8Path) {
    std::string text;
    if (!ReadRegularFile(utf8Path, text)) {
        // A file that cannot be read gives a default scan without passing through ScanChartText,
        // so readable is not set to true here.
        return ChartScan{};
    }
    return ScanChartText(text);
}

std::string ExplainQuotedBlank(const DataRowInfo& row) {
    if (row.quotedWithBlank.empty()) {
        return "";
    }
    // The quoted text itself is split as a row would be: "red ink" in quotes gives two values.
    const std::size_t pieces = SplitTokens(row.quotedWithBlank).size();
    return "the quoted value " + row.quotedWithBlank + " (" + Line(row.line) + ", column " +
           std::to_string(row.quotedColumn) +
           ") holds a blank, and values are separated at blanks even inside double quotes, "
           "so it counts as " +
           std::to_string(pieces) + " values";
}

std::string ExplainReadFailure(int code, const ChartScan& scan) {
    switch (code) {
    case 5:
        // An unclosed data format is named first; after that comes a field count that differs from
        // NUMBER_OF_FIELDS.
        if (scan.formatBeginLine != 0 && scan.formatEndLine == 0) {
            return "the data format that begins on " + Line(scan.formatBeginLine) +
                   " has no END_DATA_FORMAT";
        }
        if (scan.formatBeginLine != 0 && scan.formatFieldsValue != 0) {
            const std::string fields =
                scan.formatFieldsLine != 0
                    ? "NUMBER_OF_FIELDS on " + Line(scan.formatFieldsLine) + " is "
                    : "the data format before it set NUMBER_OF_FIELDS to ";
            // When several blocks were read, the names counted are those of all blocks together,
            // and the message says so.
            if (scan.formatBeginLine != scan.firstFormatLine) {
                return "the data formats on " + Line(scan.firstFormatLine) + " and " +
                       Line(scan.formatBeginLine) + " together name " +
                       std::to_string(scan.formatFieldCount) + " different fields (one table " +
                       "has one data format) but " + fields +
                       std::to_string(scan.formatFieldsValue);
            }
            return "the data format on " + Line(scan.formatBeginLine) + " names " +
                   std::to_string(scan.formatFieldCount) + " different fields but " + fields +
                   std::to_string(scan.formatFieldsValue);
        }
        break;
    case 6:
        if (scan.badSetsLine != 0) {
            return "NUMBER_OF_SETS on " + Line(scan.badSetsLine) + " is below 1";
        }
        break;
    case 7:
        if (scan.dataBeginLine != 0) {
            return "the data block that begins on " + Line(scan.dataBeginLine) +
                   " ends before END_DATA (the file ends on " + Line(scan.lastLine) + ")";
        }
        break;
    case 8:
        for (std::size_t r = 0; r < scan.rows.size(); ++r) {
            const DataRowInfo& row = scan.rows[r];
            // The first row whose value count differs from the field count is named, with the
            // quoted-blank reason where one was found; only when every row matches is the set
            // count compared.
            if (row.valueCount != scan.fieldsValue) {
                const std::string quoted = ExplainQuotedBlank(row);
                return "row " + std::to_string(r + 1) + " (" + Line(row.line) + ") has " +
                       std::to_string(row.valueCount) + " values but NUMBER_OF_FIELDS is " +
                       std::to_string(scan.fieldsValue) + (quoted.empty() ? "" : ": " + quoted);
            }
        }
        if (scan.dataBeginLine != 0 && scan.setsLine != 0) {
            return "NUMBER_OF_SETS on " + Line(scan.setsLine) + " is " + scan.setsText +
                   " but the data block on " + Line(scan.dataBeginLine) + " holds " +
                   std::to_string(scan.rows.size()) + (scan.rows.size() == 1 ? " row" : " rows");
        }
        break;
    case 9:
        // Checked in this order: an empty file, an unclosed section, no BEGIN_DATA, then a data
        // format or NUMBER_OF_SETS missing before it.
        if (scan.readable && scan.empty) {
            return "the file is empty";
        }
        if (scan.openSectionLine != 0) {
            return "the section " + scan.openSection + " on " + Line(scan.openSectionLine) +
                   " is never closed, so the file has no data block";
        }
        if (scan.dataBeginLine == 0) {
            return "the file has no data block (no BEGIN_DATA line)";
        }
        if (scan.firstFormatLine == 0 || scan.firstFormatLine > scan.dataBeginLine) {
            return "BEGIN_DATA on " + Line(scan.dataBeginLine) + " comes before the data format";
        }
        if (scan.setsLine == 0 || scan.setsLine > scan.dataBeginLine) {
            return "BEGIN_DATA on " + Line(scan.dataBeginLine) + " comes before NUMBER_OF_SETS";
        }
        break;
    default:
        break;
    }
    // Any case whose conditions do not hold, and any other code, gets the general text for the
    // code.
    return DescribeReadResult(code);
}

} // namespace chartkit
