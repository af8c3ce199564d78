#include "widgets/SafeAreaRect.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/render/Screen.h"
#include "platform/rx/Disposable.h"
#include "platform/scene/GameObject.h"
#include "boot/GameTypes.h"
#include "platform/content/ObjectCopier.h"
#include "platform/content/TemplateLoader.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace tx {
namespace {

void ExpectVec(Vector2 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5);
    EXPECT_NEAR(actual.y, expected.y, 1e-5);
}

// A full-screen panel below a root canvas on a 1080 × 2340 phone.
class SafeAreaRectTest : public ::testing::Test {
protected:
    SafeAreaRectTest() {
        Screen::Get().SetScreenSize(1080, 2340);
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
    }
    SafeAreaRect* MakePanel(const char* name) {
        GameObject* go = GameObject::Create(name, canvas->GetTransform());
        auto* rect = go->AddComponent<RectTransform>();
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetSizeDelta({0, 0});
        rect->SetAnchoredPosition({0, 0});
        return go->AddComponent<SafeAreaRect>();
    }

    Engine engine;
    GameObject* canvas = nullptr;
};

TEST_F(SafeAreaRectTest, AnchorsCoverTheSafeAreaBelowANotch) {
    Screen::Get().SetSafeArea({0, 60, 1080, 2160});  // 120 px notch at the top, 60 px bar at the bottom
    SafeAreaRect* panel = MakePanel("Panel");
    auto* rect = panel->GetComponent<RectTransform>();
    ExpectVec(rect->AnchorMin(), {0, 60.0f / 2340});
    ExpectVec(rect->AnchorMax(), {1, 2220.0f / 2340});
    const auto corners = rect->GetWorldCorners();  // world units below the canvas are pixels
    EXPECT_NEAR(corners[0].y, 60, 1e-3);
    EXPECT_NEAR(corners[2].y, 2220, 1e-3);
    EXPECT_EQ(panel->GetCanvas(), canvas->GetComponent<Canvas>());

    // First creation recorded the screen.
    EXPECT_TRUE(SafeAreaRect::screenChangeVarsInitialized);
    EXPECT_EQ(SafeAreaRect::lastResolution, (Vector2{1080, 2340}));
    EXPECT_EQ(SafeAreaRect::lastSafeArea, (ScreenRect{0, 60, 1080, 2160}));
    EXPECT_EQ(SafeAreaRect::lastOrientation, ScreenOrientation::Portrait);
}

