/*
 * Builds messages in which remedies stay tokens until a face words them. A RemedyText is a list of
 * parts, each either literal text or one remedy; += and + append parts and merge neighbouring
 * texts, Worded walks the parts and calls the face's wording for each remedy, and Plain does the
 * same with PlainRemedyWords. Remedies lists the tokens in order, so a face can also offer them
 * apart from the words.
 */
#include "chartkit/errors/remedy.h"

#include <utility>

namespace chartkit {

std::string PlainRemedyWords(Remedy remedy) {
    switch (remedy) {
    case Remedy::AllowUnpaired:
        return "allowing unpaired patches";
    case Remedy::Force:
        return "forcing";
    case Remedy::PairById:
        return "the rule by id";
    case Remedy::PairByName:
        return "the rule by name";
    case Remedy::PairByDevice:
        return "the rule by device values";
    case Remedy::PairByRow:
        return "the rule by row";
    case Remedy::PairingRule:
        return "the pairing rule";
    case Remedy::DeviceTolerance:
        return "the device tolerance";
    case Remedy::ChooseCondition:
        return "an illuminant and observer chosen";
    case Remedy::AppendMissing:
        return "appending the missing colour spaces";
    case Remedy::KeepIds:
        return "keeping the ids";
    case Remedy::PickTable:
        return "choosing the table";
    }
    // Every enumerator returns above, so only a value outside the enumerators reaches here, and it
    // is worded as nothing.
    return "";
}

RemedyText::RemedyText(std::string text) {
    // An empty string adds no part, so RemedyText("") is Empty like the default one and
    // ChartError::Worded falls back to what().
    if (!text.empty()) {
        parts_.push_back({std::move(text), std::nullopt});
    }
}

RemedyText::RemedyText(const char* text) : RemedyText(std::string(text)) {}

RemedyText::RemedyText(Remedy remedy) {
    parts_.push_back({std::string(), remedy});
}

RemedyText& RemedyText::operator+=(const RemedyText& more) {
    for (const Part& part : more.parts_) {
        // Runs of text stay one part, so that equal texts compare alike.
        if (!part.remedy && !parts_.empty() && !parts_.back().remedy) {
            parts_.back().text += part.text;
        } else {
            parts_.push_back(part);
        }
    }
    return *this;
}

std::string RemedyText::Worded(RemedyWording wording) const {
    std::string text;
    for (const Part& part : parts_) {
        text += part.remedy ? wording(*part.remedy) : part.text;
    }
    return text;
}

std::string RemedyText::Plain() const {
    return Worded(&PlainRemedyWords);
}

std::vector<Remedy> RemedyText::Remedies() const {
    std::vector<Remedy> remedies;
    for (const Part& part : parts_) {
        if (part.remedy) {
            remedies.push_back(*part.remedy);
        }
    }
    return remedies;
}

RemedyText Joined(const std::vector<RemedyText>& items, const std::string& separator) {
    RemedyText text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // The separator goes before every item but the first: items "a" and "b" joined by ", "
        // give one text part "a, b", since adjoining texts merge.
        text += (i == 0 ? RemedyText() : RemedyText(separator)) + items[i];
    }
    return text;
}

} // namespace chartkit
