/*
 * Reads a colour-difference formula from its text name, computes a difference with it, and writes
 * it back as a full name or as a label for people. ParseFormula lower-cases the text, splits it at
 * colons with SplitColons and passes any parameters to ReadFactors. Difference, FormulaName and
 * FormulaLabel then switch on the Formula's kind.
 */
#include "chartkit/difference/difference_formula.h"

#include <vector>

#include "chartkit/difference/ascii_names.h"
#include "chartkit/difference/decimal_number.h"

namespace chartkit {
namespace {

// Splits at every colon and keeps empty pieces, so the result always holds at least one element:
// "cmc:1:1" gives {"cmc", "1", "1"}, and "cmc:" gives {"cmc", ""}. The last piece is the rest of
// the text, because substr with npos - start reads to the end.
std::vector<std::string_view> SplitColons(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t colon = text.find(':', start);
        parts.push_back(text.substr(start, colon - start));
        if (colon == std::string_view::npos) {
            return parts;
        }
        start = colon + 1;
    }
}

// The parameters after the name, each a positive number; false with `error` set otherwise.
bool ReadFactors(const std::vector<std::string_view>& parts, std::size_t count, double* out,
                 std::string& error) {
    // parts always begins with the name, so size() - 1 is the number of factors given. An empty
    // trailing piece counts as a factor, so "cmc:" fails here with the count message rather than
    // as a bad number.
    if (parts.size() - 1 != count) {
        error = "\"" + std::string(parts[0]) + "\" takes " + std::to_string(count) +
                " factors after it, separated by colons";
        return false;
    }
    for (std::size_t i = 0; i < count; ++i) {
        const std::optional<double> value = ParseDecimal(parts[i + 1]);
        // Refuses zero and negative factors as well as text that ParseDecimal cannot read; `out`
        // may be partly written by then, and the callers drop it.
        if (!value || *value <= 0.0) {
            error = "factor \"" + std::string(parts[i + 1]) + "\" of \"" + std::string(parts[0]) +
                    "\" is not a positive number like 2 or 1.5";
            return false;
        }
        out[i] = *value;
    }
    return true;
}

} // namespace

// Ciede2000 leaves the switch and is handled after it, so any kind that the switch does not return
// for is measured with CIEDE2000.
double Difference(const Formula& formula, const Lab& reference, const Lab& sample) {
    switch (formula.kind) {
    case FormulaKind::Cie76:
        return DeltaE76(reference, sample);
    case FormulaKind::Cie94:
        return DeltaE94(reference, sample, formula.textiles ? kCie94Textiles : kCie94GraphicArts);
    case FormulaKind::Cmc:
        return DeltaECmc(reference, sample, formula.cmcLightness, formula.cmcChroma);
    case FormulaKind::Ciede2000:
        break;
    }
    return DeltaE2000(reference, sample, formula.ciede2000);
}

std::optional<Formula> ParseFormula(std::string_view text, std::string& error) {
    // Lower-casing first makes the name checks case-insensitive and also lower-cases the factor
    // text; the final error quotes the text as given.
    const std::string lower = AsciiLower(text);
    const std::vector<std::string_view> parts = SplitColons(lower);
    const std::string_view name = parts[0];
    Formula formula;
    // cie1976 and cie2000 are the names the Python package's delta_e took first.
    const bool cie76 = name == "cie76" || name == "de76" || name == "cie1976";
    // These names take no parameters, so even an empty piece after a colon, as in "cie94:", is
    // refused.
    if (cie76 || name == "cie94" || name == "de94" || name == "cie94-textiles") {
        if (parts.size() > 1) {
            error = "\"" + std::string(name) + "\" takes no factors";
            return std::nullopt;
        }
        formula.kind = cie76 ? FormulaKind::Cie76 : FormulaKind::Cie94;
        formula.textiles = name == "cie94-textiles";
        return formula;
    }
    if (name == "cmc") {
        formula.kind = FormulaKind::Cmc;
        // These defaults give plain "cmc" the 2:1 weights. Once a colon appears, both factors must
        // be given: "cmc:1:1" sets l = 1 and c = 1.
        double factors[2] = {2.0, 1.0};
        if (parts.size() > 1 && !ReadFactors(parts, 2, factors, error)) {
            return std::nullopt;
        }
        formula.cmcLightness = factors[0];
        formula.cmcChroma = factors[1];
        return formula;
    }
    if (name == "ciede2000" || name == "de2000" || name == "de00" || name == "cie2000") {
        formula.kind = FormulaKind::Ciede2000;
        // The factors are all or nothing: "ciede2000:2:1:1" sets kL = 2 and kC = kH = 1, while
        // ReadFactors refuses "ciede2000:2".
        double factors[3] = {1.0, 1.0, 1.0};
        if (parts.size() > 1 && !ReadFactors(parts, 3, factors, error)) {
            return std::nullopt;
        }
        formula.ciede2000 = {factors[0], factors[1], factors[2]};
        return formula;
    }
    error = "unknown colour-difference formula \"" + std::string(text) +
            "\"; expected cie76, cie94, cie94-textiles, cmc, cmc:L:C, ciede2000 or "
            "ciede2000:KL:KC:KH";
    return std::nullopt;
}

// Writes every factor, defaults included, so a Formula parsed from "cmc" gets the name "cmc:2:1".
std::string FormulaName(const Formula& formula) {
    switch (formula.kind) {
    case FormulaKind::Cie76:
        return "cie76";
    case FormulaKind::Cie94:
        return formula.textiles ? "cie94-textiles" : "cie94";
    case FormulaKind::Cmc:
        return "cmc:" + FormatDecimal(formula.cmcLightness) + ":" +
               FormatDecimal(formula.cmcChroma);
    case FormulaKind::Ciede2000:
        break;
    }
    const Ciede2000Weights& k = formula.ciede2000;
    return "ciede2000:" + FormatDecimal(k.kL) + ":" + FormatDecimal(k.kC) + ":" +
           FormatDecimal(k.kH);
}

std::string FormulaLabel(const Formula& formula) {
    switch (formula.kind) {
    case FormulaKind::Cie76:
        return "dE*ab";
    case FormulaKind::Cie94:
        return formula.textiles ? "dE94 textiles" : "dE94";
    case FormulaKind::Cmc:
        return "dE CMC " + FormatDecimal(formula.cmcLightness) + ":" +
               FormatDecimal(formula.cmcChroma);
    case FormulaKind::Ciede2000:
        break;
    }
    const Ciede2000Weights& k = formula.ciede2000;
    // The comparison is exact, so only factors of exactly 1 are dropped from the label.
    if (k.kL == 1.0 && k.kC == 1.0 && k.kH == 1.0) {
        return "CIEDE2000";
    }
    return "CIEDE2000 " + FormatDecimal(k.kL) + ":" + FormatDecimal(k.kC) + ":" +
           FormatDecimal(k.kH);
}

} // namespace chartkit
