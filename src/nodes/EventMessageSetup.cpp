/*
 * Fires the bound node for messages that pass the type test and Accepts, both judged inside the
 * publish, while the firing itself waits for the main loop.
 */
#include "nodes/EventMessageSetup.h"

#include "nodes/NodeData.h"
#include "platform/rx/MessageBroker.h"

namespace tx {

void EventMessageSetup::Reflect(TypeInfo<EventMessageSetup>& t) {
    t.Field("targetEventType", &EventMessageSetup::targetEventType);
    t.Field("targetType", &EventMessageSetup::targetType);
}

void EventMessageSetup::Init(NodeData* nc) {
    Bind(nc);
    Ref<EventMessageSetup> self(this);
    MessageBroker::Default()
        .Receive<EventMessage>()
        .Where([self](const EventMessage& m) {
            const EventMessageSetup* setup = self.Get();
            return setup && m.IsType(static_cast<EventMessageType>(setup->targetEventType), setup->targetType) &&
                   setup->Accepts(m);
        })
        .ObserveOnMainLoop()
        .Subscribe([self](const EventMessage& m) {
            EventMessageSetup* setup = self.Get();
            // The component can be destroyed between the filter and this later pass.
            if (!setup) return;
            // Stored before the node fires, so its checks and actions can read this message from
            // lastEvent().
            setup->lastEvent_ = m;
            if (NodeData* node = setup->BoundNode()) node->CheckCompletion();
        })
        .AddTo(this);
}

}  // namespace tx
