// Tristimulus weights of a condition at the points where colour is summed:
// 380 nm to 780 nm every 5 nm, illuminant power times colour-matching function,
// normalised so that the perfect reflector has Y = 100.
#pragma once

#include <array>

#include "chartkit/colorimetry/colour_values.h"
#include "chartkit/colorimetry/computed.h"
#include "chartkit/colorimetry/condition.h"

namespace chartkit {

/// Where colour is summed: 81 points, 380 + 5 j nm.
inline constexpr int kSummationStartNm = 380;
inline constexpr int kSummationStepNm = 5;
inline constexpr int kSummationCount = 81;
inline constexpr double kSummationEndNm = 780.0;

/// Weights for X, Y and Z at each summation point, and the white they give.
struct SummationWeights {
    std::array<std::array<double, kSummationCount>, 3> xyz{};
    /// The perfect reflector: the sum of each weight row (Y = 100).
    Xyz white;
};

/// The weights of a condition: W = k S(l) cmf(l) with k = 100 / sum S(l) y-bar(l);
/// kUnknownIlluminant for an illuminant without data.
Computed<SummationWeights> SummationWeightsFor(const Condition& condition);

/// The white point of a condition (XYZ of the perfect reflecting diffuser, Y =
/// 100), from the same weights as every colour computed under it (under the
/// library's condition, the perfect reflector on the library's path);
/// kUnknownIlluminant for an illuminant without data.
Computed<Xyz> WhitePoint(const Condition& condition);

} // namespace chartkit
