/*
 * Turns clicks on the object's Button into a broadcast message that asks the panel of `targetType`
 * to close. Start makes the subscription and binds it to this component.
 */
#include "ui/ClosePanelButton.h"

#include "nodes/EventMessage.h"
#include "platform/core/Log.h"
#include "platform/rx/MessageBroker.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"

namespace tx {

void ClosePanelButton::Reflect(TypeInfo<ClosePanelButton>& t) { t.Field("targetType", &ClosePanelButton::targetType); }

void ClosePanelButton::Start() {
    Button* button = GetGameObject()->GetComponent<Button>();
    if (!button) {
        Log::Error("ClosePanelButton \"" + GetGameObject()->GetTransform()->Path() + "\": no Button on its object");
        return;
    }
    // Copied once, so the handler does not touch this component; changing `targetType` after Start
    // leaves the message as it was.
    const PanelMessageType type = targetType;
    button->OnClickAsObservable()
        .Subscribe([type](const Unit&) {
            EventMessage message;
            message.messageType = EventMessageType::PanelMessageType;
            message.eventType = type;
            // CommonPanelScript takes a set passingBool as close.
            message.passingBool = true;
            MessageBroker::Default().Publish(message);
        })
        .AddTo(this);
}

}  // namespace tx
