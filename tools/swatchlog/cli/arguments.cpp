/*
 * Splits command-line words into positional arguments and option values, checked against a table
 * of OptionDefinition entries, and throws UsageError for any word it cannot accept. Long options
 * come as --name VALUE or --name=VALUE, short ones as -x VALUE or -xVALUE, and "--" makes every
 * later word positional. The helpers below read the result: Value falls back when an option is
 * absent, SplitList splits a comma list, and RequireChoice checks a value against a fixed set.
 */
#include "cli/arguments.h"

#include <algorithm>

namespace swatchlog {
namespace {

// Returns the first definition whose long name matches exactly, or nullptr if none does.
const OptionDefinition* FindLong(const std::vector<OptionDefinition>& options,
                                 const std::string& name) {
    for (const auto& option : options) {
        if (option.name == name) {
            return &option;
        }
    }
    return nullptr;
}

const OptionDefinition* FindShort(const std::vector<OptionDefinition>& options, char name) {
    for (const auto& option : options) {
        // A '\0' short name means the option has no short form, so it is skipped.
        if (option.shortName != '\0' && option.shortName == name) {
            return &option;
        }
    }
    return nullptr;
}

} // namespace

// Returns `fallback` only when the option was never given; a given flag yields an empty string.
std::string ParsedArguments::Value(const std::string& name, const std::string& fallback) const {
    const auto found = values_.find(name);
    return found == values_.end() ? fallback : found->second;
}

ParsedArguments ParseArguments(const std::vector<std::string>& args,
                               const std::vector<OptionDefinition>& options) {
    ParsedArguments parsed;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        // A lone "-" and any word not starting with '-' are positional, and after "--" every word
        // is, including a second "--".
        if (optionsEnded || word.size() < 2 || word[0] != '-') {
            parsed.positionals.push_back(word);
            continue;
        }
        if (word == "--") {
            optionsEnded = true;
            continue;
        }
        const OptionDefinition* definition = nullptr;
        std::string shown;
        std::string inlineValue;
        bool hasInlineValue = false;
        // The long name runs up to the first '='; "--output=merged.it8" gives the name "output"
        // and the value "merged.it8", and "--=x" gives an empty name, which is unknown.
        if (word[1] == '-') {
            const std::size_t equals = word.find('=');
            const std::string name =
                word.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
            definition = FindLong(options, name);
            shown = "--" + name;
            if (equals != std::string::npos) {
                hasInlineValue = true;
                inlineValue = word.substr(equals + 1);
            }
        } else {
            // Only the second character names a short option, so "-omerged" means -o with
            // "merged", and "-ab" for a flag -a is refused as a value.
            definition = FindShort(options, word[1]);
            shown = word.substr(0, 2);
            if (word.size() > 2) {
                hasInlineValue = true;
                inlineValue = word.substr(2);
            }
        }
        if (definition == nullptr) {
            throw UsageError("unknown option " + shown);
        }
        if (!definition->takesValue) {
            if (hasInlineValue) {
                throw UsageError("option " + shown + " takes no value");
            }
            // A flag given twice is simply set again, whereas an option that takes a value is
            // refused the second time.
            parsed.Set(definition->name, "");
            continue;
        }
        if (!hasInlineValue) {
            if (i + 1 >= args.size()) {
                throw UsageError("option " + shown + " needs a value");
            }
            // The next word is taken as the value even when it starts with '-', so "-o -x" gives
            // the value "-x".
            inlineValue = args[++i];
        }
        if (parsed.Has(definition->name)) {
            throw UsageError("option " + shown + " given twice");
        }
        parsed.Set(definition->name, inlineValue);
    }
    return parsed;
}

// Empty items are skipped: "cmyk,,lab," gives {"cmyk", "lab"} and "" gives nothing. Clamping the
// comma to the size ends the loop after the last item.
std::vector<std::string> SplitList(const std::string& text) {
    std::vector<std::string> items;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        if (comma > start) {
            items.push_back(text.substr(start, comma - start));
        }
        start = comma + 1;
    }
    return items;
}

// Returns the value unchanged when it is allowed. Otherwise the message lists the choices in their
// given order, e.g. allowed {"a", "b"} and value "c" give "--opt must be one of a, b, not \"c\"".
std::string RequireChoice(const std::string& option, const std::string& value,
                          const std::vector<std::string>& allowed) {
    if (std::find(allowed.begin(), allowed.end(), value) != allowed.end()) {
        return value;
    }
    std::string list;
    for (const auto& choice : allowed) {
        list += (list.empty() ? "" : ", ") + choice;
    }
    throw UsageError("--" + option + " must be one of " + list + ", not \"" + value + "\"");
}

} // namespace swatchlog
