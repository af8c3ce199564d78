// The tutorial overlay on a small stage: a game canvas with two tappable squares and the mask
// canvas with the manager, drawn and tapped as a player meets it.
#include "tutorial/TutorialManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "base/GameConfig.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/input/InputQueue.h"
#include "platform/input/PointerClickHandler.h"
#include "platform/render/Framebuffer.h"
#include "platform/render/RenderService.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "save/SaveHandler.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "tutorial/TutorialActions.h"

namespace tx {
namespace {

// Sits on each square and counts the clicks that get through the mask, so a blocked tap shows as
// an unchanged count.
class Clicks : public Component, public PointerClickHandler {
public:
    int count = 0;
    void OnPointerClick(PointerEventData&) override { ++count; }
};

// Every press, release and drag event that reaches the object.
class PointerLog : public Component,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler {
public:
    // Each event adds a word and a space, so one comparison checks both which events came and
    // their order.
    std::string events;
    void OnPointerDown(PointerEventData&) override { events += "down "; }
    void OnPointerUp(PointerEventData&) override { events += "up "; }
    void OnBeginDrag(PointerEventData&) override { events += "begin "; }
    // Consecutive drag events are written once, so the expected text does not depend on how many
    // moves a gesture has: six moves still read "begin drag end ".
    void OnDrag(PointerEventData&) override {
        if (!events.ends_with("drag ")) events += "drag ";
    }
    void OnEndDrag(PointerEventData&) override { events += "end "; }
};

// Each test gets a running game from SetUp and may call StartGame again to act out a restart. The
// save folder and the configuration belong to the fixture, so they carry over.
class TutorialManagerTest : public ::testing::Test {
protected:
    void SetUp() override { StartGame(); }
    void TearDown() override {
        // The global setting points at this fixture's config, so it must be cleared before the
        // fixture is destroyed.
        GameConfig::SetCurrent(nullptr);
        engine.reset();
    }

    // A run of the game on the same save folder (the previous one ends first).
    void StartGame() {
        GameConfig::SetCurrent(nullptr);
        engine.reset();
        engine.emplace();
        Application::SetVersion("1.0.0");
        // The folder is named before Initialize, so a second start works on the save that the
        // first one left.
        SaveHandler::SetSaveFolder(folder.String());
        SaveHandler::Initialize();
        // Set before the manager is created, so a SkipTutorial value chosen by a test is in force
        // from the manager's beginning.
        GameConfig::SetCurrent(&config);
        Screen::Get().SetScreenSize(1080, 1920);
        RenderService::Get().SetEnabled(true);
        // The mask canvas below gets order 200 against 0 here, which puts the overlay above the
        // squares for drawing and for taps.
        GameObject* game = MakeCanvas("GameUi", 0);
        target = Square("Target", {200, 1500}, game);
        other = Square("Other", {800, 400}, game);
        GameObject* mask = MakeCanvas("Mask", 200);
        GameObject* holder = GameObject::Create("Tutorial", mask->GetTransform());
        holder->AddComponent<RectTransform>();
        manager = holder->AddComponent<TutorialManager>();
        // This step has no finish condition of its own, so it stays until a test calls Finish.
        TutorialData tap;
        tap.ID = "TapTarget";
        tap.posGoName = "Target";
        tap.showCircle = true;
        tap.showText = true;
        tap.descText = "TutorialTapTarget";
        tap.allowClick = true;
        tap.allowClickObjectsNameList = {"Target"};
        // Has no target and no allowed objects; any tap ends it.
        TutorialData anywhere;
        anywhere.ID = "Anywhere";
        anywhere.finishByClickingAnywhere = true;
        // Names the target for drags alone, so a click on that same square must be held back.
        TutorialData drag;
        drag.ID = "DragTarget";
        drag.posGoName = "Target";
        drag.allowDrag = true;
        drag.allowDragObjectsNameList = {"Target"};
        TutorialData edge;
        edge.ID = "EdgeText";
        edge.posGoName = "Target";
        edge.showText = true;
        edge.descText = "TutorialTapTarget";
        // The target is at x = 200, so an offset of -700 would put the text around -500, beyond
        // the left edge.
        edge.textOffset = {-700, 0};
        TutorialData missing;
        missing.ID = "Missing";
        missing.posGoName = "NoSuchObject";
        missing.showCircle = true;
        // The list is filled before the first frame below, so the manager has all five steps when
        // it begins to run.
        manager->tutorialData = {tap, anywhere, drag, edge, missing};
        Frames(1);
    }
    // The raycaster is needed for pointer events to find the objects on the canvas.
    GameObject* MakeCanvas(const std::string& name, int order) {
        GameObject* go = GameObject::Create(name);
        go->AddComponent<RectTransform>();
        go->AddComponent<Canvas>()->SetSortingOrder(order);
        go->AddComponent<GraphicRaycaster>();
        return go;
    }
    Clicks* Square(const std::string& name, Vector2 at, GameObject* canvas) {
        GameObject* go = GameObject::Create(name, canvas->GetTransform());
        auto* rect = go->AddComponent<RectTransform>();
        // Both anchors are in the lower-left corner, so the position counts from the same origin
        // as taps: the square placed at (200, 1500) is hit by a tap at (200, 1500).
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetSizeDelta({200, 200});
        rect->SetAnchoredPosition(at);
        // Plain white gives a red value of 255 when undimmed, which the brightness checks rely on.
        go->AddComponent<Image>()->SetColor(Color(1, 1, 1, 1));
        return go->AddComponent<Clicks>();
    }
    // The time step is fixed, so 60 frames are one second on any machine.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Step(1.0 / 60);
    }
    // Press and release are handled in separate frames, as with a real finger.
    void Tap(Vector2 at) {
        InputQueue::Feed(InputEvent::MouseDown(at));
        Frames(1);
        InputQueue::Feed(InputEvent::MouseUp(at));
        Frames(1);
    }
    void Drag(Vector2 from, Vector2 to) {
        InputQueue::Feed(InputEvent::MouseDown(from));
        Frames(1);
        for (int i = 1; i <= 6; ++i) {
            // Six equal moves, the last exactly on the end point. From (200, 1500) to (800, 1000)
            // the third is at (500, 1250). The cast avoids integer division, which would give 0
            // for the first five.
            InputQueue::Feed(InputEvent::MouseMove(from + (to - from) * (static_cast<float>(i) / 6)));
            Frames(1);
        }
        InputQueue::Feed(InputEvent::MouseUp(to));
        Frames(1);
    }
    // Red of the pixel at a screen point (origin lower-left, as taps are given; so is the frame).
    int Red(Vector2 at) { return static_cast<int>(RenderService::Get().Frame().PixelAt(int(at.x), int(at.y)) >> 24); }

