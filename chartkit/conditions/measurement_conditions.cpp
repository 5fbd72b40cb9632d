// Reading a table's stated conditions from the keywords and spellings real
// measurement files use.
#include "chartkit/conditions/measurement_conditions.h"

#include <cctype>
#include <optional>

#include "chartkit/colorimetry/condition.h"
#include "chartkit/tables/chart_lines.h"
#include "chartkit/text/utf8_text.h"

namespace chartkit {
namespace {

// The fallback form of a stated value: the text after Unquoted and UpperAscii, with every space,
// tab and remaining double quote dropped, so spacing inside a value does not make two statements
// differ.
std::string Squeezed(const std::string& text) {
    std::string result;
    for (const char c : UpperAscii(Unquoted(text))) {
        if (c != ' ' && c != '\t' && c != '"') {
            result += c;
        }
    }
    return result;
}

// A name IlluminantName recognises wins; anything else is kept in squeezed form, so an unknown
// illuminant is still stated and can still be compared.
std::string IlluminantValue(const std::string& text) {
    const std::optional<std::string> name = IlluminantName(Unquoted(text));
    return name ? *name : Squeezed(text);
}

// As for illuminants: an observer ObserverFromText reads is given as ObserverName, any other text
// in squeezed form.
std::string ObserverValue(const std::string& text) {
    const std::optional<Observer> observer = ObserverFromText(Unquoted(text));
    return observer ? ObserverName(*observer) : Squeezed(text);
}

// The cast keeps bytes above 127, such as those of UTF-8 text, from reaching std::isalnum as
// negative values, which it does not accept.
bool IsWordCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0;
}

// "M0" to "M3" standing as a word of the text ("ISO 13655 - Reflection, M1",
// "M1 (D50)"); empty when there is none.
std::string NamedMeasurementCondition(const std::string& text) {
    const std::string upper = UpperAscii(text);
    // Each 'M' is tested in turn, and the first that stands as a whole word wins. "M1 (D50)" gives
    // "M1": there is nothing before it, '1' is in range, and a space follows. "M4", "XM1" and
    // "M10" give nothing, because '4' is out of range, 'X' joins it to a word, and '0' continues
    // the word.
    for (std::size_t at = upper.find('M'); at != std::string::npos; at = upper.find('M', at + 1)) {
        const bool starts = at == 0 || !IsWordCharacter(upper[at - 1]);
        const bool digit = at + 1 < upper.size() && upper[at + 1] >= '0' && upper[at + 1] <= '3';
        const bool ends = at + 2 >= upper.size() || !IsWordCharacter(upper[at + 2]);
        if (starts && digit && ends) {
            return upper.substr(at, 2);
        }
    }
    return "";
}

bool SaysEmission(const std::string& text) {
    const std::string upper = UpperAscii(text);
    // A substring test, so "EMISSION" and "EMISSIVE" both count.
    return upper.find("EMISSI") != std::string::npos;
}

// An empty value leaves the earlier statement in place, so a value that cannot be read never
// erases one, while any non-empty value overwrites it. This is how the last statement wins.
void State(StatedCondition& condition, std::string value, const std::string& source) {
    if (!value.empty()) {
        condition.value = std::move(value);
        condition.source = source;
    }
}

// MEASUREMENT_SOURCE "Illumination=D50 ObserverAngle=2 WhiteBase=Abs Filter=No".
void ReadSourcePairs(const std::string& value, const std::string& source,
                     MeasurementConditions& conditions) {
    // Semicolons and commas become spaces, so pairs separated by either split into words just as
    // space-separated ones do.
    std::string text = Unquoted(value);
    for (char& c : text) {
        if (c == ';' || c == ',') {
            c = ' ';
        }
    }
    for (const auto& word : SplitWords(text)) {
        const std::size_t equals = word.find('=');
        if (equals == std::string::npos) {
            continue;
        }
        // Only the key is upper-cased here; the item keeps its text until IlluminantValue,
        // ObserverValue or Squeezed normalises it.
        const std::string key = UpperAscii(word.substr(0, equals));
        const std::string item = word.substr(equals + 1);
        if (key == "ILLUMINATION" || key == "ILLUMINANT") {
            State(conditions.illuminant, IlluminantValue(item), source);
        } else if (key == "OBSERVERANGLE" || key == "OBSERVER") {
            State(conditions.observer, ObserverValue(item), source);
        } else if (key == "FILTER") {
            State(conditions.filter, Squeezed(item), source);
        }
    }
}

// WEIGHTING_FUNCTION "ILLUMINANT, D50" or "OBSERVER, 2 degree".
void ReadWeightingFunction(const std::string& value, const std::string& source,
                           MeasurementConditions& conditions) {
    const std::string text = Unquoted(value);
    // Only the first comma splits. The part before it names what is weighted, and a value without
    // a comma states nothing.
    const std::size_t comma = text.find(',');
    if (comma == std::string::npos) {
        return;
    }
    const std::string what = Squeezed(text.substr(0, comma));
    const std::string item = text.substr(comma + 1);
    if (what == "ILLUMINANT") {
        State(conditions.illuminant, IlluminantValue(item), source);
    } else if (what == "OBSERVER") {
        State(conditions.observer, ObserverValue(item), source);
    }
}

void ReadLine(const HeaderLine& line, const std::string& source,
              MeasurementConditions& conditions) {
    const std::string& key = line.key;
    // Keys are compared exactly as they appear in the line, in upper case.
    if (key == "ILLUMINANT" || key == "ILLUMINATION_NAME") {
        State(conditions.illuminant, IlluminantValue(line.value), source);
    } else if (key == "OBSERVER" || key == "OBSERVER_ANGLE") {
        State(conditions.observer, ObserverValue(line.value), source);
    } else if (key == "WEIGHTING_FUNCTION") {
        ReadWeightingFunction(line.value, source, conditions);
    } else if (key == "MEASUREMENT_SOURCE") {
        ReadSourcePairs(line.value, source, conditions);
    } else if (key == "MEASUREMENT_CONDITION") {
        // A recognised M0 to M3 is preferred. Otherwise the whole squeezed value is kept, so a
        // condition stated in other words is still stated and compared.
        const std::string named = NamedMeasurementCondition(Unquoted(line.value));
        State(conditions.mode, named.empty() ? Squeezed(line.value) : named, source);
        if (SaysEmission(line.value)) {
            State(conditions.emission, "EMISSION", source);
        }
    } else if (key == "MEASUREMENT_GEOMETRY") {
        // A geometry ("45/0", "d/8") is no measurement condition; the M0 to M3
        // named in it is.
        State(conditions.mode, NamedMeasurementCondition(Unquoted(line.value)), source);
        if (SaysEmission(line.value)) {
            State(conditions.emission, "EMISSION", source);
        }
    } else if (key == "MEAS_TYPE") {
        const std::string type = Squeezed(line.value);
        // rfind(..., 0) == 0 tests for a prefix, so any type beginning with EMISSION or AMBIENT
        // counts as emitted light.
        if (type.rfind("EMISSION", 0) == 0 || type.rfind("AMBIENT", 0) == 0) {
            State(conditions.emission, type, source);
        } else if (!type.empty()) {
            // REFLECTIVE, TRANSMISSIVE: a later statement says the light is not emitted.
            conditions.emission = {};
        }
    } else if (key == "DEVICE_CLASS" && Squeezed(line.value) == "DISPLAY") {
        State(conditions.emission, "DISPLAY", source);
    }
}

} // namespace

MeasurementConditions ReadConditions(const LoadedTable& table) {
    MeasurementConditions conditions;
    // Header lines are read in order, so a later line overwrites an earlier one. The source names
    // the key and the file line that FileLine gives for the line's index.
    for (const auto& line : table.Text().header) {
        ReadLine(line, line.key + " on line " + std::to_string(table.FileLine(line.index)),
                 conditions);
    }
    return conditions;
}

std::string Described(const StatedCondition& condition) {
    // The value and its source are joined before RepairUtf8, so the whole description goes through
    // it.
    return RepairUtf8(condition.value + " (" + condition.source + ")");
}

} // namespace chartkit
