/*
 * Produces a deterministic benchmark chart and caches it as files in a scratch folder for this
 * process. GenerateTable draws each patch's values from a fixed-seed generator in a fixed order (4
 * CMYK, 36 spectral, 3 Lab), so the same count always gives the same table. ChartText prints the
 * table with the decimals the values were quantised to, and FiveNmChartText inserts halfway
 * spectral values before printing. ChartFile and FiveNmChartFile write a file only when it is
 * absent from the folder, which ScratchFolder creates on its first call and removes at exit.
 */
#include "generated_chart.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace bench {

namespace {

// A 32-bit linear congruential generator with fixed constants: the same
// sequence on every machine.
class Sequence {
public:
    // The state wraps modulo 2^32. The shift drops the low 8 bits, which have the shortest periods
    // in a power-of-two-modulus generator, so results lie in [0, 2^24).
    std::uint32_t Next() {
        state_ = state_ * 1664525u + 1013904223u;
        return state_ >> 8;
    }
    // A multiple of 10^-decimals in [low, low + span].
    double Value(double low, std::uint32_t steps, double unit) {
        // Next() % (steps + 1) spans 0..steps inclusive. For example, Value(0.0, 10000, 0.01)
        // yields 0.00..100.00, and Value(0.02, 95000, 0.00001) yields 0.02..0.97.
        return low + static_cast<double>(Next() % (steps + 1)) * unit;
    }

private:
    // A fixed seed, and every Sequence starts from it, so each GenerateTable call repeats the same
    // values.
    std::uint32_t state_ = 20261206u;
};

void Append(std::string& out, const char* format, double value) {
    char buffer[64];
    // Appends exactly the characters snprintf reports, so no terminator enters the text.
    const int length = std::snprintf(buffer, sizeof buffer, format, value);
    out.append(buffer, static_cast<std::size_t>(length));
}

class ScratchDir {
public:
    ScratchDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "redavudeva-bench-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in the string in place. On failure the process prints the
        // reason and exits with 1.
        if (mkdtemp(pattern.data()) == nullptr) {
            std::perror("mkdtemp");
            std::exit(1);
        }
        path_ = pattern;
    }
    ~ScratchDir() {
        // The error_code overload keeps the destructor from throwing when removal fails.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace

// Gives 6 + 36 + 3 = 45 names.
std::vector<std::string> FieldNames() {
    std::vector<std::string> names = {"SAMPLE_ID", "SAMPLE_NAME", "CMYK_C",
                                      "CMYK_M",    "CMYK_Y",      "CMYK_K"};
    for (int nm = 380; nm <= 730; nm += 10) {
        names.push_back("SPECTRAL_NM_" + std::to_string(nm));
    }
    names.insert(names.end(), {"LAB_L", "LAB_A", "LAB_B"});
    return names;
}

ChartTable GenerateTable(int patches) {
    ChartTable table;
    Sequence sequence;
    const std::vector<std::string> fields = FieldNames();
    for (int i = 0; i < patches; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "P%06d", i + 1);
        table.names.emplace_back(name);
        tagCMYK cmyk;
        cmyk.c = sequence.Value(0.0, 10000, 0.01);
        cmyk.m = sequence.Value(0.0, 10000, 0.01);
        cmyk.y = sequence.Value(0.0, 10000, 0.01);
        cmyk.k = sequence.Value(0.0, 10000, 0.01);
        table.cmyk.push_back(cmyk);
        // std::map orders its keys as text. Every wavelength here has three digits, so that order
        // is also wavelength order, which ChartText relies on when it iterates.
        std::map<std::string, double> spectrum;
        for (int k = 0; k < 36; ++k) {
            spectrum[fields[6 + k]] = sequence.Value(0.02, 95000, 0.00001);
        }
        table.spectra.push_back(std::move(spectrum));
        tagLAB lab;
        lab.l = sequence.Value(0.0, 10000, 0.01);
        lab.a = sequence.Value(-128.0, 25600, 0.01);
        lab.b = sequence.Value(-128.0, 25600, 0.01);
        table.lab.push_back(lab);
    }
    return table;
}

std::string ChartText(const ChartTable& table) {
    std::vector<std::string> fields = FieldNames();
    if (!table.spectra.empty()) {
        // The spectral names of the table (another grid than the generated one).
        fields.erase(fields.begin() + 6, fields.end() - 3);
        std::size_t at = 6;
        for (const auto& entry : table.spectra.front()) {
            fields.insert(fields.begin() + static_cast<std::ptrdiff_t>(at++), entry.first);
        }
    }
    std::string text = "CGATS.17\nORIGINATOR\t\"Redavudeva benchmark\"\nNUMBER_OF_FIELDS\t" +
                       std::to_string(fields.size()) + "\nBEGIN_DATA_FORMAT\n";
    for (std::size_t i = 0; i < fields.size(); ++i) {
        text += fields[i];
        text += i + 1 < fields.size() ? '\t' : '\n';
    }
    text +=
        "END_DATA_FORMAT\nNUMBER_OF_SETS\t" + std::to_string(table.names.size()) + "\nBEGIN_DATA\n";
    // Reserves an estimated 360 characters per data row.
    text.reserve(text.size() + table.names.size() * 360);
    for (std::size_t i = 0; i < table.names.size(); ++i) {
        text += std::to_string(i + 1);
        text += '\t';
        text += table.names[i];
        const tagCMYK& c = table.cmyk[i];
        for (double v : {c.c, c.m, c.y, c.k}) {
            Append(text, "\t%.2f", v);
        }
        // Values follow each patch's own map order, which matches the header only when the patch
        // has the same keys as the first one.
        for (const auto& entry : table.spectra[i]) {
            Append(text, "\t%.5f", entry.second);
        }
        const tagLAB& l = table.lab[i];
        for (double v : {l.l, l.a, l.b}) {
            Append(text, "\t%.2f", v);
        }
        text += '\n';
    }
    text += "END_DATA\n";
    return text;
}

std::filesystem::path ChartFile(const std::filesystem::path& folder, int patches) {
    const auto path = folder / ("chart_" + std::to_string(patches) + ".it8");
    // An existing file is reused, so within one scratch folder each count is generated only once.
    if (!std::filesystem::exists(path)) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << ChartText(GenerateTable(patches));
    }
    return path;
}