TEST_F(SafeAreaRectTest, StaticHandlersRecordTheScreenAndReachEveryHelper) {
    SafeAreaRect* first = MakePanel("First");
    SafeAreaRect* second = MakePanel("Second");
    GameObject* bare = GameObject::Create("NoRect");
    bare->AddComponent<SafeAreaRect>();  // no rectangle: listed, but applying does nothing
    ASSERT_EQ(SafeAreaRect::helpers.size(), 3u);
    EXPECT_EQ(SafeAreaRect::helpers[0].Get(), first);
    EXPECT_EQ(SafeAreaRect::helpers[1].Get(), second);

    int raised = 0;
    Disposable sub = SafeAreaRect::OnResolutionOrOrientationChanged.Subscribe([&](Unit) { ++raised; });
    Screen::Get().SetScreenSize(2340, 1080);
    SafeAreaRect::OrientationChanged();
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(SafeAreaRect::lastOrientation, ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(SafeAreaRect::lastResolution, (Vector2{2340, 1080}));
    Screen::Get().SetScreenSize(1080, 2340);
    SafeAreaRect::ResolutionChanged();
    EXPECT_EQ(raised, 2);
    EXPECT_EQ(SafeAreaRect::lastResolution, (Vector2{1080, 2340}));
    EXPECT_EQ(SafeAreaRect::lastOrientation, ScreenOrientation::LandscapeLeft);  // only the resolution

    Screen::Get().SetSafeArea({100, 0, 880, 2340});
    SafeAreaRect::SafeAreaChanged();
    EXPECT_EQ(raised, 2);
    EXPECT_EQ(SafeAreaRect::lastSafeArea, (ScreenRect{100, 0, 880, 2340}));
    for (SafeAreaRect* panel : {first, second}) {
        ExpectVec(panel->GetComponent<RectTransform>()->AnchorMin(), {100.0f / 1080, 0});
        ExpectVec(panel->GetComponent<RectTransform>()->AnchorMax(), {980.0f / 1080, 1});
    }

    Object::Destroy(first->GetGameObject());
    engine.Step(1.0 / 60);
    ASSERT_EQ(SafeAreaRect::helpers.size(), 2u);
    EXPECT_EQ(SafeAreaRect::helpers[0].Get(), second);
    SafeAreaRect::SafeAreaChanged();  // the destroyed one is not touched
    sub.Dispose();
}

// The anchors on canvases that cover the screen and on letterboxed ones (bars beside them):
// always measured from the canvas's corner and never beyond its edges.
TEST(SafeAreaRectAnchors, AreTheSafeAreasShareOfTheCanvas) {
    struct Case {
        const char* what;
        int width, height;
        ScreenInsets insets;
        Vector2 min, max;
    };
    const Case cases[] = {
        {"a tall phone with a notch", 1080, 2400, {0, 90, 0, 60}, {0, 60.0f / 2400}, {1, 2310.0f / 2400}},
        {"a landscape window: the canvas sits between bars", 1920, 1080, {}, {0, 0}, {1, 1}},
        {"a landscape phone: the notch lies in the bar", 2400, 1080, {0, 90, 0, 60}, {0, 0}, {1, 1}},
        {"a wide phone whose notch reaches into the canvas", 1200, 1920, {0, 100, 0, 0}, {0, 0}, {1, 1820.0f / 1920}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine engine;
        Screen::Get().SetSafeAreaInsets(c.insets);
        Screen::Get().SetScreenSize(c.width, c.height);
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* go = GameObject::Create("Panel", canvas->GetTransform());
        auto* rect = go->AddComponent<RectTransform>();
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetSizeDelta({0, 0});
        rect->SetAnchoredPosition({0, 0});
        go->AddComponent<SafeAreaRect>();
        ExpectVec(rect->AnchorMin(), c.min);
        ExpectVec(rect->AnchorMax(), c.max);
        // The panel lies on the screen and inside the safe area.
        const auto corners = rect->GetWorldCorners();
        const ScreenRect area = Screen::Get().SafeArea();
        EXPECT_GE(corners[0].x, area.x - 1e-3);
        EXPECT_GE(corners[0].y, area.y - 1e-3);
        EXPECT_LE(corners[2].x, area.x + area.width + 1e-3);
        EXPECT_LE(corners[2].y, area.y + area.height + 1e-3);
    }
}

// A screen template whose root is fitted to the safe area when it is placed: the root's rectangle
// is refreshed while the copy is still being created, before its children have taken their
// content positions, and each child still ends where its anchors and position say.
TEST(SafeAreaRectTemplate, ChildrenKeepTheirContentPositionsWhenTheRootFitsOnCreation) {
    Engine engine;
    RegisterGameTypes();
    Screen::Get().SetSafeAreaInsets({0, 90, 0, 60});
    Screen::Get().SetScreenSize(1080, 2400);
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* original = TemplateLoader::Load(R"({
 "name": "Screen",
 "components": [
  {"$type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
  {"$type": "SafeAreaRect"}
 ],
 "children": [
  {"name": "TopButton", "components": [
   {"$type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "sizeDelta": [100, 80],
    "anchoredPosition": [-60, -50]}]}
 ]
})",
                                                "test");
    ASSERT_NE(original, nullptr);
    GameObject* copy = ObjectCopier::Instantiate(*original, canvas->GetTransform());
    RectTransform::RefreshBelow(*canvas->GetTransform());
    const auto* button = copy->GetTransform()->Find("TopButton")->GetGameObject()->GetComponent<RectTransform>();
    ExpectVec(button->AnchoredPosition(), {-60, -50});
    const auto corners = button->GetWorldCorners();  // screen pixels: 10 px in from the right, below the notch
    EXPECT_NEAR(corners[2].x, 1070, 1e-2);
    EXPECT_NEAR(corners[2].y, 2400 - 90 - 10, 1e-2);
}

TEST(SafeAreaRectStatics, StartCleanInEveryEngine) {
    {
        Engine engine;
        Screen::Get().SetScreenSize(1080, 1920);
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject::Create("Panel", canvas->GetTransform())->AddComponent<SafeAreaRect>();
        EXPECT_EQ(SafeAreaRect::helpers.size(), 1u);
    }
    Engine engine;
    EXPECT_TRUE(SafeAreaRect::helpers.empty());
    EXPECT_FALSE(SafeAreaRect::screenChangeVarsInitialized);
    EXPECT_EQ(SafeAreaRect::lastResolution, (Vector2{0, 0}));
    EXPECT_EQ(SafeAreaRect::lastSafeArea, ScreenRect{});
    EXPECT_EQ(SafeAreaRect::lastOrientation, ScreenOrientation::Portrait);
}

}  // namespace
}  // namespace tx

#include "widgets/ScreenChangeWatcher.h"

namespace tx {
namespace {

TEST_F(SafeAreaRectTest, TheWatcherPassesScreenChangesOnWithinAFrame) {
    ScreenChangeWatcher::Start();
    SafeAreaRect* panel = MakePanel("Panel");
    int raised = 0;
    Disposable d = SafeAreaRect::OnResolutionOrOrientationChanged.Subscribe([&](const Unit&) { ++raised; });
    engine.Step(1.0 / 60);
    EXPECT_EQ(raised, 0);  // nothing changed

    Screen::Get().SetScreenSize(1080, 2400);
    Screen::Get().SetSafeArea({0, 60, 1080, 2240});  // a notch at the top, a bar at the bottom
    engine.Step(1.0 / 60);
    EXPECT_EQ(raised, 1);
    auto* rect = panel->GetComponent<RectTransform>();
    ExpectVec(rect->AnchorMin(), {0, 60.0f / 2400});
    ExpectVec(rect->AnchorMax(), {1, 2300.0f / 2400});

    Screen::Get().SetScreenSize(2400, 1080);  // turned: orientation and size at once, one event
    engine.Step(1.0 / 60);
    EXPECT_EQ(raised, 2);
    EXPECT_EQ(SafeAreaRect::lastOrientation, ScreenOrientation::LandscapeLeft);
    d.Dispose();
}

}  // namespace
}  // namespace tx
