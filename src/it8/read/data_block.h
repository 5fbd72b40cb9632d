// One data block's rows turned into numbered patches, row by row as the walk
// over the text hands them over.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "it8/it8_reader_writer.h"
#include "it8/read/row_layout.h"
#include "patch/engine_spectrum.h"
#include "patch/patch_spectrum_by_name.h"
#include "patch/spectral_name_pattern.h"

class CIT8ReaderWriter::DataBlock {
public:
    /// A block that begins now; `chart`, `options` and `report` outlive it.
    DataBlock(CIT8ReaderWriter& chart, const it8::TableReadOptions& options,
              it8::TableReadReport& report);
    DataBlock(const DataBlock&) = delete;
    DataBlock& operator=(const DataBlock&) = delete;

    /// A data row's values (rewritten in place as numbers are read) from line
    /// `line`: 0, or 8 when the row cannot be read.
    int Row(std::vector<it8::LineSpan>& tokens, std::size_t line);
    /// END_DATA: every patch derived, the count checked: 0 or 8.
    int Close();

private:
    /// What is worked out at the block's first row (see the constructor).
    void Prepare();

    CIT8ReaderWriter& chart_;
    const it8::TableReadOptions& options_;
    it8::TableReadReport& report_;
    int sampleNumber_ = 1;
    it8::RowLayout layout_;
    std::size_t namesPerPatch_ = 0;
    bool prepared_ = false;
    std::optional<spectral_name_pattern::Pattern> namePattern_;
    bool namesOnEngineGrid_ = false;
    std::optional<engine_spectrum::ResamplePlan> resamplePlan_;
    std::optional<PatchDerivationBatch> derivations_;
    std::vector<double> spectralValues_;
    std::shared_ptr<const std::vector<std::string>> channelNames_;
    std::vector<int> colorantCounts_;
};
