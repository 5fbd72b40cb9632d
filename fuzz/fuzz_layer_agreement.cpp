// Fuzz target: the input bytes are a chart file, read by the library
// (ReadChartFile) and by the chart layer (ChartFile and Chart::Load, which
// builds the library's chart from the lines it read once). Wherever the layer
// reads the file as the library does (one table, no Argyll names or scales it
// applies, no spectral text it reads as no value) the two must agree on the
// result code, the keywords and every patch: label, colour spaces carried and
// their values, spectra and n-colour channels.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "chartkit/errors/chart_error.h"
#include "chartkit/model/chart_model.h"
#include "chartkit/tables/library_text.h"
#include "fuzz_support.h"
#include "it8/it8_reader_writer.h"
#include "patch/text_number.h"

namespace {

bool Same(double a, double b) {
    return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0;
}

void ExpectSame(const char* what, std::initializer_list<std::pair<double, double>> values) {
    for (const auto& [a, b] : values) {
        if (!Same(a, b)) {
            fuzz::Fail(what, std::to_string(a) + " from the library, " + std::to_string(b) +
                                 " from the layer");
        }
    }
}

void ComparePatch(const CColorPatch& a, const CColorPatch& b) {
    if (a.GetLabel() != b.GetLabel()) {
        fuzz::Fail("label", a.GetLabel() + " against " + b.GetLabel());
    }
    const bool flags[][2] = {{a.IsCMYKPresent(), b.IsCMYKPresent()},
                             {a.IsRGBPresent(), b.IsRGBPresent()},
                             {a.IsXYZPresent(), b.IsXYZPresent()},
                             {a.IsLABPresent(), b.IsLABPresent()},
                             {a.IsSpectralPresent(), b.IsSpectralPresent()},
                             {a.IsNColorPresent(), b.IsNColorPresent()},
                             {a.IsDensityAvailable(), b.IsDensityAvailable()}};
    for (const auto& flag : flags) {
        if (flag[0] != flag[1]) {
            fuzz::Fail("presence", "a colour space is carried by one reading only");
        }
    }
    const tagCMYK c1 = a.GetCMYK(), c2 = b.GetCMYK();
    ExpectSame("CMYK", {{c1.c, c2.c}, {c1.m, c2.m}, {c1.y, c2.y}, {c1.k, c2.k}});
    const tagXYZ x1 = a.GetXYZ(), x2 = b.GetXYZ();
    ExpectSame("XYZ", {{x1.x, x2.x}, {x1.y, x2.y}, {x1.z, x2.z}});
    const tagLAB l1 = a.GetLAB(), l2 = b.GetLAB();
    ExpectSame("L*a*b*", {{l1.l, l2.l}, {l1.a, l2.a}, {l1.b, l2.b}});
    const tagRGB r1 = a.GetRGB(), r2 = b.GetRGB();
    if (r1.r != r2.r || r1.g != r2.g || r1.b != r2.b) {
        fuzz::Fail("RGB", "the readings differ");
    }
    const auto s1 = a.GetSpectralData(), s2 = b.GetSpectralData();
    if (s1.size() != s2.size()) {
        fuzz::Fail("spectra", "the readings hold different wavelengths");
    }
    for (auto i = s1.begin(), j = s2.begin(); i != s1.end(); ++i, ++j) {
        if (i->first != j->first || !Same(i->second, j->second)) {
            fuzz::Fail("spectra", i->first + " differs");
        }
    }
    const auto n1 = a.GetNColorMap(), n2 = b.GetNColorMap();
    if (n1.size() != n2.size()) {
        fuzz::Fail("n-colour", "the readings hold different channels");
    }
    for (auto i = n1.begin(), j = n2.begin(); i != n1.end(); ++i, ++j) {
        if (i->second.name != j->second.name || !Same(i->second.value, j->second.value)) {
            fuzz::Fail("n-colour", i->second.name + " differs");
        }
    }
}

// Whether the layer reads the table otherwise than the library: a data row
// with a double-quoted value holding a blank (one value to the layer), or a
// data format whose columns are not what the library counts (a
// NUMBER_OF_FIELDS they disagree with, names that differ only in case).
bool ReadsBeyondTheLibrary(const chartkit::ChartLines& lines, const chartkit::TableText& text) {
    std::vector<it8::text::Token> blanks, quoted;
    for (std::size_t i = 0; i < lines.Count(); ++i) {
        it8::text::SplitTokens(lines.Line(i), blanks, it8::text::Dialect::Blanks);
        it8::text::SplitTokens(lines.Line(i), quoted, it8::text::Dialect::QuotedValues);
        if (blanks.size() != quoted.size()) {
            return true;
        }
    }
    const std::set<std::string> names(text.fields.begin(), text.fields.end());
    if (names.size() != text.fields.size()) {
        return true;
    }
    for (const chartkit::HeaderLine& line : text.header) {
        std::string value = line.value;
        value.erase(std::remove(value.begin(), value.end(), '"'), value.end());
        if (line.key == "NUMBER_OF_FIELDS" &&
            text_number::ParseIntLenient(value) != static_cast<int>(text.fields.size())) {
            return true; // the layer reads by the format where the two disagree
        }
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto input = fuzz::Scratch().File("input.it8");
    fuzz::WriteFile(input, data, size);

    CIT8ReaderWriter library;
    int libraryCode = -1;
    const bool libraryReturned = fuzz::Guarded(
        "ReadChartFile", [&] { libraryCode = library.ReadChartFile(fuzz::Wide(input)); });

    const auto file = chartkit::ChartFile::FromText(
        "input.it8", std::string(reinterpret_cast<const char*>(data), size));
    int layerCode = 0;
    bool layerThrewLibraryException = false;
    std::optional<chartkit::Chart> chart;
    try {
        chart.emplace(chartkit::Chart::Load(file));
    } catch (const chartkit::TableReadError& error) {
        layerCode = error.Code();
        layerThrewLibraryException = !error.LibraryException().empty();
    } catch (const chartkit::ChartError& error) {
        fuzz::Fail("Chart::Load", std::string("refused with no result code: ") + error.what());
    }
    if (file->Tables().size() != 1) {
        return 0; // the layer reads one table, the library every data block as one chart
    }
    const chartkit::ChartLines& lines = file->Lines();
    const chartkit::TableText text =
        chartkit::ReadTableText(lines, 0, lines.Count() == 0 ? 0 : lines.Count() - 1);
    if (chartkit::HasArgyllSpectra(text) || chartkit::StatedSpectralNorm(text)) {
        return 0; // the layer reads Argyll's spectra and stated scales, the library does not
    }
    if (ReadsBeyondTheLibrary(lines, text)) {
        return 0;
    }
    if (chart && chart->Loaded().ReadReport().statedFields != 0) {
        return 0; // the layer read by a data format whose count another line set
    }
    if (chart && (!chart->Loaded().Notes().empty() || !chart->SpectralTextCells().empty())) {
        return 0; // the layer read spectra the library does not, or not as it does
    }
    if (!libraryReturned) {
        if (chart || !layerThrewLibraryException) {
            fuzz::Fail("agreement", "the library's read threw and the layer's did not");
        }
        return 0;
    }
    if (layerThrewLibraryException) {
        fuzz::Fail("agreement", "the layer's read threw and the library's did not");
    }
    if (libraryCode != layerCode) {
        fuzz::Fail("agreement", "result " + std::to_string(libraryCode) + " from the library, " +
                                    std::to_string(layerCode) + " from the layer");
    }
    if (libraryCode != 0) {
        return 0;
    }
    CSwatchlogBase& store = chart->Store();
    if (library.GetKeywords() != store.GetKeywords()) {
        fuzz::Fail("agreement", "the keywords differ");
    }
    if (library.GetPatchCount() != static_cast<int>(chart->Patches().size())) {
        fuzz::Fail("agreement", "the patch counts differ");
    }
    const auto& patches = library.PatchesInPlace();
    std::size_t index = 0;
    for (const auto& [sample, patch] : patches) {
        ComparePatch(patch, chart->Patches()[index++]);
    }
    return 0;
}
