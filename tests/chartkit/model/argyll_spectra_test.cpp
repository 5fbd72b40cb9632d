// Argyll's spectral fields (SPEC_nnn) read as spectra, on the scale the file
// states or the only one its values allow, against ArgyllCMS spec2cie's
// L*a*b* of the same spectra (tests/data/spectra/reference_lab_tcs.txt).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "chart_text.h"
#include "chartkit/conditions/chart_colour.h"
#include "chartkit/model/chart_model.h"
#include "temp_files.h"

namespace chartkit {
namespace {

const char* const kPackagedTcs = "/usr/share/colord/ref/CIE-TCS.sp";

struct Sample {
    std::string name;
    Lab lab;
    std::vector<double> factors; ///< 360 to 830 nm in 5 nm steps
};

// The CIE test colour samples of the reference's 5 nm set over 360-830 nm,
// with spec2cie's L*a*b* (D50, 1931 2 degree).
std::vector<Sample> ReferenceSamples() {
    std::ifstream in(std::string(REDAVUDEVA_TEST_DATA_DIR) + "/spectra/reference_lab_tcs.txt");
    std::vector<Sample> samples;
    bool inSet = false;
    for (std::string line, word; std::getline(in, line);) {
        std::istringstream words(line);
        if (line.empty() || line[0] == '#' || !(words >> word)) {
            continue;
        }
        if (word == "set") {
            words >> word;
            inSet = word == "5nm_360_830";
            continue;
        }
        if (inSet) {
            Sample sample{word, {}, {}};
            words >> sample.lab.l >> sample.lab.a >> sample.lab.b;
            for (double value = 0.0; words >> value;) {
                sample.factors.push_back(value);
            }
            samples.push_back(sample);
        }
    }
    return samples;
}

// An Argyll measurement file of the samples, each factor times `scale`,
// identified by `identification`.
std::string ArgyllFile(const std::vector<Sample>& samples, double scale, const std::string& norm,
                       const std::string& identification = "CTI3") {
    std::string text = identification +
                       "\n\nDESCRIPTOR \"Argyll Calibration Target chart information 3\"\n"
                       "KEYWORD \"SPECTRAL_BANDS\"\nSPECTRAL_BANDS \"95\"\n"
                       "KEYWORD \"SPECTRAL_START_NM\"\nSPECTRAL_START_NM \"360.000000\"\n"
                       "KEYWORD \"SPECTRAL_END_NM\"\nSPECTRAL_END_NM \"830.000000\"\n";
    if (!norm.empty()) {
        text += "KEYWORD \"SPECTRAL_NORM\"\nSPECTRAL_NORM \"" + norm + "\"\n";
    }
    text += "\nNUMBER_OF_FIELDS 96\nBEGIN_DATA_FORMAT\nSAMPLE_ID";
    for (int nm = 360; nm <= 830; nm += 5) {
        text += " SPEC_" + std::to_string(nm);
    }
    text +=
        "\nEND_DATA_FORMAT\n\nNUMBER_OF_SETS " + std::to_string(samples.size()) + "\nBEGIN_DATA\n";
    for (const Sample& sample : samples) {
        std::ostringstream row;
        row << sample.name;
        for (const double factor : sample.factors) {
            row << ' ' << factor * scale;
        }
        text += row.str() + "\n";
    }
    return text + "END_DATA\n";
}

// Largest and mean dE*ab of the chart's L*a*b* against the reference.
void ExpectReferenceLab(const Chart& chart, const std::vector<Sample>& samples,
                        const std::string& what) {
    ASSERT_TRUE(chart.Has(Space::Spectral)) << what;
    const ChartColour colour = ChartColour::Of(chart);
    ASSERT_EQ(chart.Patches().size(), samples.size()) << what;
    double sum = 0.0, largest = 0.0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const Lab lab = colour.LabOf(i);
        const double dE = std::hypot(lab.l - samples[i].lab.l, lab.a - samples[i].lab.a,
                                     lab.b - samples[i].lab.b);
        sum += dE;
        largest = std::max(largest, dE);
    }
    EXPECT_LE(largest, 0.5) << what;
    EXPECT_LE(sum / static_cast<double>(samples.size()), 0.1) << what;
}

bool Mentions(const std::vector<std::string>& notes, const std::string& text) {
    return std::any_of(notes.begin(), notes.end(), [&text](const std::string& note) {
        return note.find(text) != std::string::npos;
    });
}

TEST(ArgyllSpectra, PackagedTestColourSamplesGiveSpec2cieLab) {
    if (!std::filesystem::exists(kPackagedTcs)) {
        GTEST_SKIP() << kPackagedTcs << " is not installed (Debian package colord-data)";
    }
    const std::vector<Sample> samples = ReferenceSamples();
    ASSERT_EQ(samples.size(), 15u);
    const Chart chart = Chart::Load(kPackagedTcs);
    EXPECT_EQ(chart.SpectralFields().size(), 95u);
    EXPECT_EQ(chart.SampleId(0), "TCS01");
    ExpectReferenceLab(chart, samples, kPackagedTcs);
    EXPECT_FALSE(Mentions(chart.Loaded().Notes(), "percent"));
}

TEST(ArgyllSpectra, PercentIsReadAsPercentWhetherStatedOrNot) {
    const std::vector<Sample> samples = ReferenceSamples();
    ASSERT_EQ(samples.size(), 15u);
    const test_support::TempDir dir;

    const Chart stated =
        Chart::Load(dir.write("stated.ti3", ArgyllFile(samples, 100.0, "100.0")).u8string());
    ExpectReferenceLab(stated, samples, "SPECTRAL_NORM 100");
    EXPECT_TRUE(Mentions(stated.Loaded().Notes(), "SPECTRAL_NORM 100"));
    EXPECT_FALSE(Mentions(stated.Loaded().Notes(), "only percent"));

    // Without SPECTRAL_NORM, an Argyll CTI file holds percent by its format's rule.
    const Chart unstated =
        Chart::Load(dir.write("unstated.ti3", ArgyllFile(samples, 100.0, "")).u8string());
    ExpectReferenceLab(unstated, samples, "percent without SPECTRAL_NORM");
    EXPECT_TRUE(Mentions(unstated.Loaded().Notes(), "by that format's rule"));
    EXPECT_EQ(unstated.Loaded().SpectralDivisor(), 100.0);
    // The file keeps its own names and cells, whatever the library was handed.
    const TableCells cells = unstated.Cells();
    ASSERT_EQ(cells.Fields().size(), 96u);
    EXPECT_EQ(cells.Fields()[1].name, "SPEC_360");
    const TableCell first = cells.Cell(0, 1);
    ASSERT_TRUE(first.number);
    EXPECT_DOUBLE_EQ(*first.number, samples[0].factors[0] * 100.0);

    // In another file values above 2 cannot be factors.
    const Chart cgats =
        Chart::Load(dir.write("cgats.txt", ArgyllFile(samples, 100.0, "", "CGATS.17")).u8string());
    ExpectReferenceLab(cgats, samples, "percent in a CGATS file");
    EXPECT_TRUE(Mentions(cgats.Loaded().Notes(), "only percent"));
    EXPECT_EQ(cgats.Loaded().SpectralDivisor(), 100.0);

    // Factors stay factors; a norm of 1 changes nothing.
    const Chart factors =
        Chart::Load(dir.write("factors.ti3", ArgyllFile(samples, 1.0, "1.0")).u8string());
    ExpectReferenceLab(factors, samples, "factors");
    EXPECT_EQ(factors.Loaded().SpectralDivisor(), 1.0);
}

// The CIE L*a*b* of the reference's colour with its spectrum scaled by `k`:
// XYZ scale with the spectrum, and so do their ratios to the white, which the
// reference L*a*b* gives by the CIE formulas inverted.
Lab ScaledLab(const Lab& lab, double k) {
    const double fy = (lab.l + 16.0) / 116.0;
    const double f[3] = {fy + lab.a / 500.0, fy, fy - lab.b / 200.0};
    double g[3];
    for (int i = 0; i < 3; ++i) {
        const double t =
            f[i] > 6.0 / 29.0 ? f[i] * f[i] * f[i] : (f[i] - 4.0 / 29.0) * 108.0 / 841.0;
        const double r = k * t; // X / Xn of the scaled colour
        g[i] = r > 216.0 / 24389.0 ? std::cbrt(r) : r * 841.0 / 108.0 + 4.0 / 29.0;
    }
    return {116.0 * g[1] - 16.0, 500.0 * (g[0] - g[1]), 200.0 * (g[1] - g[2])};
}

TEST(ArgyllSpectra, ADarkArgyllFileIsPercentThoughNoValueReachesTwo) {
    // A black wedge: every reflectance at 1.5 % of the sample's, written in
    // percent, so that no value exceeds 2 and the values alone would pass as
    // factors.
    std::vector<Sample> samples = ReferenceSamples();
    const double k = 0.015;
    for (Sample& sample : samples) {
        sample.lab = ScaledLab(sample.lab, k);
    }
    const test_support::TempDir dir;
    const Chart dark =
        Chart::Load(dir.write("dark.ti3", ArgyllFile(samples, 100.0 * k, "")).u8string());
    EXPECT_EQ(dark.Loaded().SpectralDivisor(), 100.0);
    const ChartColour colour = ChartColour::Of(dark);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        EXPECT_NEAR(colour.LabOf(i).l, samples[i].lab.l, 0.5) << samples[i].name;
        EXPECT_LT(colour.LabOf(i).l, 15.0) << samples[i].name;
    }
}

