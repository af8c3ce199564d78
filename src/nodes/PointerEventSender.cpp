/*
 * Turns the pointer callbacks of a scene object into EventMessages on the default broker. The
 * three handlers differ only in the event type they hand to Send, which consults the button found
 * in Awake.
 */
#include "nodes/PointerEventSender.h"

#include "messages/EventMessage.h"
#include "platform/rx/MessageBroker.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"

namespace tx {

PointerEventSender::PointerEventSender() { SetReceivesUpdates(false); }

void PointerEventSender::Awake() { button_ = Ref<Button>(GetComponent<Button>()); }

void PointerEventSender::Send(PointerEventType event, PointerEventData& data) {
    // The switch is read at every event, so turning the button off or on affects the very next
    // one.
    if (const Button* button = button_.Get(); button && !button->Interactable()) return;
    EventMessage message;
    message.messageType = EventMessageType::PointerEventType;
    message.eventType = event;
    message.passingObject = GetGameObject();
    // The event system's pointers are shared; a click delivered by hand may be a plain value.
    message.passingEventData = data.weak_from_this().lock();
    // lock() gives null when no shared_ptr owns the data; the copy then lets a subscriber keep the
    // message after the caller's value is gone.
    if (!message.passingEventData) message.passingEventData = std::make_shared<PointerEventData>(data);
    message.passingString = GetGameObject() ? GetGameObject()->Name() : std::string();
    MessageBroker::Default().Publish(message);
}

void PointerEventSender::OnPointerClick(PointerEventData& data) { Send(PointerEventType::PointerClick, data); }
void PointerEventSender::OnPointerDown(PointerEventData& data) { Send(PointerEventType::PointerDown, data); }
void PointerEventSender::OnPointerUp(PointerEventData& data) { Send(PointerEventType::PointerUp, data); }

}  // namespace tx
