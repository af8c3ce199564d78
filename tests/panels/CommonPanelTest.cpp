// Opening and closing a panel by message, with and without a show/hide controller: every
// continuation runs exactly once, at the end of its transition.
#include <gtest/gtest.h>

#include <memory>

#include "messages/EventMessage.h"
#include "platform/core/Engine.h"
#include "platform/rx/MessageBroker.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "panels/CommonPanelScript.h"
#include "widgets/FadeActivationAnimation.h"

namespace tx {
namespace {

// Sends open and close messages to a CommonPanelScript and counts how often, and after how many
// frames, the continuations run. CountingPanel counts the fills through the preparePanel hook.
// CommonPanelTest builds one under a canvas, and its tests run twice: without a controller, where
// the panel switches at once, and with a 0.5 s fade. After a transition the tests step well past
// its end, so that a continuation running a second time would show in the count.
class CountingPanel : public CommonPanelScript {
public:
    int prepared = 0;

protected:
    void preparePanel(const EventMessage&) override { ++prepared; }
};

enum class Controller { None, Fade };

class CommonPanelTest : public ::testing::TestWithParam<Controller> {
protected:
    CommonPanelTest() {
        GameObject::Create("Other root");
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        object = GameObject::Create("Panel", canvas->GetTransform());
        object->AddComponent<RectTransform>();
        object->AddComponent<Image>();
        panel = object->AddComponent<CountingPanel>();
        // The type and the controller are set before the first step, because the panel initialises
        // itself then.
        panel->targetType = PanelMessageType::SettingPanel;
        if (GetParam() == Controller::Fade) {
            auto* fade = object->AddComponent<FadeActivationAnimation>();
            fade->fadeType = FadeActivationAnimation::FadeType::Image;
            fade->fadeTime = 0.5f;
            panel->anim = fade;
        }
        engine.Step(kFrame);  // deferred initialisation
    }

    static void Send(bool close, std::function<void()> callback, EventTypeValue event = PanelMessageType::SettingPanel,
                     EventMessageType family = EventMessageType::PanelMessageType) {
        EventMessage m;
        m.messageType = family;
        m.eventType = event;
        m.passingBool = close;
        m.callback = std::move(callback);
        // The broker delivers during Publish, so a test can look at the panel right after Send
        // without stepping a frame.
        MessageBroker::Default().Publish(m);
    }
    // Frames until `count` reaches 1 (at most two seconds); -1 when it never does.
    int FramesUntil(const int& count) {
        // Looks before it steps, so a continuation that ran inside Send gives 0. The count is
        // taken by reference because the continuation changes it while this loop runs.
        for (int frame = 0; frame < 120; ++frame) {
            if (count > 0) return frame;
            engine.Step(kFrame);
        }
        return -1;
    }

    static constexpr double kFrame = 1.0 / 60;
    // Built before the constructor body runs, so the engine is already there when the first object
    // is created.
    Engine engine;
    GameObject* object = nullptr;
    CountingPanel* panel = nullptr;
};

TEST_P(CommonPanelTest, OpenAndCloseContinuationsRunOnceAtTheEndOfTheirTransition) {
    EXPECT_FALSE(object->ActiveSelf()) << "defaultActive is off";
    int opened = 0, closed = 0;
    Send(false, [&] { ++opened; });
    EXPECT_TRUE(object->ActiveSelf()) << "showing switches the panel on at once";
    EXPECT_EQ(panel->prepared, 1) << "the panel is filled while it shows";
    const int openFrames = FramesUntil(opened);
    if (GetParam() == Controller::None) {
        EXPECT_EQ(openFrames, 0);
    } else {
        EXPECT_GE(openFrames, 29) << "the open continuation waits for the fade (0.5 s), not its first value";
        EXPECT_LE(openFrames, 32);
    }
    // Another second of frames, in which a repeated continuation would raise the count to 2.
    engine.StepFrames(60);
    EXPECT_EQ(opened, 1);

    Send(true, [&] { ++closed; });
    const int closeFrames = FramesUntil(closed);
    if (GetParam() == Controller::None) {
        EXPECT_EQ(closeFrames, 0);
    } else {
        // Both bounds are one higher than for opening, 30 and 33 in place of 29 and 32, for that
        // extra frame.
        EXPECT_GE(closeFrames, 30) << "a close continuation comes one frame after the hide";
        EXPECT_LE(closeFrames, 33);
    }
    EXPECT_FALSE(object->ActiveSelf());
    engine.StepFrames(60);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(panel->prepared, 1) << "closing does not fill the panel";
}

TEST_P(CommonPanelTest, AnOpenPanelOpensAgain) {
    int opened = 0;
    Send(false, [&] { ++opened; });
    engine.StepFrames(60);
    // The panel is already on, yet the message must not be swallowed: the panel is filled again
    // and the second continuation runs.
    Send(false, [&] { ++opened; });
    engine.StepFrames(60);
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(panel->prepared, 2);
    EXPECT_TRUE(object->ActiveSelf());
}

TEST_P(CommonPanelTest, OnlyItsOwnPanelTypeCounts) {
    int calls = 0;
    Send(
        false, [&] { ++calls; }, PanelMessageType::NoticePanel);
    Send(
        false, [&] { ++calls; }, BaseEventType::SceneLoaded, EventMessageType::BaseEventType);  // another family's 4
    // Longer than the fade, so that an answer coming only at the end of a transition would be
    // counted too.
    engine.StepFrames(60);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(object->ActiveSelf());
    // Content-made messages carry the event as a plain number of the family.
    Send(
        false, [&] { ++calls; },
        EventTypeValue(EventMessageType::UNKNOWN, static_cast<int>(PanelMessageType::SettingPanel)));
    // The event names no family of its own here; the message's family, left at Send's default,
    // decides that the number means a panel.
    engine.StepFrames(60);
    EXPECT_EQ(calls, 1);
}

TEST_P(CommonPanelTest, MessagesWithoutContinuationsAreFine) {
    // A null callback arrives as an empty std::function, and calling one throws, so the panel has
    // to check before it calls.
    Send(false, nullptr);
    engine.StepFrames(60);
    Send(true, nullptr);
    engine.StepFrames(60);
    EXPECT_FALSE(object->ActiveSelf());
}

// The names become part of the test names, where GoogleTest accepts only letters, digits and, with
// limits, underscores.
INSTANTIATE_TEST_SUITE_P(Controllers, CommonPanelTest, ::testing::Values(Controller::None, Controller::Fade),
                         [](const auto& info) { return info.param == Controller::None ? "NoController" : "Fade"; });

TEST(CommonPanelDefaults, DefaultActiveIsAppliedAtInitialisation) {
    Engine engine;
    GameObject::Create("Other root");
    GameObject* object = GameObject::Create("Panel");
    auto* panel = object->AddComponent<CommonPanelScript>();
    panel->defaultActive = true;
    // Switched off by hand, so that only the initialisation can turn it on again. This also shows
    // that initialisation reaches an object that is inactive.
    object->SetActive(false);
    EXPECT_TRUE(panel->DefaultActive());
    engine.Step(1.0 / 60);
    EXPECT_TRUE(object->ActiveSelf());
}

}  // namespace
}  // namespace tx
