/*
 * Pairs the tone value increases of a measured sheet with a reference's. For each reference ink
 * the measured ink of the same channel is found, and each reference step is matched to the first
 * measured step whose nominal lies within the tolerance. Only when both sheets are CMYK are the
 * differences also collected per ink and the cyan, magenta and yellow spread computed. The reasons
 * either sheet gave for missing values are joined into one.
 */
#include "chartkit/press/tone_comparison.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace chartkit {
namespace {

const InkTones* FindInk(const ToneValues& values, std::size_t channel) {
    for (const InkTones& ink : values.inks) {
        if (ink.channel == channel) {
            return &ink;
        }
    }
    return nullptr;
}

// Why one sheet has no tone values, naming it.
std::string Reason(const ToneValues& values, const char* sheet) {
    // An empty why stays empty, so that a sheet without a reason adds nothing to the joined text.
    return values.why.empty() ? std::string() : std::string("the ") + sheet + ": " + values.why;
}

// At each nominal value the C, M and Y share, the largest deviation less the
// smallest, and those nominal values.
void Spread(const std::vector<ToneRow>& rows, double tolerance, ToneDeviations& result) {
    for (const ToneRow& cyan : rows) {
        if (cyan.ink != 0) {
            continue;
        }
        // Only cyan rows start a group; magenta (1) and yellow (2) join through the first row
        // within tolerance of cyan's nominal. Example: differences of 2, -1 and 3 give a spread of
        // 4.
        std::vector<double> values{cyan.difference};
        for (const std::size_t ink : {std::size_t{1}, std::size_t{2}}) {
            const auto match = std::find_if(rows.begin(), rows.end(), [&](const ToneRow& row) {
                return row.ink == ink && std::fabs(row.nominal - cyan.nominal) <= tolerance;
            });
            if (match != rows.end()) {
                values.push_back(match->difference);
            }
        }
        // A nominal that one of the three inks lacks gives no spread.
        if (values.size() == 3) {
            const auto [low, high] = std::minmax_element(values.begin(), values.end());
            result.spread.push_back(*high - *low);
            result.spreadTints.push_back(cyan.nominal);
        }
    }
}

} // namespace

ToneComparison CompareToneValues(ToneValues reference, ToneValues measured, double tolerance) {
    ToneComparison result;
    result.method = reference.method;
    // Both are taken by value and moved in, so the comparison holds its own copies of the two
    // sheets.
    result.reference = std::move(reference);
    result.measured = std::move(measured);
    for (const InkTones& ink : result.reference.inks) {
        const InkTones* other = FindInk(result.measured, ink.channel);
        // A channel the measured sheet lacks gives no rows; measured channels the reference lacks
        // are never visited.
        if (other == nullptr) {
            continue;
        }
        for (const ToneStep& step : ink.steps) {
            const auto match =
                std::find_if(other->steps.begin(), other->steps.end(), [&](const ToneStep& s) {
                    return std::fabs(s.nominal - step.nominal) <= tolerance;
                });
            if (match == other->steps.end()) {
                continue;
            }
            result.rows.push_back({ink.channel, ink.name, step.nominal, step.increase,
                                   match->increase, match->increase - step.increase});
        }
    }
    if (result.reference.kind == DeviceKind::Cmyk && result.measured.kind == DeviceKind::Cmyk) {
        for (const ToneRow& row : result.rows) {
            // row.ink is the channel, 0 to 3 on a CMYK chart, so each ink's differences and tints
            // stay index-aligned.
            result.deviations.inks[row.ink].push_back(row.difference);
            result.deviations.tints[row.ink].push_back(row.nominal);
        }
        Spread(result.rows, tolerance, result.deviations);
    }
    std::string why = Reason(result.reference, "reference");
    const std::string measuredWhy = Reason(result.measured, "measured sheet");
    if (!measuredWhy.empty()) {
        // Joined with "; " only when both sheets give a reason.
        why += (why.empty() ? "" : "; ") + measuredWhy;
    }
    result.deviations.why = why;
    return result;
}

} // namespace chartkit
