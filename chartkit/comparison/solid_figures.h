// The figures of the C, M, Y and K solids of a press check that a pressroom
// follows from sheet to sheet: each solid's CIEDE2000 from its reference and
// its density through the ink's Status filter less the paper's.
#pragma once

#include <string>
#include <vector>

#include "chartkit/comparison/chart_check.h"

namespace chartkit {

struct SolidFigure {
    std::string ink;               ///< "C", "M", "Y", "K"
    double de2000 = 0.0;           ///< mean over the ink's solid pairs; NaN without one
    double density = 0.0;          ///< measured sheet, less paper; NaN without spectra or paper
    double referenceDensity = 0.0; ///< the reference's, the same way
};

/// The four solids of a CMYK check (one channel full, the others 0), through
/// the Status of the check's tone values; empty for other device values.
std::vector<SolidFigure> SolidFigures(const ChartCheck& check);

} // namespace chartkit
