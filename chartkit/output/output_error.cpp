/*
 * Builds the messages for an output that cannot be written, turning a write outcome into words for
 * the state the output was left in.
 */
#include "chartkit/output/output_error.h"

#include "chartkit/text/utf8_text.h"

namespace chartkit {

std::string Reason(const std::error_code& error) {
    std::string text = error.message();
    // Strips every trailing full stop and line break, so "Permission denied." followed by a
    // newline becomes "Permission denied". An empty message stays empty.
    while (!text.empty() && (text.back() == '.' || text.back() == '\n' || text.back() == '\r')) {
        text.pop_back();
    }
    return text;
}

ChartError OutputError(const std::string& output, const std::string& reason,
                       const std::string& state) {
    // The path is made valid UTF-8 only for the words; the path as given goes into the error, with
    // code 0.
    return ChartError(RepairUtf8(output) + ": the output file cannot be written (" + reason + ")" +
                          (state.empty() ? "" : "; " + state),
                      output, 0);
}

void ThrowUnlessWritten(const std::string& output, const it8::files::WriteResult& result) {
    using it8::files::Outcome;
    const char* state = "";
    // There is no default, so any outcome other than Written, including one not listed here,
    // reaches the throw.
    switch (result.outcome) {
    case Outcome::Written:
        return;
    case Outcome::NotWritten:
        state = "nothing was written";
        break;
    case Outcome::Unchanged:
        state = "it is unchanged";
        break;
    case Outcome::Restored:
        state = "its old content was put back";
        break;
    case Outcome::Emptied:
        state = "it is now empty, since its old content could not be put back";
        break;
    case Outcome::Uncertain:
        state = "its content is uncertain";
        break;
    // Interrupted leaves the state empty, so the message ends with the reason in brackets.
    case Outcome::Interrupted:
        break; // a device or pipe: what it took is gone
    }
    throw OutputError(output, Reason(result.error), state);
}

} // namespace chartkit
