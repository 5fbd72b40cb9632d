/*
 * Thin helpers over the it8 text tokenizer: token lists, their texts as strings, ASCII
 * upper-casing and the removal of one pair of quotes.
 */
#include "chartkit/tables/chart_lines.h"

namespace chartkit {

std::vector<LineToken> SplitTokens(std::string_view line) {
    std::vector<LineToken> tokens;
    SplitTokens(line, tokens);
    return tokens;
}

std::vector<std::string> SplitWords(std::string_view line) {
    std::vector<std::string> words;
    for (const auto& token : SplitTokens(line)) {
        words.emplace_back(token.text);
    }
    return words;
}

std::string UpperAscii(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) {
        // Only a to z change; the bytes of multibyte UTF-8 sequences lie above 'z' and stay as
        // they are.
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return upper;
}

std::string Unquoted(std::string_view text) {
    // Both ends must be quotes: a lone quote stays as it is, and two quotes alone become empty.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
        text = text.substr(1, text.size() - 2);
    }
    return std::string(text);
}

} // namespace chartkit
