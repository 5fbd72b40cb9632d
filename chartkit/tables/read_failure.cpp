/*
 * Turns a failed read's result code and the reader's TableReadReport into a sentence with file
 * line numbers, and picks the line the failure points at. Report indexes are 0-based within the
 * lines read; Number turns them into file lines by adding firstLine. Each per-code helper returns
 * an empty string when the report lacks what its sentence needs. ExplainReadFailure then falls
 * back to DescribeReadResult's general text for the code.
 */
#include "chartkit/tables/read_failure.h"

#include "chartkit/errors/result_messages.h"
#include "chartkit/text/utf8_text.h"
#include "it8/text/line_rules.h"

namespace chartkit {
namespace {

std::string Line(int number) {
    return "line " + std::to_string(number);
}

int Number(std::size_t index, int firstLine) {
    return index == it8::kNoLine ? 0 : static_cast<int>(index) + firstLine;
}

std::string FormatFailure(const it8::TableReadReport& r, int firstLine) {
    if (r.formatLine == it8::kNoLine) {
        return "";
    }
    const int begin = Number(r.formatLine, firstLine);
    // An overlong name is reported before a missing END_DATA_FORMAT, and both before any
    // field-count mismatch.
    if (r.longNameLine != it8::kNoLine) {
        return "the data format that begins on " + Line(begin) + " names a field on " +
               Line(Number(r.longNameLine, firstLine)) + " longer than " +
               std::to_string(it8::text::kLongestFormatLine) + " characters";
    }
    if (r.formatEndLine == it8::kNoLine) {
        return "the data format that begins on " + Line(begin) + " has no END_DATA_FORMAT";
    }
    // With formatFieldsValue at 0 there is no count to set against the names, so the general
    // message is used.
    if (r.formatFieldsValue == 0) {
        return "";
    }
    // The NUMBER_OF_FIELDS line is cited only when it comes before this format. Otherwise the
    // count is said to come from an earlier format.
    const std::string fields =
        r.fieldsLine != it8::kNoLine && r.fieldsLine < r.formatLine
            ? "NUMBER_OF_FIELDS on " + Line(Number(r.fieldsLine, firstLine)) + " is "
            : "the data format before it set NUMBER_OF_FIELDS to ";
    // A later data format counts its fields together with the first one, so both lines are named.
    if (r.formatLine != r.firstFormatLine) {
        return "the data formats on " + Line(Number(r.firstFormatLine, firstLine)) + " and " +
               Line(begin) + " together name " + std::to_string(r.formatFieldCount) +
               " different fields (one table has one data format) but " + fields +
               std::to_string(r.formatFieldsValue);
    }
    return "the data format on " + Line(begin) + " names " + std::to_string(r.formatFieldCount) +
           " different fields but " + fields + std::to_string(r.formatFieldsValue);
}

std::string RowFailure(const it8::TableReadReport& r, int firstLine) {
    const int data = Number(r.dataLine, firstLine);
    const std::string row = "row " + std::to_string(r.rowsInBlock + 1) + " (" +
                            Line(Number(r.faultRowLine, firstLine)) + ")";
    switch (r.rowFault) {
    case it8::RowFault::ValueCount:
        return row + " has " + std::to_string(r.faultRowValues) +
               " values but NUMBER_OF_FIELDS is " + std::to_string(r.fieldsAtData);
    case it8::RowFault::FormatBeyondRow:
        return row + " has " + std::to_string(r.faultRowValues) +
               " values, fewer than the data format's columns: a field name that repeats "
               "counts once toward NUMBER_OF_FIELDS but takes a column of its own";
    case it8::RowFault::TooManyRows:
        return "the data block on " + Line(data) + " holds more rows than samples can be numbered";
    case it8::RowFault::None:
        break;
    }
    // With no row fault, the text names a NUMBER_OF_SETS that disagrees with the rows in the
    // block. That sentence needs both lines to be known, and the row count is singular or plural
    // to match.
    if (r.dataLine != it8::kNoLine && r.setsLine != it8::kNoLine) {
        return "NUMBER_OF_SETS on " + Line(Number(r.setsLine, firstLine)) + " is " + r.setsText +
               " but the data block on " + Line(data) + " holds " + std::to_string(r.rowsInBlock) +
               (r.rowsInBlock == 1 ? " row" : " rows");
    }
    return "";
}

std::string NoDataFailure(const it8::TableReadReport& r, int firstLine) {
    // The checks run from the broadest cause down: an empty file, a section never closed, no
    // BEGIN_DATA, then BEGIN_DATA ahead of the data format or ahead of NUMBER_OF_SETS. The first
    // that applies is the one reported.
    if (!r.anyValue) {
        return "the file is empty";
    }
    if (r.openSectionLine != it8::kNoLine) {
        return "the section " + r.openSection + " on " +
               Line(Number(r.openSectionLine, firstLine)) +
               " is never closed, so the file has no data block";
    }
    if (r.dataLine == it8::kNoLine) {
        return "the file has no data block (no BEGIN_DATA line)";
    }
    const int data = Number(r.dataLine, firstLine);
    if (r.firstFormatLine == it8::kNoLine || r.firstFormatLine > r.dataLine) {
        return "BEGIN_DATA on " + Line(data) + " comes before the data format";
    }
    if (r.setsLine == it8::kNoLine || r.setsLine > r.dataLine) {
        return "BEGIN_DATA on " + Line(data) + " comes before NUMBER_OF_SETS";
    }
    return "";
}

} // namespace

std::string FieldCountWarning(const it8::TableReadReport& report, int firstLine) {
    // The NUMBER_OF_FIELDS line is named only when the report knows it.
    const std::string stated =
        report.fieldsLine != it8::kNoLine
            ? "NUMBER_OF_FIELDS on " + Line(Number(report.fieldsLine, firstLine)) + " is "
            : "NUMBER_OF_FIELDS is ";
    return stated + std::to_string(report.statedFields) + " but the data format on " +
           Line(Number(report.formatLine, firstLine)) + " lists " +
           std::to_string(report.formatColumns) +
           " fields; they are read as the data format lists them";
}

std::string ExplainReadFailure(int code, const it8::TableReadReport& report, int firstLine) {
    std::string text;
    switch (code) {
    case 5:
        text = FormatFailure(report, firstLine);
        break;
    case 6:
        if (report.badSetsLine != it8::kNoLine) {
            text =
                "NUMBER_OF_SETS on " + Line(Number(report.badSetsLine, firstLine)) + " is below 1";
        }
        break;
    case 7:
        if (report.dataLine != it8::kNoLine) {
            text = "the data block that begins on " + Line(Number(report.dataLine, firstLine)) +
                   " ends before END_DATA (the file ends on " +
                   Line(Number(report.lastLine, firstLine)) + ")";
        }
        break;
    case 8:
        text = RowFailure(report, firstLine);
        break;
    case 9:
        text = NoDataFailure(report, firstLine);
        break;
    default:
        break;
    }
    // Codes without a helper, and helpers that found nothing to say, fall back to the general text
    // for the code.
    return text.empty() ? DescribeReadResult(code) : text;
}

int FailureLine(int code, const it8::TableReadReport& report, int firstLine) {
    switch (code) {
    case 5:
        return Number(report.formatLine, firstLine);
    case 6:
        return Number(report.badSetsLine, firstLine);
    case 7:
        return Number(report.dataLine, firstLine);
    case 8:
        // This mirrors RowFailure: it points at the faulty row when there is one, and otherwise at
        // NUMBER_OF_SETS. Either may be kNoLine, which gives 0.
        return report.faultRowLine != it8::kNoLine ? Number(report.faultRowLine, firstLine)
                                                   : Number(report.setsLine, firstLine);
    case 9:
        return report.openSectionLine != it8::kNoLine ? Number(report.openSectionLine, firstLine)
                                                      : Number(report.dataLine, firstLine);
    default:
        return 0;
    }
}

} // namespace chartkit
