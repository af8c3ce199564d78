/*
 * Forwards each life-cycle callback of a scene object as one EventMessage on the default broker.
 * Send builds a fresh message per callback and keeps no state between them.
 */
#include "nodes/SceneObjectEventSender.h"

#include "messages/EventMessage.h"
#include "platform/rx/MessageBroker.h"
#include "platform/scene/GameObject.h"

namespace tx {

void SceneObjectEventSender::Send(BaseEventType event) {
    EventMessage message;
    message.messageType = EventMessageType::BaseEventType;
    message.eventType = event;
    message.passingObject = GetGameObject();
    // The name travels as its own text, so a listener can match it without touching the object;
    // with no object it is empty.
    message.passingString = GetGameObject() ? GetGameObject()->Name() : std::string();
    MessageBroker::Default().Publish(message);
}

void SceneObjectEventSender::Initialize() { Send(BaseEventType::SceneObjectInit); }
void SceneObjectEventSender::Start() { Send(BaseEventType::SceneObjectStart); }
void SceneObjectEventSender::OnEnable() { Send(BaseEventType::SceneObjectEnable); }
void SceneObjectEventSender::OnDisable() { Send(BaseEventType::SceneObjectDisable); }
void SceneObjectEventSender::OnDestroy() { Send(BaseEventType::SceneObjectDestroy); }

}  // namespace tx
