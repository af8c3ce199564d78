/*
 * Publishes a panel message when a node completes and stays unfinished until the receiver runs the
 * message's callback. CommonPanelScript is one such receiver: it answers when the message's event
 * type equals its targetType.
 */
#include "nodes/actions/SendPanelMessageAction.h"

#include "messages/EventMessage.h"
#include "platform/rx/MessageBroker.h"

namespace tx {

void SendPanelMessageAction::Reflect(TypeInfo<SendPanelMessageAction>& t) {
    t.Field("panelType", &SendPanelMessageAction::panelType);
    t.Field("close", &SendPanelMessageAction::close);
    t.Field("passingString", &SendPanelMessageAction::passingString);
    t.Field("passingInt", &SendPanelMessageAction::passingInt);
    t.Field("passingGo", &SendPanelMessageAction::passingGo);
}

void SendPanelMessageAction::OnComplete() {
    const Ref<SendPanelMessageAction> self(this);
    EventMessage message;
    message.messageType = EventMessageType::PanelMessageType;
    message.eventType = panelType;
    message.passingBool = close;
    // Null when passingGo is empty, so a receiver has to allow for that.
    message.passingObject = passingGo.Get();
    message.passingInt = passingInt;
    message.passingString = passingString;
    // Must be set before Publish, since a panel without an anim controller calls it straight from
    // its message handler.
    message.callback = [self] {
        if (SendPanelMessageAction* action = self.Get()) action->FinishActing = true;
    };
    MessageBroker::Default().Publish(message);
}

}  // namespace tx
