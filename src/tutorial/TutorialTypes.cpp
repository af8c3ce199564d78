/*
 * Ties the tutorial's C++ types to the names that content uses for them. Two local functions pair
 * string keys with the members of one record type each, and RegisterTutorialTypes hands them to
 * the content registry together with an enum, the manager and two node actions. Nothing is stored
 * here: the functions only describe the layout, and the registry is what receives it.
 */
#include "tutorial/TutorialTypes.h"

#include "nodes/NodeCompleteAction.h"
#include "platform/content/ContentTypes.h"
#include "tutorial/TutorialActions.h"
#include "tutorial/TutorialContentCheck.h"
#include "tutorial/TutorialData.h"
#include "tutorial/TutorialManager.h"

namespace tx {
namespace {

// A pattern is described by four keys, each spelled like its member. The string is what content
// refers to, so a member can be renamed in C++ alone, but a changed string no longer matches
// content written with the old one.
void ReflectPattern(TypeInfo<TutorialEventMessage>& t) {
    t.Field("messageType", &TutorialEventMessage::messageType);
    t.Field("eventType", &TutorialEventMessage::eventType);
    t.Field("source", &TutorialEventMessage::source);
    t.Field("passingString", &TutorialEventMessage::passingString);
}

// A member added to TutorialData needs a line here before content can set it by name. The keys run
// from identity and chaining, through the show and finish triggers, to the background, circle,
// gesture, text and permitted input.
void ReflectStep(TypeInfo<TutorialData>& t) {
    t.Field("ID", &TutorialData::ID);
    t.Field("isInSerial", &TutorialData::isInSerial);
    t.Field("followAfterTutorial", &TutorialData::followAfterTutorial);
    t.Field("followedTutorialId", &TutorialData::followedTutorialId);
    t.Field("showTriggerMessage", &TutorialData::showTriggerMessage);
    t.Field("finishByClickingAnywhere", &TutorialData::finishByClickingAnywhere);
    t.Field("finishTriggerMessage", &TutorialData::finishTriggerMessage);
    t.Field("posGoName", &TutorialData::posGoName);
    t.Field("showingDelay", &TutorialData::showingDelay);
    t.Field("dontAddWhenOtherShowing", &TutorialData::dontAddWhenOtherShowing);
    t.Field("overrideBackgroundAlpha", &TutorialData::overrideBackgroundAlpha);
    t.Field("backgroundAlpha", &TutorialData::backgroundAlpha);
    t.Field("showCircle", &TutorialData::showCircle);
    t.Field("updateCirclePos", &TutorialData::updateCirclePos);
    t.Field("circleScale", &TutorialData::circleScale);
    t.Field("circleOffset", &TutorialData::circleOffset);
    t.Field("showGesture", &TutorialData::showGesture);
    t.Field("updateGesturePos", &TutorialData::updateGesturePos);
    t.Field("gestureTemplateIndex", &TutorialData::gestureTemplateIndex);
    t.Field("gestureOffset", &TutorialData::gestureOffset);
    t.Field("gestureRotation", &TutorialData::gestureRotation);
    t.Field("showText", &TutorialData::showText);
    t.Field("updateTextPos", &TutorialData::updateTextPos);
    t.Field("descText", &TutorialData::descText);
    t.Field("textOffset", &TutorialData::textOffset);
    t.Field("allowClick", &TutorialData::allowClick);
    t.Field("allowClickObjectsNameList", &TutorialData::allowClickObjectsNameList);
    t.Field("allowDrag", &TutorialData::allowDrag);
    t.Field("allowDragObjectsNameList", &TutorialData::allowDragObjectsNameList);
}

}  // namespace

void RegisterTutorialTypes() {
    // PanelMessageType is an enumerator of EventMessageType here, not the separate enum of the
    // same name that ClosePanelButton uses for its targetType.
    ContentTypes::RegisterEnum<EventMessageType>("EventMessageType",
                                                 {{"UNKNOWN", EventMessageType::UNKNOWN},
                                                  {"BaseEventType", EventMessageType::BaseEventType},
                                                  {"PanelMessageType", EventMessageType::PanelMessageType},
                                                  {"PointerEventType", EventMessageType::PointerEventType},
                                                  {"NCEventType", EventMessageType::NCEventType}});
    // Records are registered with a pointer to their describing function, unlike the components
    // below, which are registered by type and name alone.
    ContentTypes::RegisterRecord<TutorialEventMessage>("TutorialEventMessage", &ReflectPattern);
    ContentTypes::RegisterRecord<TutorialData>("TutorialData", &ReflectStep);
    ContentTypes::RegisterComponent<TutorialManager>("TutorialManager");
    // The second template argument names NodeCompleteAction as the base that both actions are
    // registered with.
    ContentTypes::RegisterComponent<ShowTutorialAction, NodeCompleteAction>("ShowTutorialAction");
    ContentTypes::RegisterComponent<FinishTutorialAction, NodeCompleteAction>("FinishTutorialAction");
    TutorialContentCheck::Register();
}

}  // namespace tx