// A one-patch table of `values` at 380, 390, ... nm under `identification`
// and `header` lines.
std::string SpectrumFile(const std::string& identification, const std::string& header,
                         const std::vector<std::string>& values) {
    std::string fields, row;
    for (std::size_t i = 0; i < values.size(); ++i) {
        fields += " SPECTRAL_NM_" + std::to_string(380 + 10 * i);
        row += " " + values[i];
    }
    return test_support::ChartText(identification + "\n" + header, fields, {row});
}

TEST(SpectralScale, EveryBandOfALongSpectrumIsLookedAt) {
    const test_support::TempDir dir;
    // 60 bands: the first 50 could be factors, the last ten only percent.
    std::vector<std::string> values(50, "1.5");
    values.resize(60, "60.5");
    const Chart percent =
        Chart::Load(dir.write("percent.it8", SpectrumFile("CGATS.17", "", values)).u8string());
    EXPECT_EQ(percent.Loaded().SpectralDivisor(), 100.0);

    // Text in band 56 is no value, as it would be in band 6.
    for (const std::size_t band : {5u, 55u}) {
        std::vector<std::string> withText(60, "0.5");
        withText[band] = "n/a";
        const Chart text = Chart::Load(dir.write("text" + std::to_string(band) + ".it8",
                                                 SpectrumFile("CGATS.17", "", withText))
                                           .u8string());
        ASSERT_EQ(text.SpectralTextCells().size(), 1u) << band;
        EXPECT_EQ(text.SpectralTextCells()[0].field,
                  "SPECTRAL_NM_" + std::to_string(380 + 10 * band));
        EXPECT_TRUE(std::isnan(text.Patches().begin()->GetSpectralData().at(
            "SPECTRAL_NM_" + std::to_string(380 + 10 * band))));
    }
}

