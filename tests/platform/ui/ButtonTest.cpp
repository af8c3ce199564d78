/*
 * Checks how buttons and toggles react to pointer input, to being switched off and to changes made
 * from code. The fixture puts one button under a panel with a CanvasGroup, and the tests feed
 * mouse events, run frames and then compare click counts, announced values or tints. The pointer
 * must go down and up in separate frames for the cases with moves between them to mean anything.
 * Tints are followed over several frames because the button fades between its states.
 */
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiTestSupport.h"

namespace tx {
namespace {

class ButtonTest : public test::UiStage {
protected:
    ButtonTest() {
        // The panel is the button's parent, so settings on its CanvasGroup reach the button
        // without touching the button itself.
        GameObject* panelObject = GameObject::Create("Panel", canvasObject->GetTransform());
        panel = panelObject->AddComponent<CanvasGroup>();
        image = MakeImage("Button", {50, 100}, {40, 20}, panelObject->GetTransform());
        button = image->GetGameObject()->AddComponent<Button>();
        // Tests that count in their own way remove this listener first.
        button->AddListener([this] { ++clicks; });
        Frame();
    }

public:  // the case table's set-up functions reach these through a reference
    CanvasGroup* panel = nullptr;
    Image* image = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(ButtonTest, ClicksOnlyWhenAPlainTapReachesAnInteractableButton) {
    struct Case {
        const char* name;
        std::function<void(ButtonTest&)> setUp;
        std::vector<Vector2> moves;  // between down and up, each in its own frame
        Vector2 release{50, 100};
        int clicks;
    };
    // The press is at {50, 100}. A wobble to {54, 103} is 5 away and still clicks, while a release
    // 12 away does not. Going 15 away cancels the click for good, even when the pointer comes
    // back.
    const Case cases[] = {
        {"a tap", [](ButtonTest&) {}, {}, {50, 100}, 1},
        {"a finger that wobbles a little", [](ButtonTest&) {}, {{54, 103}}, {53, 100}, 1},
        {"released outside", [](ButtonTest&) {}, {}, {10, 10}, 0},
        {"moved past the drag threshold and back", [](ButtonTest&) {}, {{65, 100}}, {50, 100}, 0},
        {"released past the drag threshold", [](ButtonTest&) {}, {}, {62, 100}, 0},
        {"not interactable", [](ButtonTest& t) { t.button->SetInteractable(false); }, {}, {50, 100}, 0},
        {"a canvas group that is not interactable",
         [](ButtonTest& t) { t.panel->SetInteractable(false); },
         {},
         {50, 100},
         0},
        {"a canvas group that lets rays through",
         [](ButtonTest& t) { t.panel->SetBlocksRaycasts(false); },
         {},
         {50, 100},
         0},
        {"input locked", [](ButtonTest&) { EventSystem::Get().SetEnabled(false); }, {}, {50, 100}, 0},
        {"the button switched off", [](ButtonTest& t) { t.button->SetEnabled(false); }, {}, {50, 100}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one button, so every switch a set-up function may have turned off is
        // turned on again. Otherwise a case that expects 0 clicks could pass because of the one
        // before it.
        button->SetEnabled(true);
        button->SetInteractable(true);
        panel->SetInteractable(true);
        panel->SetBlocksRaycasts(true);
        EventSystem::Get().SetEnabled(true);
        c.setUp(*this);
        clicks = 0;
        Feed(InputEvent::MouseDown({50, 100}));
        Frame();
        for (Vector2 at : c.moves) {
            Feed(InputEvent::MouseMove(at));
            Frame();
        }
        Feed(InputEvent::MouseUp(c.release));
        Frame();
        EXPECT_EQ(clicks, c.clicks);
    }
}

TEST_F(ButtonTest, ListenersAndSubscribersHearClicksInOrderUntilRemoved) {
    std::vector<std::string> heard;
    button->RemoveAllListeners();
    button->AddListener([&] { heard.push_back("listener"); });
    // The stream is separate from the listener list: RemoveAllListeners leaves it subscribed, and
    // on a click it hears after the listeners.
    button->OnClickAsObservable().Subscribe([&](const Unit&) { heard.push_back("stream"); });
    Tap({50, 100});
    EXPECT_EQ(heard, (std::vector<std::string>{"listener", "stream"}));

    button->RemoveAllListeners();
    heard.clear();
    // Clicks from code, without a pointer. The result tells whether the click went through, and a
    // button that is not interactable refuses it.
    EXPECT_TRUE(button->Press());
    EXPECT_EQ(heard, (std::vector<std::string>{"stream"}));
    button->SetInteractable(false);
    EXPECT_FALSE(button->Press());
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(ButtonTest, PressedAndDisabledLooksFadeInOverTheFadeDuration) {
    const ColorBlock colors = button->Colors();
    EXPECT_EQ(image->StateTint(), colors.normalColor);

    Feed(InputEvent::MouseDown({50, 100}));
    Frame();  // the fade starts
    engine.StepFrames(3);
    const Color halfway = image->StateTint();
    // Strictly between both colours, so the tint is on its way and did not jump.
    EXPECT_GT(halfway.r, colors.pressedColor.r);
    EXPECT_LT(halfway.r, colors.normalColor.r);
    engine.StepFrames(4);  // past 0.1 s
    EXPECT_EQ(image->StateTint(), colors.pressedColor);

    Feed(InputEvent::MouseUp({50, 100}));
    engine.StepFrames(10);
    EXPECT_EQ(image->StateTint(), colors.normalColor);

    // No event reaches the button here; it has to notice by itself that its parent group changed.
    panel->SetInteractable(false);
    engine.StepFrames(10);
    EXPECT_EQ(image->StateTint(), colors.disabledColor);
    // The tint multiplies the graphic's own colour when drawn.
    image->SetColor({1, 0, 0, 1});
    Draw();
    // The image is pure red, so its red channel is the tint's red times its alpha. No background
    // term is added, which holds for a background without red.
    EXPECT_EQ(Channel(frame.PixelAt(50, 100), 0),
              static_cast<int>(std::lround(255 * colors.disabledColor.r * colors.disabledColor.a)));

    // A game paused by a time scale of 0 still shows presses.
    panel->SetInteractable(true);
    engine.SetTimeScale(0);
    Feed(InputEvent::MouseDown({50, 100}));
    engine.StepFrames(10);
    EXPECT_EQ(image->StateTint(), colors.pressedColor);
}

TEST_F(ButtonTest, ToggleFlipsOnClicksAndShowsItsMark) {
    GameObject* switchObject = MakeImage("Vibration", {50, 50}, {40, 20})->GetGameObject();
    auto* toggle = switchObject->AddComponent<Toggle>();
    Image* mark = MakeImage("Mark", {50, 50}, {10, 10}, switchObject->GetTransform());
    // The mark lies on top of the toggle at the same point and would otherwise catch the taps
    // meant for it.
    mark->SetRaycastTarget(false);
    toggle->SetMarkGraphic(mark);
    std::vector<bool> values;
    // Subscribing announces nothing by itself: after two taps the list holds just the two changes.
    toggle->OnValueChanged().Subscribe([&](bool on) { values.push_back(on); });
    Frame();
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_EQ(mark->StateTint().a, 1);

    Tap({50, 50});
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_EQ(mark->StateTint().a, 0);
    Tap({50, 50});
    EXPECT_EQ(values, (std::vector<bool>{false, true}));

    // Changes the state in silence, but the mark must still follow. The next call then finds the
    // toggle already off.
    toggle->SetIsOnWithoutNotify(false);
    toggle->SetIsOn(false);  // no change, no announcement
    EXPECT_EQ(values.size(), 2u);
    EXPECT_EQ(mark->StateTint().a, 0);

    toggle->SetInteractable(false);
    Tap({50, 50});
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_EQ(values.size(), 2u);
}

}  // namespace
}  // namespace tx
