/*
 * Opens or closes a panel in answer to messages whose event type equals targetType. Initialize
 * sets the starting state and subscribes; OnMessage then chooses by passingBool, where true
 * closes. With an anim controller the sender's callback waits for the transition, without one it
 * runs at once.
 */
#include "panels/CommonPanelScript.h"

#include "platform/rx/MessageBroker.h"
#include "platform/scene/GameObject.h"

namespace tx {

void CommonPanelScript::Reflect(TypeInfo<CommonPanelScript>& t) {
    t.Field("defaultActive", &CommonPanelScript::defaultActive);
    t.Field("targetType", &CommonPanelScript::targetType);
    t.Field("anim", &CommonPanelScript::anim);
}

void CommonPanelScript::Initialize() {
    GetGameObject()->SetActive(defaultActive);
    // Read once and captured by value, so changing targetType later does not alter which messages
    // arrive.
    const auto type = static_cast<std::int32_t>(targetType);
    Ref<CommonPanelScript> self(this);
    MessageBroker::Default()
        .Receive<EventMessage>()
        .Where([type](const EventMessage& m) { return m.IsType(EventMessageType::PanelMessageType, type); })
        .Subscribe([self](const EventMessage& m) {
            if (CommonPanelScript* panel = self.Get()) panel->OnMessage(m);
        })
        .AddTo(this);
}

void CommonPanelScript::OnMessage(const EventMessage& message) {
    if (message.passingBool)
        ClosePanel(message.callback);
    else
        OpenPanel(message);
}

void CommonPanelScript::OpenPanel(const EventMessage& message) {
    if (ActivationAnimationControllerBase* controller = anim.Get()) {
        // Copied because the message is only borrowed and may be gone when the transition ends.
        std::function<void()> callback = message.callback;
        controller->SetActiveOnce(true)
            .Subscribe([callback](const Unit&) {
                if (callback) callback();
            })
            .AddTo(this);
    } else {
        GetGameObject()->SetActive(true);
        if (message.callback) message.callback();
    }
    // Runs on both paths, after the opening has begun; without a controller the sender's callback
    // has already been called by then.
    preparePanel(message);
}

void CommonPanelScript::ClosePanel(std::function<void()> callback) {
    if (ActivationAnimationControllerBase* controller = anim.Get()) {
        // Closing reports one frame later than the controller does, unlike opening, which passes
        // the notice on directly.
        controller->SetActiveOnce(false)
            .DelayFrame(1)
            .Subscribe([callback](const Unit&) {
                if (callback) callback();
            })
            .AddTo(this);
    } else {
        GetGameObject()->SetActive(false);
        if (callback) callback();
    }
}

void CommonPanelScript::preparePanel(const EventMessage&) {}

}  // namespace tx
