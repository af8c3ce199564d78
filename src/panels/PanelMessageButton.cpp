/*
 * Each click on the Button of the same object is turned into one panel message and broadcast, so
 * the button needs no reference to the panel it addresses. The handler reads the fields through
 * `this` at the click, so values changed after Start count from the next click on.
 */
#include "panels/PanelMessageButton.h"

#include "messages/EventMessage.h"
#include "platform/core/Log.h"
#include "platform/rx/MessageBroker.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"

namespace tx {

void PanelMessageButton::Reflect(TypeInfo<PanelMessageButton>& t) {
    t.Field("targetType", &PanelMessageButton::targetType);
    t.Field("close", &PanelMessageButton::close);
    t.Field("passingInt", &PanelMessageButton::passingInt);
}

void PanelMessageButton::Start() {
    Button* button = GetGameObject()->GetComponent<Button>();
    // Without a Button the component only logs and stays inert.
    if (!button) {
        Log::Error("PanelMessageButton \"" + GetGameObject()->GetTransform()->Path() + "\": no Button on its object");
        return;
    }
    // The handler captures `this`, so the subscription has to end with the component, which AddTo
    // provides.
    button->OnClickAsObservable()
        .Subscribe([this](const Unit&) {
            EventMessage message;
            message.messageType = EventMessageType::PanelMessageType;
            message.eventType = targetType;
            message.passingBool = close;
            message.passingInt = passingInt;
            MessageBroker::Default().Publish(message);
        })
        .AddTo(this);
}

}  // namespace tx
