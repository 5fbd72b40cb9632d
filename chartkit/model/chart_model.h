// A chart read through the library, with what its users need to know about it:
// which colour spaces its patches carry, which of them came from the file and
// which the library derived, its identification, keywords and sample ids, and
// the table it is when its file holds several.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <redavudeva/redavudeva.h>

#include "chartkit/model/patch_view.h"
#include "chartkit/tables/chart_tables.h"

namespace chartkit {

enum class Space { Cmyk, Rgb, NColor, Html, Cmykogv, Xyz, Lab, Density, Spectral };
/// The number of spaces; their values run from 0 to kSpaceCount - 1.
constexpr std::size_t kSpaceCount = 9;
static_assert(static_cast<std::size_t>(Space::Spectral) + 1 == kSpaceCount);

struct SpaceName {
    Space space;
    const char* key;   ///< command-line name, e.g. "lab"
    const char* title; ///< human name, e.g. "L*a*b*"
};

/// Every space in display order.
const std::vector<SpaceName>& AllSpaces();
const SpaceName& NameOf(Space space);
/// The space of a command-line name; false when there is none.
bool SpaceFromKey(const std::string& key, Space& space);

using KeywordList = std::vector<std::pair<std::string, std::string>>;

/// The data-format field whose presence means the file supplies the space
/// itself ("CMYK_C", "RGB_R", "XYZ_X", "LAB_L", "D_RED"); a space the library
/// works out has none of these in its file. Null for the other spaces, which
/// the library never works out.
const char* SupplyingField(Space space);

/// Header keywords of a table the library has read, without the
/// identification, comments, KEYWORD declarations and PROCESSCOLOR_ID (the
/// library keeps only the last of those lines; GetProcessColorNames has them
/// all), values without their trailing blank, in key order. A NUMBER_OF_FIELDS
/// set aside for the data format's columns gives the columns read.
KeywordList TableKeywords(const LoadedTable& table);
/// The header lines of the table whose first word is neither a keyword name,
/// the identification, a comment nor a word of the format's structure, as
/// they stand (leading and trailing blanks removed), in file order.
std::vector<std::string> HeaderTextLines(const LoadedTable& table);

/// The data-format names (upper case; the file may write them in any case,
/// "SampleID", "Sample_ID") that hold a sample id, in the order one is chosen
/// when a file has several: SAMPLE_ID, SAMPLEID, SAMPLE-ID.
const std::vector<std::string>& SampleIdFields();
/// The field of `fields` (data-format names in upper case) the sample ids come
/// from: the first of SampleIdFields() among them; empty when none is.
std::string FirstSampleIdField(const std::vector<std::string>& fields);

class Chart {
public:
    /// Reads table `table` (0: the first with data) of the chart at `path`
    /// (UTF-8); ChartError with the file, the table, the reason in words and
    /// the result code when it cannot be read.
    static Chart Load(const std::string& path, int table = 0);
    /// The same without the data rows `leaveOut` (0-based), as LoadTable reads it.
    static Chart Load(const std::string& path, int table, const std::vector<std::size_t>& leaveOut);
    /// The same from a file already read once (ChartFile), such as each table
    /// of one file in turn, or an output read back before it is put in place.
    static Chart Load(const std::shared_ptr<const ChartFile>& file, int table = 0,
                      const std::vector<std::size_t>& leaveOut = {});

    CSwatchlogBase& Store() const { return loaded_.Chart(); }
    const std::string& Path() const { return loaded_.Path(); }
    /// The path, with ", table N" when the file holds several tables.
    std::string Name() const { return loaded_.Name(); }
    const LoadedTable& Loaded() const { return loaded_; }
    /// Every field of the table in file order and every cell as the file
    /// holds it (text, and number when the cell is one); valid as long as
    /// this chart.
    TableCells Cells() const { return loaded_.Cells(); }
    /// The patches in sample order, read in place from the chart object (whose
    /// value lists a writer may still be handed: they do not change the patches).
    const PatchView& Patches() const { return patches_; }

    /// Whether the file's data format has that field (upper case).
    bool FileHasField(const std::string& field) const;
    /// Whether any patch carries the space.
    bool Has(Space space) const;
    /// Whether the space is carried but was not in the file.
    bool Derived(Space space) const;
    /// Whether this patch carries the space.
    static bool PatchHas(const CColorPatch& patch, Space space);

    /// The word alone on the table's first line ("CGATS.17", "IT8.7/2" ...);
    /// empty when that line holds anything else.
    const std::string& Identification() const { return loaded_.Table().identification; }
    /// The table's header keywords (TableKeywords).
    KeywordList Keywords() const { return TableKeywords(loaded_); }
    /// Spectral field names of the first patch with a spectrum, in name order.
    std::vector<std::string> SpectralFields() const;
    /// n-colour channel names of the first patch with channels, by position.
    std::vector<std::string> NColorNames() const;
    /// The spectral cells that hold no number; the library read them as no
    /// value (NaN), so those spectra give no colour.
    const std::vector<TextCell>& SpectralTextCells() const { return spectralText_; }
    /// Whether the data format has a sample-id field (SampleIdFields).
    bool HasSampleIds() const { return !sampleIds_.empty(); }
    /// The data-format name (upper case) the sample ids come from; empty
    /// when there are none.
    const std::string& SampleIdField() const { return sampleIdField_; }
    /// The sample-id text of each patch without double quotes; empty when the
    /// data format has no sample-id field.
    const std::vector<std::string>& SampleIds() const { return sampleIds_; }
    /// The SAMPLE_ID of patch `index` (0-based), "" when there is none.
    std::string SampleId(std::size_t index) const;

private:
    explicit Chart(LoadedTable loaded) : loaded_(std::move(loaded)) {}
    static Chart FromTable(LoadedTable loaded);

    /// Whether any patch carries the space, worked out from the patches.
    bool Carries(Space space) const;

    LoadedTable loaded_; // owns the chart object the view reads
    PatchView patches_;
    std::array<bool, kSpaceCount> carried_{}; ///< Has() of each space, by its value
    std::vector<std::string> sampleIds_;
    std::string sampleIdField_;
    std::vector<TextCell> spectralText_;
};

} // namespace chartkit
