/*
 * Publishes the messages that open and close the notice panel, and keeps one open flag per engine.
 * Opening and closing share the same event and differ in passingBool. Neither sets the flag: it
 * changes only through SetOpen.
 */
#include "messages/Notices.h"

#include "messages/EventMessage.h"
#include "platform/core/Engine.h"
#include "platform/rx/MessageBroker.h"

namespace tx {
namespace {

struct NoticeState {
    explicit NoticeState(Engine&) {}
    bool open = false;
};

}  // namespace

void Notices::Open(std::int32_t kind, std::function<void()> reward, std::string text, std::string text2) {
    EventMessage m;
    m.messageType = EventMessageType::PanelMessageType;
    m.eventType = PanelMessageType::NoticePanel;
    m.passingBool = false;
    m.passingInt = kind;
    m.callback2 = std::move(reward);
    m.passingString = std::move(text);
    m.passingString2 = std::move(text2);
    MessageBroker::Default().Publish(m);
}

void Notices::Close(std::function<void()> closed) {
    EventMessage m;
    m.messageType = EventMessageType::PanelMessageType;
    m.eventType = PanelMessageType::NoticePanel;
    m.passingBool = true;
    m.callback = std::move(closed);
    MessageBroker::Default().Publish(m);
}

bool Notices::IsOpen() {
    // No engine, or no state found in it, reads as no notice showing.
    Engine* engine = Engine::TryCurrent();
    NoticeState* state = engine ? engine->FindService<NoticeState>() : nullptr;
    return state && state->open;
}

void Notices::SetOpen(bool open) {
    // A panel that hides during shutdown must not reach for the engine's services, so its report
    // is dropped.
    if (Engine* engine = Engine::TryCurrent(); engine && !engine->ShuttingDown())
        engine->Service<NoticeState>().open = open;
}

}  // namespace tx
