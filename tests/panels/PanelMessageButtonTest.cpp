/*
 * Presses two real buttons and compares the messages they publish. Both kinds of button send the
 * same message type, addressed by panel type; passingBool tells closing (true) from opening
 * (false), and passingInt carries the notice kind.
 */
#include "panels/PanelMessageButton.h"

#include <gtest/gtest.h>

#include <vector>

#include "messages/EventMessage.h"
#include "platform/core/Engine.h"
#include "platform/rx/MessageBroker.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "panels/ClosePanelButton.h"

namespace tx {
namespace {

TEST(PanelMessageButton, AClickOpensOrClosesThePanelOfItsTypeWithItsKind) {
    Engine engine;
    std::vector<EventMessage> sent;
    Disposable d = MessageBroker::Default().Receive<EventMessage>().Subscribe(
        [&](const EventMessage& m) { sent.push_back(m); });
    GameObject* offer = GameObject::Create("Offer");
    Button* offerButton = offer->AddComponent<Button>();
    auto* open = offer->AddComponent<PanelMessageButton>();
    open->targetType = PanelMessageType::NoticePanel;
    open->passingInt = 6;
    GameObject* done = GameObject::Create("Done");
    Button* doneButton = done->AddComponent<Button>();
    done->AddComponent<ClosePanelButton>()->targetType = PanelMessageType::SettingPanel;
    // Runs one frame so that the components are started before the presses.
    engine.Step(1.0 / 60);

    offerButton->Press();
    doneButton->Press();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_TRUE(sent[0].IsType(EventMessageType::PanelMessageType, EventTypeValue(PanelMessageType::NoticePanel)));
    EXPECT_FALSE(sent[0].passingBool);
    EXPECT_EQ(sent[0].passingInt, 6);
    EXPECT_TRUE(sent[1].IsType(EventMessageType::PanelMessageType, EventTypeValue(PanelMessageType::SettingPanel)));
    EXPECT_TRUE(sent[1].passingBool);
    // The default broker is shared beyond this test, and the subscriber writes to the local list,
    // so the subscription must end before the list does.
    d.Dispose();
}

}  // namespace
}  // namespace tx
