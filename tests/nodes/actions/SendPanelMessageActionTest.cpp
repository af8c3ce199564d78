// Opening and closing a panel from a node: the message the action publishes, and that it
// finishes only when the panel has called back.
#include <gtest/gtest.h>

#include <optional>

#include "ActionTestStage.h"
#include "messages/EventMessage.h"
#include "nodes/actions/SendPanelMessageAction.h"
#include "platform/rx/MessageBroker.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "panels/CommonPanelScript.h"
#include "widgets/FadeActivationAnimation.h"

namespace tx {
namespace {

// Covers both ends of a panel message: what SendPanelMessageAction publishes on the MessageBroker,
// and that the callback inside the message is what lets the node go on. Some tests subscribe to
// the broker and hold the callback themselves; others build a real CommonPanelScript and let it
// answer. If nobody answers, the action waits on.
class SendPanelMessageActionTest : public test::ActionTestStage {
protected:
    SendPanelMessageActionTest() { action = Add<SendPanelMessageAction>(); }

    // A real panel of `type`, fading over `seconds` (0: no controller).
    GameObject* MakePanel(PanelMessageType type, float seconds) {
        // Each panel gets a canvas of its own, which a test can reach through the panel's parent
        // to remove both together.
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        GameObject* panel = GameObject::Create("Panel", canvas->GetTransform());
        panel->AddComponent<RectTransform>();
        panel->AddComponent<Image>();
        auto* script = panel->AddComponent<CommonPanelScript>();
        script->targetType = type;
        if (seconds > 0) {
            auto* fade = panel->AddComponent<FadeActivationAnimation>();
            fade->fadeType = FadeActivationAnimation::FadeType::Image;
            fade->fadeTime = seconds;
            script->anim = fade;
        }
        // The target type and the controller have to be set before this step. After it the panel
        // is switched off and ready for messages.
        engine.Step(kFrame);  // deferred initialisation
        return panel;
    }

    SendPanelMessageAction* action = nullptr;
};

TEST_F(SendPanelMessageActionTest, PublishesThePanelMessageWithItsFields) {
    GameObject* passed = GameObject::Create("Passed");
    // Optional, so that no message at all can be told from a message with default fields.
    std::optional<EventMessage> seen;
    // Tied to the node, so the subscription does not stay behind on the shared broker.
    MessageBroker::Default().Receive<EventMessage>().Subscribe([&](const EventMessage& m) { seen = m; }).AddTo(node);
    action->panelType = PanelMessageType::NoticePanel;
    action->close = true;
    action->passingString = "hint";
    action->passingInt = 3;
    action->passingGo = passed;
    test::ActionRun run = Start(action);
    ASSERT_TRUE(seen.has_value());
    EXPECT_TRUE(seen->IsType(EventMessageType::PanelMessageType, PanelMessageType::NoticePanel));
    // `close` travels as `passingBool`: true asks the panel to close, false to open.
    EXPECT_TRUE(seen->passingBool);
    EXPECT_EQ(seen->passingString, "hint");
    EXPECT_EQ(seen->passingInt, 3);
    EXPECT_EQ(seen->passingObject.Get(), passed);
    EXPECT_TRUE(seen->passingString2.empty());
    EXPECT_FALSE(seen->callback2);
    EXPECT_FALSE(seen->passingEventData);
    ASSERT_TRUE(seen->callback);
    EXPECT_FALSE(run.Completed()) << "nobody has called back yet";
    seen->callback();
    EXPECT_FALSE(run.Completed()) << "seen at the next look, once a frame";
    engine.Step(kFrame);
    EXPECT_TRUE(run.Completed());
}

TEST_F(SendPanelMessageActionTest, FinishesWhenARealPanelHasOpenedAndClosed) {
    struct Case {
        const char* name;
        float fade;
        int minFrames, maxFrames;  // to finish opening
    };
    // A fade of 0.5 s is 30 frames at 60 a second; 29 to 32 leaves room for its start and for the
    // run's look once a frame. Without a controller the panel answers inside Start, which gives 0.
    for (const Case c : {Case{"switched", 0, 0, 0}, Case{"faded", 0.5f, 29, 32}}) {
        SCOPED_TRACE(c.name);
        GameObject* panel = MakePanel(PanelMessageType::SettingPanel, c.fade);
        ASSERT_FALSE(panel->ActiveSelf());
        action->panelType = PanelMessageType::SettingPanel;
        action->close = false;
        test::ActionRun open = Start(action);
        const int frames = FramesUntilDone(open);
        EXPECT_GE(frames, c.minFrames);
        EXPECT_LE(frames, c.maxFrames);
        EXPECT_TRUE(panel->ActiveSelf());

        action->close = true;
        // The same action is started a second time, so a finish left over from opening must not
        // complete the closing early. For the faded panel the lower bound would catch that.
        test::ActionRun close = Start(action);
        EXPECT_GE(FramesUntilDone(close), c.minFrames);
        EXPECT_FALSE(panel->ActiveSelf());
        // Removes the canvas with the panel under it. A panel left over from this round has the
        // same type and would answer the next round's message too.
        Object::Destroy(panel->GetTransform()->Parent()->GetGameObject());
        engine.Step(kFrame);
    }
}

TEST_F(SendPanelMessageActionTest, WithoutAPanelOfThatTypeItNeverFinishes) {
    // A panel is listening, but for another type, so delivery by the broker is not enough to
    // finish the action.
    MakePanel(PanelMessageType::NoticePanel, 0);
    action->panelType = PanelMessageType::SettingPanel;
    test::ActionRun run = Start(action);
    engine.StepFrames(120);
    EXPECT_FALSE(run.Completed());
}

TEST_F(SendPanelMessageActionTest, ACallbackAfterTheActionWentIsHarmless) {
    std::function<void()> callback;
    MessageBroker::Default()
        .Receive<EventMessage>()
        .Subscribe([&](const EventMessage& m) { callback = m.callback; })
        .AddTo(node);
    test::ActionRun run = Start(action);
    Object::Destroy(action);
    engine.Step(kFrame);
    // Destroying the action ends the run as well, so a node is not held by an action that is gone.
    EXPECT_TRUE(run.Completed());
    ASSERT_TRUE(callback);
    callback();  // must not touch the destroyed action
    engine.Step(kFrame);
}

}  // namespace
}  // namespace tx
