// The data format block: field names to column indexes in three maps.
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "it8/it8_reader_writer.h"
#include "it8/text/line_rules.h"

namespace {

std::string ToUpperAscii(std::string_view name) {
    std::string upper(name);
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return upper;
}

} // namespace

int CIT8ReaderWriter::ReadFormatNames(const std::vector<std::string_view>& names,
                                      const it8::TableReadOptions& options, int& column) {
    // Field names spread over several lines continue the numbering, so that a
    // field's index is always its position in a data row.
    for (const std::string_view token : names) {
        const auto at = static_cast<std::size_t>(column);
        const std::string_view read =
            at < options.fieldNames.size() && !options.fieldNames[at].empty()
                ? std::string_view(options.fieldNames[at])
                : token;
        // A name longer than the longest line the format knows is no field
        // name (and a spectral name that follows no pattern is a key of every
        // patch's map of values).
        if (column == std::numeric_limits<int>::max() ||
            read.size() > it8::text::kLongestFormatLine) {
            return 5;
        }
        std::string name = ToUpperAscii(read);
        dataFormatLine += name;
        dataFormatLine += '\t';
        std::map<std::string, int>* columns = &fieldColumns;
        if (name.find("SPECTRAL") != std::string::npos || name.find("NM") != std::string::npos) {
            columns = &spectralColumns;
        } else if (name.find("CLR") != std::string::npos || name.find("PC") != std::string::npos) {
            columns = &nColorColumns;
        }
        (*columns)[std::move(name)] = column++;
    }
    return 0;
}

int CIT8ReaderWriter::CloseDataFormat(int columns, const it8::TableReadOptions& options,
                                      it8::TableReadReport& report) {
    const auto count =
        static_cast<int>(fieldColumns.size() + spectralColumns.size() + nColorColumns.size());
    report.formatFieldCount = count;
    report.formatColumns = columns;
    report.formatFieldsValue = numberOfFields;
    // Names that differ only in case are one field to the reader's maps; read
    // by columns, each is a column of its own. A table's later data formats
    // keep the library's rule (their names together make the count), since
    // rows read by one format's columns would take the other names' values
    // from them.
    const bool byColumns = options.fieldsFromFormat && report.formatLine == report.firstFormatLine;
    const int counted = byColumns ? columns : count;
    if (numberOfFields == 0) {
        numberOfFields = counted;
        report.fieldsLine = it8::kNoLine; // the format set it, no keyword line
        return 0;
    }
    if (numberOfFields == counted) {
        return 0;
    }
    if (!byColumns) {
        return 5;
    }
    report.statedFields = numberOfFields;
    numberOfFields = counted;
    return 0;
}

std::string CIT8ReaderWriter::GetDataFormatLine() {
    return dataFormatLine;
}

void CIT8ReaderWriter::SetDataFormatLine(std::string line) {
    dataFormatLine = std::move(line);
}