    // Declared before the engine and therefore destroyed after it; one folder serves all starts
    // within a test.
    test::TempFolder folder;
    std::optional<Engine> engine;
    GameConfig config;
    // This pointer and the two below refer to components in the running engine. StartGame replaces
    // them, so copies taken before a restart must not be used after it.
    TutorialManager* manager = nullptr;
    Clicks* target = nullptr;
    Clicks* other = nullptr;
};

TEST_F(TutorialManagerTest, AStepDimsTheScreenLightsItsTargetAndLetsOnlyThatTargetBeTapped) {
    Frames(2);
    // Pictures are written only when the variable is set; the checks do not depend on them.
    if (const char* dir = std::getenv("TANXUN_LEVEL_SHOTS"))
        RenderService::Get().Frame().SavePng(std::string(dir) + "/tutorial_before.png");
    const int litBefore = Red({200, 1500});
    ASSERT_EQ(litBefore, 255);
    manager->Show("TapTarget");
    // One second, enough for the dimming and the spotlight to settle before pixels are read.
    Frames(60);
    EXPECT_TRUE(manager->TutorialShowing());
    if (const char* dir = std::getenv("TANXUN_LEVEL_SHOTS"))
        RenderService::Get().Frame().SavePng(std::string(dir) + "/tutorial_step.png");
    EXPECT_EQ(Red({200, 1500}), 255) << "the spotlight leaves the target bright";
    EXPECT_LT(Red({800, 400}), 128) << "the other square is dimmed";
    Tap({800, 400});
    EXPECT_EQ(other->count, 0) << "a tap outside the let-through objects does nothing";
    Tap({200, 1500});
    EXPECT_EQ(target->count, 1);
    manager->Finish("TapTarget");
    Frames(60);
    EXPECT_FALSE(manager->TutorialShowing());
    Tap({800, 400});
    EXPECT_EQ(other->count, 1) << "once finished, nothing is blocked";
    EXPECT_EQ(Red({800, 400}), 255) << "and the dimming has faded";

    Frames(2);  // the done flag is written by the next frame's save tick
    // Builds a new engine and manager, so the done state can come only from the save folder.
    StartGame();
    manager->Show("TapTarget");
    Frames(30);
    EXPECT_FALSE(manager->TutorialShowing()) << "a done step is not shown on the next start";
    EXPECT_TRUE(SaveHandler::GetSystemData<bool>("Tutorial.TapTarget", false));
}

TEST_F(TutorialManagerTest, PressesAndDragsGoOnlyToAllowedObjectsAndEndWhereTheyStarted) {
    // Added beside the click counter on the same square, so one gesture can be checked in both.
    auto* onTarget = target->GetGameObject()->AddComponent<PointerLog>();
    auto* onOther = other->GetGameObject()->AddComponent<PointerLog>();
    manager->Show("TapTarget");
    Frames(60);
    ASSERT_TRUE(manager->TutorialShowing());
    Tap({200, 1500});
    EXPECT_EQ(onTarget->events, "down up ") << "a step that allows clicks passes the press and release on";
    // The added "down up " is the press and release of the gesture; begin, drag and end are
    // missing, as this step allows no drags.
    Drag({200, 1500}, {600, 1500});
    EXPECT_EQ(onTarget->events, "down up down up ") << "but not a drag";
    manager->Finish("TapTarget");
    Frames(10);

    onTarget->events.clear();
    manager->Show("DragTarget");
    Frames(60);
    ASSERT_TRUE(manager->TutorialShowing());
    // The release is well outside the 200 by 200 square, yet the square that began the drag must
    // receive its end.
    Drag({200, 1500}, {800, 1000});  // ends off the target: the drag still ends there
    EXPECT_EQ(onTarget->events, "begin drag end ");
    Drag({800, 400}, {700, 800});
    Tap({800, 400});
    EXPECT_EQ(onOther->events, "") << "nothing reaches an object the step does not name";
    EXPECT_EQ(other->count, 0);
    // Taps under the earlier step were already counted, so the check compares with this number and
    // not with zero.
    const int clicks = target->count;
    Tap({200, 1500});
    EXPECT_EQ(target->count, clicks) << "a step that allows drags lets no click through";
}

TEST_F(TutorialManagerTest, AStepsTextStaysOnTheScreenWhereItsOffsetWouldPutItOff) {
    manager->Show("EdgeText");
    Frames(30);
    GameObject* text = GameObject::Find("TutorialText");
    ASSERT_NE(text, nullptr);
    const auto corners = text->GetComponent<RectTransform>()->GetWorldCorners();
    EXPECT_GE(corners[0].x, 0.0f);
    // Requires a real width, so a text collapsed to nothing at the edge would not pass.
    EXPECT_GT(corners[2].x, corners[0].x);
    EXPECT_LE(corners[2].x, 1080.0f);
}

TEST_F(TutorialManagerTest, ATapAnywhereStepIsFinishedByTheTapWhichGoesNoFurther) {
    manager->Show("Anywhere");
    Frames(30);
    ASSERT_TRUE(manager->TutorialShowing());
    Tap({800, 400});
    EXPECT_EQ(other->count, 0);
    // Checked straight after the tap with no further frames, so the step must end at once.
    EXPECT_FALSE(manager->TutorialShowing());
}

TEST_F(TutorialManagerTest, AStepWhoseTargetIsMissingBlocksNothing) {
    test::LogCapture log;
    manager->Show("Missing");
    // Four seconds, which has to outlast the wait for the target, as the warning is expected
    // below.
    Frames(240);
    EXPECT_FALSE(manager->TutorialShowing());
    Tap({800, 400});
    EXPECT_EQ(other->count, 1);
    EXPECT_TRUE(log.Contains("\"NoSuchObject\""));
}

TEST_F(TutorialManagerTest, SkipTutorialShowsNothing) {
    config.SkipTutorial = true;
    // SetUp has already started a game with the setting off, so a second start is needed for it to
    // count from the beginning.
    StartGame();
    manager->Show("TapTarget");
    manager->Show("Anywhere");
    Frames(30);
    EXPECT_FALSE(manager->TutorialShowing());
    Tap({800, 400});
    EXPECT_EQ(other->count, 1);
    // The overlay's pieces are made under the manager's object, so no children means that nothing
    // was built.
    EXPECT_EQ(manager->GetGameObject()->GetTransform()->ChildCount(), 0u) << "no background is made";
}

TEST_F(TutorialManagerTest, NodeActionsShowAndFinishAStepByIdAndABlankIdIsLogged) {
    GameObject* node = GameObject::Create("Node");
    auto* show = node->AddComponent<ShowTutorialAction>();
    auto* finish = node->AddComponent<FinishTutorialAction>();
    bool shown = false, finished = false;
    show->tutorialId = "Anywhere";
    finish->tutorialId = "Anywhere";
    // Subscribing is what runs the action. It completes while the step is still on screen, so a
    // chain of actions does not wait for the player.
    Disposable a = show->GetObservable().Subscribe([&](const Unit&) { shown = true; });
    Frames(30);
    EXPECT_TRUE(shown) << "the action goes on at once";
    EXPECT_TRUE(manager->TutorialShowing());
    Disposable b = finish->GetObservable().Subscribe([&](const Unit&) { finished = true; });
    Frames(2);
    EXPECT_TRUE(finished);
    EXPECT_FALSE(manager->TutorialShowing());

    test::LogCapture log({LogLevel::Error});
    // The id is read on each subscription, so the same action can be used again with a new value.
    // A single space counts as blank.
    show->tutorialId = " ";
    Disposable c = show->GetObservable().Subscribe([](const Unit&) {});
    Frames(2);
    EXPECT_TRUE(log.Contains("tutorialId is blank"));
    // The callbacks of the first two subscriptions write to local variables, so they are ended
    // before those go out of scope.
    a.Dispose();
    b.Dispose();
    c.Dispose();
}

}  // namespace
}  // namespace tx
