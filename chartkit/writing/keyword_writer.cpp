/*
 * Sets header keywords of one table by editing the loaded file's text. It stages the edited text
 * at the output path. The text is committed only after it reads back as a chart with as many
 * patches and tables as the input had.
 */
#include "chartkit/writing/keyword_writer.h"

#include "chartkit/errors/chart_error.h"
#include "chartkit/files/file_paths.h"
#include "chartkit/model/chart_model.h"
#include "chartkit/output/pending_output.h"
#include "chartkit/text/utf8_text.h"

namespace chartkit {

void WriteKeywords(const std::string& inputPath, const std::string& outputPath, int table,
                   const std::vector<KeywordEdit>& edits) {
    const Chart chart = Chart::Load(inputPath, table);
    const ChartLines& file = chart.Loaded().File().Lines();
    const TableExtent& extent = chart.Loaded().Table();
    const EditedText edited = SetKeywords(file, extent, chart.Loaded().Text().header, edits);

    LibraryPath(outputPath);
    PendingOutput pending(outputPath);
    pending.SetText(edited.text);
    // The edited table must read as the original did.
    const Chart written = Chart::Load(ChartFile::FromText(outputPath, edited.text), extent.number);
    if (written.Patches().size() != chart.Patches().size() ||
        written.Loaded().Tables().size() != chart.Loaded().Tables().size()) {
        throw ChartError(chart.Name() + ": the file with the keywords set does not read as the "
                                        "chart did; nothing was written");
    }
    pending.Commit();
}

} // namespace chartkit
