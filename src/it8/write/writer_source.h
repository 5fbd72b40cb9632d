// A source chart held in memory, as the writers that start from one (the
// merge writers and the target writer) take it from the chart layer: an
// internal entry of the library, not exported (hosts name a file).
#pragma once

#include <string_view>

#include "it8/read/table_read.h"
#include "it8/text/text_lines.h"

namespace it8 {

struct WriterSource {
    /// The text as the layer holds it. A UTF-8 byte-order mark at its start is
    /// no part of the writer's lines, as ReadChartFileText leaves it out of a
    /// file's text.
    WriterSource(const text::TextLines& lines, const TableReadOptions& options);

    /// The text cut into lines, from which the reader builds the source chart.
    const text::TextLines& lines;
    /// How the reader reads it; the defaults read as ReadChartFile does.
    const TableReadOptions& options;
    /// The bytes the writer's own lines are cut from (FileLines).
    std::string_view text;
};

} // namespace it8
