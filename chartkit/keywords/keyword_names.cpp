/*
 * Checks header keyword names against fixed name lists and prepares keyword values and lines for
 * writing. KeywordValueText shapes a value given for writing, and WithoutTrailingComment cleans a
 * value read back from a file. NewFileKeywordLines orders a new file's keywords by the leading
 * list and uses IsStandardKeyword to decide which keys need a KEYWORD declaration. The functions
 * share no state beyond their constant name tables.
 */
#include "chartkit/keywords/keyword_names.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <set>
#include <string>
#include <utility>

namespace chartkit {
namespace {

// Keywords in the order a reader expects them; the rest follow in their own order.
constexpr std::array<const char*, 12> kLeadingKeywords{
    "ORIGINATOR",   "FILE_DESCRIPTOR", "DESCRIPTOR",         "CREATED",
    "MANUFACTURER", "MANUFACTURE",     "PROD_DATE",          "SERIAL",
    "MATERIAL",     "INSTRUMENTATION", "MEASUREMENT_SOURCE", "PRINT_CONDITIONS"};

bool IsNumber(const std::string& text) {
    // A lone sign is accepted but counts as no digit, so "+" and "-" are not numbers; the one
    // caller passes only non-empty text. Only one point is allowed: "1.5" and "1." are numbers,
    // "1.2.3" and "1e5" are not.
    std::size_t i = (text[0] == '-' || text[0] == '+') ? 1 : 0;
    bool digits = false;
    bool point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (std::isdigit(static_cast<unsigned char>(c))) {
            digits = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return digits;
}

} // namespace

bool IsStandardKeyword(const std::string& keyword) {
    static const std::array<const char*, 16> standard{
        "ORIGINATOR",     "FILE_DESCRIPTOR", "DESCRIPTOR",         "CREATED",
        "MANUFACTURER",   "MANUFACTURE",     "PROD_DATE",          "SERIAL",
        "MATERIAL",       "INSTRUMENTATION", "MEASUREMENT_SOURCE", "PRINT_CONDITIONS",
        "SAMPLE_BACKING", "KEYWORD",         "NUMBER_OF_FIELDS",   "NUMBER_OF_SETS"};
    // The match is exact and case-sensitive, so "originator" is not standard.
    return std::find(standard.begin(), standard.end(), keyword) != standard.end();
}

bool IsStructuralKeyword(const std::string& keyword) {
    // NUMBER_OF_FIELDS, NUMBER_OF_SETS and KEYWORD are also in the standard list, so passing
    // IsStandardKeyword does not clear a key for insertion; this check is needed as well.
    static const std::array<const char*, 7> structural{
        "BEGIN_DATA_FORMAT", "END_DATA_FORMAT", "BEGIN_DATA", "END_DATA",
        "NUMBER_OF_FIELDS",  "NUMBER_OF_SETS",  "KEYWORD"};
    return std::find(structural.begin(), structural.end(), keyword) != structural.end();
}

bool IsValidKeywordName(const std::string& keyword) {
    if (keyword.empty() || !std::isalpha(static_cast<unsigned char>(keyword[0]))) {
        return false;
    }
    return std::all_of(keyword.begin(), keyword.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
    });
}

std::string KeywordValueText(const std::string& value, bool& ok) {
    // Line breaks are rejected before anything else, since no quoting can keep such a value on one
    // line; ok is false and the result empty.
    ok = value.find_first_of("\r\n") == std::string::npos;
    if (!ok) {
        return "";
    }
    // Numbers are written bare: "-3.5" stays "-3.5", while "3.5mm" fails IsNumber and gets quoted
    // below.
    if (!value.empty() && IsNumber(value)) {
        return value;
    }
    // A value already in quotes keeps a single pair, so "abc" and "\"abc\"" both give "\"abc\"". A
    // lone quote character counts as unquoted and then fails the check below.
    const bool quoted = value.size() >= 2 && value.front() == '"' && value.back() == '"';
    const std::string inner = quoted ? value.substr(1, value.size() - 2) : value;
    if (inner.find('"') != std::string::npos) {
        ok = false;
        return "";
    }
    return "\"" + inner + "\"";
}

bool IsLeadingKeyword(const std::string& keyword) {
    return std::find(kLeadingKeywords.begin(), kLeadingKeywords.end(), keyword) !=
           kLeadingKeywords.end();
}

std::vector<std::pair<std::string, std::string>>
NewFileKeywordLines(std::vector<std::pair<std::string, std::string>> keywords) {
    // stable_partition keeps the given order inside the leading group and inside the rest.
    std::stable_partition(keywords.begin(), keywords.end(),
                          [](const auto& line) { return IsLeadingKeyword(line.first); });
    std::vector<std::pair<std::string, std::string>> out{{"CGATS.17", ""}};
    std::set<std::string> announced;
    for (auto& [key, value] : keywords) {
        // The set makes a key that appears several times get only one declaration, placed before
        // its first line.
        if (!IsStandardKeyword(key) && announced.insert(key).second) {
            out.emplace_back("KEYWORD", "\"" + key + "\"");
        }
        out.emplace_back(std::move(key), std::move(value));
    }
    return out;
}

std::string WithoutTrailingComment(const std::string& value) {
    std::size_t end = value.size();
    if (!value.empty() && value[0] == '"') {
        // Without a closing quote the whole value is kept.
        const std::size_t closing = value.find('"', 1);
        end = closing == std::string::npos ? value.size() : closing + 1;
    } else {
        // Starting at 1 keeps a '#' that opens the value. Requiring a blank before it keeps "A#1"
        // whole, while "A #1" is cut to "A".
        for (std::size_t i = 1; i < value.size(); ++i) {
            if (value[i] == '#' && (value[i - 1] == ' ' || value[i - 1] == '\t')) {
                end = i;
                break;
            }
        }
    }
    std::string result = value.substr(0, end);
    // If only blanks remain, find_last_not_of gives npos, npos + 1 wraps to 0, and the result is
    // empty.
    result.erase(result.find_last_not_of(" \t\r\n") + 1);
    return result;
}

} // namespace chartkit