std::string FiveNmChartText(int patches) {
    ChartTable table = GenerateTable(patches);
    for (auto& spectrum : table.spectra) {
        std::map<std::string, double> fine;
        const std::pair<const std::string, double>* previous = nullptr;
        for (const auto& entry : spectrum) {
            // The offset 12 skips "SPECTRAL_NM_", and atoi reads the wavelength.
            const int nm = std::atoi(entry.first.c_str() + 12);
            if (previous != nullptr) {
                // (a + b) * 5e4 / 1e5 is the mean rounded to 5 decimals. For 0.12345 and 0.12346,
                // 12345.5 rounds to 12346, giving 0.12346.
                const double halfway = std::round((previous->second + entry.second) * 5e4) / 1e5;
                // The new key lies 5 nm below the current one; between 380 and 390 it is 385. 36
                // values plus 35 midpoints give 71.
                fine["SPECTRAL_NM_" + std::to_string(nm - 5)] = halfway;
            }
            fine[entry.first] = entry.second;
            previous = &entry;
        }
        spectrum = std::move(fine);
    }
    return ChartText(table);
}

std::filesystem::path FiveNmChartFile(const std::filesystem::path& folder, int patches) {
    const auto path = folder / ("chart_5nm_" + std::to_string(patches) + ".it8");
    if (!std::filesystem::exists(path)) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << FiveNmChartText(patches);
    }
    return path;
}

const std::filesystem::path& ScratchFolder() {
    // The function-local static is created on first use and destroyed at program exit, which
    // deletes the folder and every chart file in it.
    static const ScratchDir folder;
    return folder.path();
}

} // namespace bench
