/*
 * Start sets up two independent subscriptions: one lets the RealNameVerified statistic drive the
 * label and whether the button can be pressed, the other publishes the message that opens the
 * panel. The click handler does not check the statistic itself; it relies on the first
 * subscription having disabled the button.
 */
#include "panels/RealNameButton.h"

#include "messages/EventMessage.h"
#include "platform/core/Log.h"
#include "platform/rx/MessageBroker.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "stats/StatsManager.h"

namespace tx {

void RealNameButton::Reflect(TypeInfo<RealNameButton>& t) {
    t.Field("label", &RealNameButton::label);
    t.Field("openText", &RealNameButton::openText);
    t.Field("verifiedText", &RealNameButton::verifiedText);
}

void RealNameButton::Start() {
    Button* button = GetGameObject()->GetComponent<Button>();
    // Returning here skips both subscriptions, so without a Button the label is not kept up to
    // date either.
    if (!button) {
        Log::Error("RealNameButton \"" + GetTransform()->Path() + "\": no Button on its object");
        return;
    }
    Ref<Button> buttonRef(button);
    StatsManager::GetBoolStatsObserver(StatsType::RealNameVerified)
        .Subscribe([this, buttonRef](const bool& verified) {
            // Label and button are resolved again at every change of the statistic, and either may
            // be missing without stopping the other.
            if (Text* text = label.Get()) text->SetText((verified ? verifiedText : openText).ToLocalizeString());
            if (Button* b = buttonRef.Get()) b->SetInteractable(!verified);
        })
        .AddTo(this);
    button->OnClickAsObservable()
        .Subscribe([](const Unit&) {
            EventMessage message;
            message.messageType = EventMessageType::PanelMessageType;
            message.eventType = PanelMessageType::RealNamePanel;
            MessageBroker::Default().Publish(message);
        })
        .AddTo(this);
}

}  // namespace tx
