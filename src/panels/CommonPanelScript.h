#pragma once
// Base of the panels that any part of the game opens or closes by message, without holding a
// reference to them: an EventMessage of family PanelMessageType whose event is `targetType`.
//
//   passingBool set   close: ClosePanel(message.callback)
//   passingBool unset open:  show (through `anim` when there is one, else switch the own
//                            object on), call message.callback once the panel is shown, then
//                            preparePanel(message) (at once, while the show runs)
//
// Each open or close callback runs exactly once: with `anim`, once its show or hide is over
// (whatever values the controller's stream carries on the way: a fade controller's first value
// does not count), a close one frame after that; without `anim`, at once. A message may open an
// open panel again: the open path and preparePanel run again.
//
// Initialize (deferred, see BehaviourInit) switches the own object to `defaultActive` and starts
// listening for the component's lifetime. When its template is placed, the instance starts
// switched to `defaultActive` too (DefaultActiveProvider).
//
// Content: "defaultActive", "targetType" (a PanelMessageType), "anim" (a show/hide controller,
// optional).
#include <functional>

#include "base/BehaviourInit.h"
#include "messages/EventMessage.h"
#include "messages/EventTypes.h"
#include "platform/content/TypeInfo.h"
#include "scenes/TemplateAsset.h"
#include "widgets/ActivationAnimationControllerBase.h"

namespace tx {

class CommonPanelScript : public BehaviourInit, public DefaultActiveProvider {
public:
    bool defaultActive = false;
    PanelMessageType targetType = PanelMessageType::UNKNOWN;
    Ref<ActivationAnimationControllerBase> anim;

    static void Reflect(TypeInfo<CommonPanelScript>& t);

    bool DefaultActive() const override { return defaultActive; }

    // Hides the panel; `callback` (may be empty) runs once it is hidden.
    virtual void ClosePanel(std::function<void()> callback);
    // The open path of a message, as if it had arrived.
    void OpenPanel(const EventMessage& message);

protected:
    void Initialize() override;
    // Fills the panel for the message that opens it. Nothing in the base.
    virtual void preparePanel(const EventMessage& message);

private:
    void OnMessage(const EventMessage& message);
};

}  // namespace tx
