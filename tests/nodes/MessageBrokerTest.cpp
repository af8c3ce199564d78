/*
 * Checks how messages travel from Publish to the subscribers of the default broker, and which
 * messages an object with a SceneObjectEventSender causes. Publish runs the subscribers before it
 * returns, so the tests on delivery need no engine step. Steps matter where objects are involved,
 * as their start and destruction happen in a frame. Most tests keep the subscription in a local
 * variable and collect what arrives in a counter or a list of strings.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "messages/EventMessage.h"
#include "nodes/SceneObjectEventSender.h"
#include "platform/core/Engine.h"
#include "platform/rx/MessageBroker.h"
#include "platform/scene/GameObject.h"
#include "support/LogCapture.h"

namespace tx {
namespace {

// Fills both type fields with fixed values, so the text is what tells one message from another in
// the logs.
EventMessage Named(std::string text) {
    EventMessage m;
    m.messageType = EventMessageType::PanelMessageType;
    m.eventType = PanelMessageType::NoticePanel;
    m.passingString = std::move(text);
    return m;
}

TEST(MessageBroker, DeliversSynchronouslyInSubscriptionOrder) {
    Engine engine;
    auto& broker = MessageBroker::Default();
    broker.Publish(Named("lost"));  // nobody listens: gone
    std::vector<std::string> log;
    auto a = broker.Receive<EventMessage>().Subscribe(
        [&](const EventMessage& m) { log.push_back("a:" + m.passingString); });
    auto b = broker.Receive<EventMessage>().Subscribe(
        [&](const EventMessage& m) { log.push_back("b:" + m.passingString); });
    broker.Publish(Named("x"));
    EXPECT_EQ(log, (std::vector<std::string>{"a:x", "b:x"}));
}

TEST(MessageBroker, ReceiverAddedDuringADeliveryWaitsForTheNextMessage) {
    Engine engine;
    auto& broker = MessageBroker::Default();
    std::vector<std::string> log;
    Disposable late;
    bool subscribedLate = false;
    auto first = broker.Receive<EventMessage>().Subscribe([&](const EventMessage& m) {
        log.push_back("first:" + m.passingString);
        // Without this flag the second message would subscribe again and replace the handle held
        // in late. The handle lives outside the callback so that it outlasts the delivery.
        if (!subscribedLate) {
            subscribedLate = true;
            late = broker.Receive<EventMessage>().Subscribe(
                [&](const EventMessage& n) { log.push_back("late:" + n.passingString); });
        }
    });
    broker.Publish(Named("1"));
    broker.Publish(Named("2"));
    // The new receiver joined while "1" was being delivered and is not called for it. It gets "2",
    // and after the older receiver.
    EXPECT_EQ(log, (std::vector<std::string>{"first:1", "first:2", "late:2"}));
}

TEST(MessageBroker, FailingReceiverLosesOnlyItsOwnSubscription) {
    Engine engine;
    test::LogCapture capture;
    auto& broker = MessageBroker::Default();
    int good = 0, bad = 0;
    auto a = broker.Receive<EventMessage>().Subscribe([&](const EventMessage&) {
        ++bad;
        throw std::runtime_error("handler broke");
    });
    auto b = broker.Receive<EventMessage>().Subscribe([&](const EventMessage&) { ++good; });
    broker.Publish(Named("1"));
    // The exception does not leave Publish. For the second message bad stays at 1, as its
    // subscription ended with the throw, while good reaches 2.
    broker.Publish(Named("2"));
    EXPECT_EQ(bad, 1);
    EXPECT_EQ(good, 2);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "handler broke"));
}

TEST(MessageBroker, TypesHaveSeparateStreams) {
    Engine engine;
    int ints = 0, messages = 0;
    auto a = MessageBroker::Default().Receive<int>().Subscribe([&](const int&) { ++ints; });
    auto b = MessageBroker::Default().Receive<EventMessage>().Subscribe([&](const EventMessage&) { ++messages; });
    // The literal makes this a message of type int, so only the receiver of int may count it.
    MessageBroker::Default().Publish(3);
    EXPECT_EQ(ints, 1);
    EXPECT_EQ(messages, 0);
}

// Subscribes as it awakes and binds the subscription to itself. The callback uses the component
// directly, so the subscription must not outlive it.
class Listener : public Component {
public:
    int received = 0;

protected:
    void Awake() override {
        MessageBroker::Default()
            .Receive<EventMessage>()
            .Subscribe([this](const EventMessage&) { ++received; })
            .AddTo(this);
    }
};

TEST(MessageBroker, SubscriptionBoundToADestroyedComponentEnds) {
    Engine engine;
    auto* go = GameObject::Create("listener");
    auto* listener = go->AddComponent<Listener>();
    MessageBroker::Default().Publish(Named("1"));
    EXPECT_EQ(listener->received, 1);
    int after = 0;
    // A second receiver that nothing destroys shows that the last message really was delivered. It
    // joined after "1", so it counts just one.
    auto other = MessageBroker::Default().Receive<EventMessage>().Subscribe([&](const EventMessage&) { ++after; });
    Object::Destroy(go);
    engine.Step(0.1);
    MessageBroker::Default().Publish(Named("2"));  // would touch freed memory if still subscribed
    EXPECT_EQ(after, 1);
}

TEST(SceneObjectEventSender, ReportsTheLifeOfItsObject) {
    Engine engine;
    GameObject::Create("another root");  // initialisation needs a scene with two roots
    std::vector<std::string> events;
    auto sub = MessageBroker::Default().Receive<EventMessage>().Subscribe([&](const EventMessage& m) {
        // Only the messages about object life are kept. The suffix makes the comparison fail when
        // a message comes without its object.
        if (m.messageType == EventMessageType::BaseEventType)
            events.push_back(m.eventType.Name() + ":" + m.passingString + (m.passingObject ? "" : " (no object)"));
    });
    auto* go = GameObject::Create("Door");
    // The object is switched off before the sender is added, so its initialisation can be seen on
    // its own: after two frames no enable or start has been reported.
    go->SetActive(false);
    go->AddComponent<SceneObjectEventSender>();
    engine.StepFrames(2);
    EXPECT_EQ(events, (std::vector<std::string>{"SceneObjectInit:Door"}));
    // Switching on brings the enable, and the step that follows brings the start, which is why the
    // two are listed in this order.
    go->SetActive(true);
    engine.Step(0.1);
    // Switching off before the destruction gives the disable its own cause. The destruction itself
    // is reported by the step after Destroy.
    go->SetActive(false);
    Object::Destroy(go);
    engine.Step(0.1);
    EXPECT_EQ(events,
              (std::vector<std::string>{"SceneObjectInit:Door", "SceneObjectEnable:Door", "SceneObjectStart:Door",
                                        "SceneObjectDisable:Door", "SceneObjectDestroy:Door"}));
}

}  // namespace
}  // namespace tx
