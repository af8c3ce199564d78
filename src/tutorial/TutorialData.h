#pragma once
// One first-play guidance step as content describes it, and the message pattern that shows or
// finishes it.
#include <cstdint>
#include <string>
#include <vector>

#include "messages/EventMessage.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/scene/GameObject.h"

namespace tx {

// A pattern over EventMessages: same family and event number, `source` empty or the message's
// passingObject, `passingString` blank or equal.
struct TutorialEventMessage {
    EventMessageType messageType = EventMessageType::UNKNOWN;
    std::int32_t eventType = 0;
    Ref<GameObject> source;
    std::string passingString;

    // True when this pattern is set at all (a family other than UNKNOWN).
    bool IsSet() const { return messageType != EventMessageType::UNKNOWN; }
    bool CheckMatch(const EventMessage& message) const;
    // "<color=yellow>{family}</color> - {event}:{passingString}".
    std::string ToString() const;
};

struct TutorialData {
    std::string ID;
    // Stored only together with the first later step of its chain that is not in a chain.
    bool isInSerial = false;
    bool followAfterTutorial = false;
    std::string followedTutorialId;
    TutorialEventMessage showTriggerMessage;
    bool finishByClickingAnywhere = false;
    TutorialEventMessage finishTriggerMessage;
    // Scene object pointed at; blank: the world origin.
    std::string posGoName;
    float showingDelay = 0;
    bool dontAddWhenOtherShowing = false;
    bool overrideBackgroundAlpha = false;
    float backgroundAlpha = 0;
    bool showCircle = false;
    bool updateCirclePos = false;
    Vector2 circleScale{1, 1};
    Vector2 circleOffset{0, 0};
    bool showGesture = false;
    bool updateGesturePos = false;
    std::int32_t gestureTemplateIndex = 0;
    Vector2 gestureOffset{0, 0};
    Vector3 gestureRotation{0, 0, 0};  // degrees
    bool showText = false;
    bool updateTextPos = false;
    std::string descText;  // localisation key
    Vector2 textOffset{0, 0};
    bool allowClick = false;
    std::vector<std::string> allowClickObjectsNameList;
    bool allowDrag = false;
    std::vector<std::string> allowDragObjectsNameList;
};

// The content errors of a list of steps, one line each naming the step: blank or repeated
// IDs, a spotlight scale with a zero (or not finite) axis, a followed step that does not exist.
std::vector<std::string> CheckTutorialSteps(const std::vector<TutorialData>& steps);

}  // namespace tx
