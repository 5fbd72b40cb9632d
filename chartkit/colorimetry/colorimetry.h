// Colour under a stated or chosen condition: everything the chart layer's
// colorimetry offers, in one include.
//
// - condition.h: illuminants and observers by name, the conditions that can be computed
// - spectral_weights.h: spectra (any grid) to XYZ, one or many at a time
// - summation_weights.h: the white point of a condition
// - cielab.h: XYZ to L*a*b* and back against a white
#pragma once

#include "chartkit/colorimetry/cielab.h"
#include "chartkit/colorimetry/colour_values.h"
#include "chartkit/colorimetry/computed.h"
#include "chartkit/colorimetry/condition.h"
#include "chartkit/colorimetry/spectral_weights.h"
#include "chartkit/colorimetry/summation_weights.h"
