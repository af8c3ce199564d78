/*
 * Initialize subscribes to the base events for the component's lifetime, OnMessage acts on three
 * of them, and Show either hands the change to the controller or switches the object directly. The
 * lock taken when a scene change starts is released by SceneLoaded, so a sender that sets
 * passingBool relies on that event to follow.
 */
#include "panels/LoadingPanelScript.h"

#include "messages/EventMessage.h"
#include "platform/rx/MessageBroker.h"
#include "platform/scene/GameObject.h"
#include "scenes/SceneInfoManager.h"

namespace tx {

void LoadingPanelScript::Reflect(TypeInfo<LoadingPanelScript>& t) { t.Field("anim", &LoadingPanelScript::anim); }

void LoadingPanelScript::Initialize() {
    Ref<LoadingPanelScript> self(this);
    MessageBroker::Default()
        .Receive<EventMessage>()
        .Where([](const EventMessage& m) { return m.messageType == EventMessageType::BaseEventType; })
        .Subscribe([self](const EventMessage& m) {
            if (LoadingPanelScript* panel = self.Get()) panel->OnMessage(m);
        })
        .AddTo(this);
}

void LoadingPanelScript::OnMessage(const EventMessage& message) {
    const auto key = SceneInfoManager::SceneChangeLockKey;
    if (message.IsType(EventMessageType::BaseEventType, BaseEventType::StartEnterScene)) {
        if (!message.passingBool) return;
        Show(true);
        SceneInfoManager::AddInstantiateLock(key);
    } else if (message.IsType(EventMessageType::BaseEventType, BaseEventType::SceneLoaded)) {
        SceneInfoManager::RemoveInstantiateLock(key);
    } else if (message.IsType(EventMessageType::BaseEventType, BaseEventType::SceneInstantiated)) {
        // Scene changes that did not ask for this panel also end in SceneInstantiated; the check
        // spares a hidden panel a needless hide.
        if (GetGameObject()->ActiveSelf()) Show(false);
    }
}

void LoadingPanelScript::Show(bool show) {
    // The subscription to the show or hide is tied to this component and ends with it.
    if (ActivationAnimationControllerBase* controller = anim.Get())
        controller->SetActiveOnce(show).Subscribe().AddTo(this);
    else
        GetGameObject()->SetActive(show);
}

}  // namespace tx
