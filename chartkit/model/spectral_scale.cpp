/*
 * Decides from header keywords and the identification whether a table's spectra may hold percent
 * values.
 */
#include "chartkit/model/spectral_scale.h"

#include "chartkit/tables/chart_lines.h"
#include "chartkit/tables/library_text.h"

namespace chartkit {
namespace {

// Keys are compared upper-cased, so `key` must be upper case. The last matching line wins, and the
// result is its first token, unquoted and upper-cased, or empty when no line matches.
std::string HeaderWord(const TableText& text, const std::string& key) {
    std::string word;
    for (const HeaderLine& line : text.header) {
        if (UpperAscii(line.key) == key) {
            word = UpperAscii(Unquoted(TokenAt(line.value, 0)));
        }
    }
    return word;
}

} // namespace

bool MayHoldPercent(const std::string& identification, const TableText& text) {
    if (StatedSpectralNorm(text)) {
        return false; // the header says what scale the values are on
    }
    const std::string measured = HeaderWord(text, "MEAS_TYPE");
    // A stated MEAS_TYPE settles it either way: EMISSION gives false before DEVICE_CLASS is looked
    // at.
    if (!measured.empty()) {
        return measured == "REFLECTIVE" || measured == "TRANSMISSIVE";
    }
    if (HeaderWord(text, "DEVICE_CLASS") == "DISPLAY") {
        return false; // a display's emission
    }
    // The comparison ignores case, so an identification of spect also counts as holding no
    // factors.
    const std::string kind = UpperAscii(identification);
    return kind != "SPECT" && kind != "CMF" && kind != "CCSS";
}

} // namespace chartkit
