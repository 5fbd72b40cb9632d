/*
 * Words any exception for a face: a ChartError through Worded, every other exception by its
 * what().
 */
#include "chartkit/errors/chart_error.h"

namespace chartkit {

std::string WordedMessage(const std::exception& error, RemedyWording wording) {
    if (const auto* chartError = dynamic_cast<const ChartError*>(&error)) {
        return chartError->Worded(wording);
    }
    return error.what();
}

} // namespace chartkit
