// A colour-difference formula chosen by name, with its parameters, and the
// difference of a measured colour from its reference by that formula.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "chartkit/difference/color_difference.h"

namespace chartkit {

enum class FormulaKind { Cie76, Cie94, Cmc, Ciede2000 };

struct Formula {
    FormulaKind kind = FormulaKind::Ciede2000;
    bool textiles = false;   ///< CIE94 with the textile weights instead of graphic arts
    double cmcLightness = 2; ///< CMC l
    double cmcChroma = 1;    ///< CMC c
    Ciede2000Weights ciede2000;
};

/// The difference of `sample` from `reference` by `formula`.
double Difference(const Formula& formula, const Lab& reference, const Lab& sample);

/// Reads a formula name:
///   cie76 (or de76, cie1976)              dE*ab
///   cie94 (or de94), cie94-textiles       CIE94, graphic-arts or textile weights
///   cmc (2:1), cmc:L:C                    CMC l:c, e.g. cmc:1:1
///   ciede2000 (or de2000, de00, cie2000), ciede2000:KL:KC:KH   e.g. ciede2000:2:1:1
/// Names are matched without regard to case; parameters are positive numbers
/// with a decimal point. On failure `error` says what was wrong.
std::optional<Formula> ParseFormula(std::string_view text, std::string& error);

/// The formula's name as ParseFormula reads it, with every parameter written
/// out: "cie76", "cie94", "cie94-textiles", "cmc:2:1", "ciede2000:1:1:1".
std::string FormulaName(const Formula& formula);

/// A label for people: "dE*ab", "dE94", "dE94 textiles", "dE CMC 2:1",
/// "CIEDE2000", "CIEDE2000 2:1:1" (the factors only when not 1:1:1).
std::string FormulaLabel(const Formula& formula);

} // namespace chartkit
