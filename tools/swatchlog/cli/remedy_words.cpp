/*
 * Maps each remedy the chart layer can name to the command-line option that applies it. ErrorText
 * passes this mapping to WordedMessage, so a ChartError tells the user which option to try.
 */
#include "cli/remedy_words.h"

#include "chartkit/errors/chart_error.h"

namespace swatchlog {

using chartkit::Remedy;

std::string OptionFor(Remedy remedy) {
    switch (remedy) {
    case Remedy::AllowUnpaired:
        return "--allow-unpaired";
    case Remedy::Force:
        return "--force";
    case Remedy::PairById:
        return "--by id";
    case Remedy::PairByName:
        return "--by name";
    case Remedy::PairByDevice:
        return "--by device";
    case Remedy::PairByRow:
        return "--by row";
    case Remedy::PairingRule:
        return "--by";
    case Remedy::DeviceTolerance:
        return "--device-tolerance";
    case Remedy::ChooseCondition:
        return "--illuminant and --observer";
    case Remedy::AppendMissing:
        return "--append-missing";
    case Remedy::KeepIds:
        return "--keep-ids";
    case Remedy::PickTable:
        return "--table N";
    }
    // This line is reached only for a remedy value outside the cases above; the chart layer's
    // plain wording is used then.
    return chartkit::PlainRemedyWords(remedy);
}

std::string ErrorText(const std::exception& error) {
    return chartkit::WordedMessage(error, &OptionFor);
}

} // namespace swatchlog