TEST(SpectralScale, AStatedNormAloneCountsAndOnlyFactorsMayBePercent) {
    const test_support::TempDir dir;
    const std::vector<std::string> lamp{"12.5", "24.357", "46.629"};
    const auto divisor = [&dir](const std::string& name, const std::string& identification,
                                const std::string& header, const std::vector<std::string>& values) {
        return Chart::Load(dir.write(name, SpectrumFile(identification, header, values)).u8string())
            .Loaded()
            .SpectralDivisor();
    };
    // A stated norm is taken once, whatever the values reach.
    EXPECT_EQ(divisor("lamp.sp", "SPECT", "SPECTRAL_NORM \"100\"\n", {"1250", "2435.7", "4662.9"}),
              100.0);
    EXPECT_EQ(divisor("cmf.cmf", "CMF", "SPECTRAL_NORM 1.0\n", {"0.5", "1.2", "2.027"}), 1.0);
    EXPECT_EQ(divisor("factors.it8", "CGATS.17", "SPECTRAL_NORM 1.0\n", lamp), 1.0);
    // Spectral power, colour matching functions, a display's light: no factors.
    EXPECT_EQ(divisor("power.sp", "SPECT", "", lamp), 1.0);
    EXPECT_EQ(divisor("unnormed.cmf", "CMF", "", {"0.5", "1.2", "2.027"}), 1.0);
    EXPECT_EQ(divisor("display.ti3", "CTI3", "DEVICE_CLASS \"DISPLAY\"\n", lamp), 1.0);
    EXPECT_EQ(divisor("emission.sp", "SPECT", "MEAS_TYPE \"EMISSION\"\n", lamp), 1.0);
    // Reflectance or transmittance above 2 is percent.
    EXPECT_EQ(divisor("filter.sp", "SPECT", "MEAS_TYPE \"TRANSMISSIVE\"\n", lamp), 100.0);
    EXPECT_EQ(divisor("print.ti3", "CTI3", "DEVICE_CLASS \"OUTPUT\"\n", lamp), 100.0);
    EXPECT_EQ(divisor("chart.it8", "CGATS.17", "", lamp), 100.0);

    const char* const packagedLamp = "/usr/share/color/argyll/ref/example121.sp";
    if (std::filesystem::exists(packagedLamp)) {
        // Argyll's lamp spectrum states SPECTRAL_NORM "100" and peaks at 4662.9.
        EXPECT_EQ(Chart::Load(packagedLamp).Loaded().SpectralDivisor(), 100.0);
    }
}

} // namespace
} // namespace chartkit
