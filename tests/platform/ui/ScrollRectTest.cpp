#include "platform/ui/ScrollRect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/input/EventSystem.h"
#include "platform/input/InputQueue.h"
#include "platform/input/RectRaycaster.h"
#include "platform/render/Screen.h"
#include "platform/rx/Disposable.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace tx {
namespace {

constexpr double kFrame = 1.0 / 60;

// A 400 × 400 scroll view in the middle of a 1080 × 1920 screen (canvas units are pixels),
// with a 400 × 1000 content hanging from the view's top-left corner.
class ScrollRectTest : public ::testing::Test {
protected:
    ScrollRectTest() {
        Screen::Get().SetScreenSize(1080, 1920);
        GameObject* canvasGo = GameObject::Create("Canvas");
        canvasGo->AddComponent<Canvas>();
        GameObject* viewGo = GameObject::Create("Scroll", canvasGo->GetTransform());
        view = viewGo->AddComponent<RectTransform>();
        view->SetSizeDelta({400, 400});
        view->SetAnchoredPosition({0, 0});
        scroll = viewGo->AddComponent<ScrollRect>();
        GameObject* contentGo = GameObject::Create("Content", viewGo->GetTransform());
        content = contentGo->AddComponent<RectTransform>();
        content->SetPivot({0, 1});
        content->SetAnchors({0, 1}, {0, 1});
        content->SetSizeDelta({400, 1000});
        content->SetAnchoredPosition({0, 0});
        scroll->SetContent(content);
        scroll->SetHorizontal(false);
        changes = scroll->OnValueChanged().Subscribe([this](Vector2 v) { values.push_back(v); });
    }
    ~ScrollRectTest() override { changes.Dispose(); }

    void Feed(const InputEvent& e) {
        InputQueue::Feed(e);
        engine.Step(kFrame);
    }
    void UseRealInput() {
        raycaster = std::make_unique<test::RectRaycaster>(RaycasterLayer::Interface);
        raycaster->Add(scroll->GetGameObject(), 340, 760, 740, 1160);
        EventSystem::Get().AddRaycaster(*raycaster);
    }
    // Presses at the view's centre, drags by dy in two moves (the first one passes the drag
    // threshold) and, unless asked not to, releases.
    void Drag(float dy, bool release = true) {
        Feed(InputEvent::MouseDown({540, 960}));
        Feed(InputEvent::MouseMove({540, 980}));
        Feed(InputEvent::MouseMove({540, 980 + dy}));
        if (release) Feed(InputEvent::MouseUp({540, 980 + dy}));
    }
    float ContentY() const { return content->AnchoredPosition().y; }

    Engine engine;
    RectTransform* view = nullptr;
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
    std::unique_ptr<test::RectRaycaster> raycaster;
    std::vector<Vector2> values;
    Disposable changes;
};

TEST_F(ScrollRectTest, NormalisedPositionAndContentPositionBothWays) {
    struct Case {
        float normalised, contentY;
    };
    const Case cases[] = {{1, 0}, {0, 600}, {0.5f, 300}, {0.75f, 150}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.normalised);
        scroll->SetVerticalNormalizedPosition(c.normalised);
        EXPECT_NEAR(ContentY(), c.contentY, 1e-3);
        content->SetAnchoredPosition({0, 0});
        content->SetAnchoredPosition({0, c.contentY});
        EXPECT_NEAR(scroll->VerticalNormalizedPosition(), c.normalised, 1e-5);
    }
    // Content exactly as wide as the view: reads 0, setting it moves nothing and divides by nothing.
    EXPECT_EQ(scroll->HorizontalNormalizedPosition(), 0);
    scroll->SetHorizontalNormalizedPosition(1);
    EXPECT_EQ(content->AnchoredPosition().x, 0);
    EXPECT_EQ(scroll->HorizontalNormalizedPosition(), 0);
    EXPECT_FALSE(std::isnan(scroll->NormalizedPosition().x));
    // A content shorter than the view cannot move either.
    content->SetSizeDelta({400, 100});
    content->SetAnchoredPosition({0, 0});
    scroll->SetVerticalNormalizedPosition(0.3f);
    EXPECT_EQ(ContentY(), 0);
    EXPECT_EQ(scroll->VerticalNormalizedPosition(), 0);
}

TEST_F(ScrollRectTest, NormalisedPositionFollowsAListThatGrewThisFrame) {
    content->SetSizeDelta({400, 0});
    content->GetGameObject()->AddComponent<VerticalLayoutGroup>()->SetChildForceExpandHeight(false);
    content->GetGameObject()->AddComponent<ContentSizeFitter>()->SetVerticalFit(FitMode::PreferredSize);
    engine.Step(kFrame);
    for (int i = 0; i < 10; ++i) {
        auto* row =
            GameObject::Create("Row" + std::to_string(i), content->GetTransform())->AddComponent<RectTransform>();
        row->SetSizeDelta({400, 100});
    }
    scroll->SetVerticalNormalizedPosition(0);  // lays the new rows out first
    EXPECT_FLOAT_EQ(content->Size().y, 1000);
    EXPECT_NEAR(ContentY(), 600, 1e-3);
}

