/*
 * Checks which messages a PointerEventSender publishes when its object is tapped or clicked. The
 * fixture subscribes to the default MessageBroker in its constructor, before a test makes a
 * target, and collects pointer messages in order of arrival. A test then makes a target, taps it
 * or hands it a click directly, and reads that list.
 */
#include "nodes/PointerEventSender.h"

#include <gtest/gtest.h>

#include "messages/EventMessage.h"
#include "platform/input/EventSystem.h"
#include "platform/input/PointerTestSupport.h"
#include "platform/rx/MessageBroker.h"
#include "platform/ui/Button.h"

namespace tx {
namespace {

class PointerEventSenderTest : public test::PointerTest {
protected:
    PointerEventSenderTest() {
        subscription = MessageBroker::Default().Receive<EventMessage>().Subscribe([this](const EventMessage& m) {
            if (m.messageType == EventMessageType::PointerEventType) received.push_back(m);
        });
    }
    // The handler captures this fixture, so the subscription must end before `received` is
    // destroyed.
    ~PointerEventSenderTest() override { subscription.Dispose(); }

    GameObject* Target(const std::string& name, bool withButton) {
        GameObject* go = GameObject::Create(name);
        if (withButton) go->AddComponent<Button>();
        go->AddComponent<PointerEventSender>();
        ui.Add(go, 0, 0, 100, 100);
        return go;
    }

    Disposable subscription;
    std::vector<EventMessage> received;
};

TEST_F(PointerEventSenderTest, SendsDownUpAndClickWithTheObjectAndItsPointerData) {
    GameObject* target = Target("Door", false);
    Tap({50, 50});
    ASSERT_EQ(received.size(), 3u);
    const PointerEventType expected[] = {PointerEventType::PointerDown, PointerEventType::PointerUp,
                                         PointerEventType::PointerClick};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(received[i].IsType(EventMessageType::PointerEventType, expected[i])) << i;
        EXPECT_EQ(received[i].passingString, "Door");
        EXPECT_EQ(received[i].passingObject.Get(), target);
        ASSERT_TRUE(received[i].passingEventData);
        EXPECT_EQ(received[i].passingEventData->pressPosition, (Vector2{50, 50}));
    }
}

// The button is looked at on each event, not once at the start: the same target is silent, then
// sends again after SetInteractable(true).
TEST_F(PointerEventSenderTest, ANonInteractableButtonSilencesIt) {
    GameObject* target = Target("Locked", true);
    target->GetComponent<Button>()->SetInteractable(false);
    Tap({50, 50});
    EXPECT_TRUE(received.empty());
    target->GetComponent<Button>()->SetInteractable(true);
    Tap({50, 50});
    // Three messages are one full tap, so nothing from the silenced tap was held back and sent
    // later.
    EXPECT_EQ(received.size(), 3u);
}

TEST_F(PointerEventSenderTest, AClickDeliveredByHandWithPlainDataIsSent) {
    GameObject* target = Target("Hand", false);
    // The data lives on the stack with no shared owner, yet the message still has to carry pointer
    // data with the same position.
    PointerEventData data;  // not owned by the event system
    data.position = {5, 6};
    EXPECT_TRUE(EventSystem::ExecuteClick(target, data));
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].passingEventData->position, (Vector2{5, 6}));
}

}  // namespace
}  // namespace tx
