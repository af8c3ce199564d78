/*
 * Matches event messages against a pattern and checks a list of tutorial steps. CheckTutorialSteps
 * collects the IDs in a first pass and looks up references in a second, so a step may follow one
 * that stands later in the list.
 */
#include "tutorial/TutorialData.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>

#include "messages/EventTypes.h"

namespace tx {
namespace {

bool Blank(const std::string& text) {
    // Holds for an empty text too. The unsigned char matters because isspace is undefined for
    // negative values, which a plain char can have outside ASCII.
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

bool UsableAxis(float v) { return std::isfinite(v) && v != 0; }

}  // namespace

bool TutorialEventMessage::CheckMatch(const EventMessage& message) const {
    if (!message.IsType(messageType, eventType)) return false;
    // Without a source any passing object matches; otherwise it must be the very same object.
    if (source && static_cast<Object*>(source.Get()) != message.passingObject.Get()) return false;
    // A blank pattern text accepts any passing text; otherwise the two must be equal to the
    // letter.
    return Blank(passingString) || passingString == message.passingString;
}

std::string TutorialEventMessage::ToString() const {
    EventMessage pattern;
    pattern.messageType = messageType;
    pattern.eventType = EventTypeValue(messageType, eventType);
    pattern.passingString = passingString;
    return pattern.ToString();
}

std::vector<std::string> CheckTutorialSteps(const std::vector<TutorialData>& steps) {
    std::vector<std::string> errors;
    std::set<std::string> ids;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const TutorialData& step = steps[i];
        const std::string where = "tutorial step " + std::to_string(i) + " (\"" + step.ID + "\")";
        if (Blank(step.ID))
            errors.push_back(where + ": the ID is blank");
        else if (!ids.insert(step.ID).second)
            errors.push_back(where + ": the ID is used by an earlier step");
        if (step.showCircle && !(UsableAxis(step.circleScale.x) && UsableAxis(step.circleScale.y)))
            errors.push_back(where + ": circleScale has a zero axis; the spotlight could never close in");
    }
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const TutorialData& step = steps[i];
        if (!step.followAfterTutorial) continue;
        // Blank IDs never enter `ids`, so following one is reported here.
        if (!ids.count(step.followedTutorialId))
            errors.push_back("tutorial step " + std::to_string(i) + " (\"" + step.ID + "\"): followedTutorialId \"" +
                             step.followedTutorialId + "\" names no step");
    }
    return errors;
}

}  // namespace tx