TEST_F(ScrollRectTest, DraggingMovesTheContentAndReportsTheChange) {
    UseRealInput();
    engine.Step(kFrame);
    values.clear();
    InputQueue::Feed(InputEvent::MouseDown({540, 960}));
    engine.Step(kFrame);
    InputQueue::Feed(InputEvent::MouseMove({530, 980}));
    engine.Step(kFrame);
    EXPECT_TRUE(scroll->IsDragging());
    EXPECT_EQ(ContentY(), 0);  // the drag starts where the threshold was passed
    InputQueue::Feed(InputEvent::MouseMove({500, 1040}));
    engine.Step(kFrame);
    EXPECT_NEAR(ContentY(), 60, 1e-3);
    EXPECT_EQ(content->AnchoredPosition().x, 0);  // horizontal scrolling is off
    ASSERT_FALSE(values.empty());
    EXPECT_NEAR(values.back().y, 0.9f, 1e-5);

    // Released while moving: the content carries on for a while, then stops.
    InputQueue::Feed(InputEvent::MouseUp({500, 1040}));
    engine.Step(kFrame);
    EXPECT_FALSE(scroll->IsDragging());
    EXPECT_GT(scroll->Velocity().y, 0);
    const float released = ContentY();
    engine.StepFrames(240);
    EXPECT_GT(ContentY(), released);
    EXPECT_EQ(scroll->Velocity().y, 0);
}

TEST_F(ScrollRectTest, ClampedMovementStopsAtBothEnds) {
    UseRealInput();
    scroll->SetMovementType(ScrollMovementType::Clamped);
    scroll->SetInertia(false);
    Drag(-300);  // pulls the top edge down: not past the view's top
    EXPECT_EQ(ContentY(), 0);
    Drag(2000);  // pushes far up: the bottom edge stops at the view's bottom
    EXPECT_NEAR(ContentY(), 600, 1e-3);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0, 1e-5);
}

TEST_F(ScrollRectTest, ElasticPullGivesWayLessThanThePointerAndSpringsBack) {
    UseRealInput();
    Drag(-100, false);
    EXPECT_LT(ContentY(), 0);
    EXPECT_GT(ContentY(), -100);
    Feed(InputEvent::MouseUp({540, 880}));
    float previous = ContentY();
    for (int i = 0; i < 60; ++i) {
        engine.Step(kFrame);
        EXPECT_GE(ContentY(), previous) << "frame " << i;
        EXPECT_LE(ContentY(), 0) << "frame " << i;  // never overshoots the edge
        previous = ContentY();
    }
    EXPECT_NEAR(ContentY(), 0, 0.05);  // within a second
    engine.StepFrames(180);
    EXPECT_NEAR(ContentY(), 0, 0.001);
    EXPECT_EQ(scroll->Velocity().y, 0);
}

TEST_F(ScrollRectTest, InertiaDecaysByTheDecelerationRateEachFrame) {
    scroll->SetMovementType(ScrollMovementType::Unrestricted);
    engine.Step(kFrame);
    scroll->SetVelocity({0, 600});
    float speed = 600;
    float y = ContentY();
    for (int i = 0; i < 5; ++i) {
        engine.Step(kFrame);
        speed *= std::pow(0.135f, static_cast<float>(kFrame));
        y += speed * static_cast<float>(kFrame);
        EXPECT_NEAR(scroll->Velocity().y, speed, 1e-2);
        EXPECT_NEAR(ContentY(), y, 1e-2);
    }
    // The game's time scale does not matter: motion follows real frame time.
    engine.SetTimeScale(0);
    engine.Step(kFrame);
    EXPECT_GT(ContentY(), y);
    scroll->StopMovement();
    const float stopped = ContentY();
    engine.Step(kFrame);
    EXPECT_EQ(ContentY(), stopped);
}

TEST_F(ScrollRectTest, WheelScrollsBySensitivity) {
    UseRealInput();
    scroll->SetScrollSensitivity(30);
    scroll->SetMovementType(ScrollMovementType::Clamped);
    Feed(InputEvent::MouseMove({540, 960}));
    Feed(InputEvent::Wheel({0, -2}));  // towards the player: further down the list
    EXPECT_NEAR(ContentY(), 60, 1e-3);
    Feed(InputEvent::Wheel({0, 5}));
    EXPECT_EQ(ContentY(), 0);
}

}  // namespace
}  // namespace tx
