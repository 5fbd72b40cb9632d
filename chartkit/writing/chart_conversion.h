// The convert writer: a chart file written anew as a clean CGATS.17 file by
// the library's new-file writer, with a list of everything the new file
// changes or drops against the chart. A chart with spectra in Argyll's naming
// (SPEC_nnn) keeps that naming, in percent, and the identification of
// Argyll's format (CTI1, CTI2, CTI3, SPECT), without which Argyll's tools do
// not read its spectra.
#pragma once

#include <string>
#include <vector>

#include "chartkit/writing/chart_writers.h"
#include "chartkit/writing/convert_report.h"

namespace chartkit {

struct ConvertOptions {
    int table = 0; ///< table of the chart file, 0: the first with data
    /// Write the file's own SAMPLE_ID values rather than the row numbers the
    /// writer puts (where the file has SAMPLE_ID; otherwise a note says so).
    bool keepIds = false;
};

/// Writes table `options.table` of the chart file `inputPath` to `outputPath`
/// through the new-file writer: the header keywords as the file has them (with
/// KEYWORD declarations for the ones the format does not define), sample
/// names, device values and measurements, each colour space that every patch
/// carries; spectra in Argyll's naming as Argyll lays them out
/// (ArgyllLayout), other spectra as factors without a SPECTRAL_NORM. Answers the changes, in the
/// order they are reported: keywords and header lines, colour spaces left out, then rounded values,
/// renumbered ids and fields not written (CompareConvertedData), then other tables of the file. The
/// output appears whole or not at all; ChartError when a file cannot be read or written, or the new
/// file would hold no patches. Paths are UTF-8; the caller keeps `outputPath` apart from the input.
std::vector<ConvertChange> ConvertChart(const std::string& inputPath, const std::string& outputPath,
                                        const ConvertOptions& options, const Remark& note);

} // namespace chartkit
