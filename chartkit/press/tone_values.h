// Tone values of the inks of a printed chart, from its single-ink tints, each
// ink's solid and the paper, and the tone value increase (TVI): the tone
// value less the nominal one (the device value of the tint).
//
// - Murray-Davies (ISO 12647-1) from densities less the paper's:
//   TV = 100 (1 - 10^-Dt) / (1 - 10^-Ds), Dt of the tint, Ds of the solid,
//   through the ink's Status filter: cyan red, magenta green, yellow blue,
//   black visual (an n-colour ink: the filter in which its solid is densest).
// - The spot colour tone value (SCTV, ISO 20654) from colour: with
//   V = 116 f(t / tn) - 16 for each of X, Y and Z (f the CIELAB function, tn
//   the condition's white), TV = 100 |V(tint) - V(paper)| / |V(solid) - V(paper)|,
//   the distances taken over (Vx, Vy, Vz).
//
// A tint is a patch with one ink above 0 and below full and every other
// channel 0; the solid that ink full and the others 0; the paper every
// channel 0 (or the patches named). Repeats of a tint, of the solid or of the
// paper are averaged (their densities, or their XYZ) before the tone value is
// taken.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "chartkit/colorimetry/colour_values.h"
#include "chartkit/difference/patch_groups.h"
#include "chartkit/press/spectral_densities.h"

namespace chartkit {

enum class ToneMethod { MurrayDavies, Sctv };

/// "murray-davies" (or "md") and "sctv", in either case; none for others.
std::optional<ToneMethod> ParseToneMethod(std::string_view text);
/// "murray-davies" or "sctv".
const char* ToneMethodName(ToneMethod method);
/// "Murray-Davies" or "SCTV (ISO 20654)", for people.
const char* ToneMethodLabel(ToneMethod method);

/// What the tone values are taken from, one entry per patch.
struct ToneInput {
    DeviceValues device;                   ///< CMYK or n-colour channels
    std::vector<std::string> channelNames; ///< "C", "M", "Y", "K" or the n-colour names
    std::vector<Densities> densities;      ///< absolute; for Murray-Davies
    std::vector<Xyz> xyz;                  ///< for SCTV
    Xyz white;                             ///< the condition's white (Y = 100), for SCTV
    /// The paper patches; empty: every patch whose device values are all 0.
    std::vector<std::size_t> paper;
    double tolerance = 0.5; ///< device values: 0, full and equal tints within this
};

struct ToneStep {
    double nominal = 0.0;   ///< percent
    double toneValue = 0.0; ///< percent; NaN when it cannot be taken
    double increase = 0.0;  ///< toneValue - nominal
    std::size_t patches = 0;
};

struct InkTones {
    std::size_t channel = 0;
    std::string name;
    int filter = -1;             ///< Murray-Davies: 0 red, 1 green, 2 blue, 3 visual
    std::vector<ToneStep> steps; ///< by nominal, ascending
    std::string why;             ///< why there are none: "no solid"; empty otherwise
};

struct ToneValues {
    ToneMethod method = ToneMethod::MurrayDavies;
    DeviceKind kind = DeviceKind::None; ///< of the device values the inks come from
    std::vector<InkTones> inks;         ///< every channel of a CMYK or n-colour chart
    std::string why;                    ///< why no ink has any: no paper, an RGB chart ...
};

/// The tone values of every ink of the chart. Inks without tints or without
/// a solid say so in their `why`; a chart without paper, or with RGB or no
/// device values, in the result's.
ToneValues ComputeToneValues(const ToneInput& input, ToneMethod method);

/// Murray-Davies of densities less the paper's, and SCTV of XYZ against a
/// white, in percent.
double MurrayDavies(double tint, double solid);
double SpotColourToneValue(const Xyz& tint, const Xyz& solid, const Xyz& paper, const Xyz& white);

} // namespace chartkit
