// The picture of a press check: every compared patch in its place of the
// chart's layout (the reference's; the measured chart's when several measured
// patches share a reference patch), its left half in the reference colour and
// its right half in the measured colour, framed in the colour of its
// difference class, with the scale of the classes below. Each patch element
// carries data-sample-id (PairId; the measured patch's SAMPLE_ID or sample
// number in the measured chart's layout) and data-de (by the comparison's
// formula).
#pragma once

#include <string>

#include "chartkit/comparison/chart_check.h"

namespace chartkit {

/// An <svg> element; with `document` a whole SVG file (XML declaration first).
/// It stays within PictureSizeLimit of the two charts' files: where every
/// pair would not fit, it draws the first that do and says how many it left out.
std::string DifferencePicture(const ChartCheck& check, bool document);

/// The id a pair is known by: the SAMPLE_ID of the reference patch, else of
/// the measured patch, else the reference's sample number.
std::string PairId(const ComparedPair& pair);

/// A difference as data attributes and tables give it: four decimals.
std::string DifferenceText(double difference);

} // namespace chartkit
