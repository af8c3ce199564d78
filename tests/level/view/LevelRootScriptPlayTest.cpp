// The scene root in play: the picture is built only once its sprites are there (so the
// transition never lifts on an empty frame), the flying trail, and the debug skip button.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "base/GameConfig.h"
#include "level/LevelInfo.h"
#include "level/LevelView.h"
#include "level/view/LevelRootScript.h"
#include "level/view/LevelViewFixture.h"
#include "level/LevelQuestionPoint.h"
#include "platform/assets/AssetSystem.h"
#include "platform/assets/AssetTestSupport.h"
#include "platform/core/Application.h"
#include "platform/input/InputQueue.h"
#include "platform/render/RenderService.h"
#include "platform/render/Screen.h"
#include "platform/content/ContentProblem.h"
#include "platform/content/TemplateLoader.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/RectTransform.h"
#include "platform/rx/Tasks.h"
#include "scenes/AssetsHandler.h"
#include "scenes/SceneTestSupport.h"

namespace tx {
namespace {

// Gives each test a portrait screen of 1080 × 1920 and a current level "L9" with no template set.
// A test that wants a picture fills in MainTemplate before it makes the root.
class LevelRootPlayTest : public test::LevelViewFixture {
protected:
    LevelRootPlayTest() {
        Screen::Get().SetScreenSize(1080, 1920);
        level = std::make_unique<LevelInfo>();
        level->ID = "L9";
        LevelManager::SetCurrentLevel(level.get());
    }
    // The manager was given a raw pointer to `level`. This body runs before the members are
    // destroyed, so the pointer is cleared while the level still exists.
    ~LevelRootPlayTest() override {
        LevelManager::SetCurrentLevel(nullptr);
        GameConfig::SetCurrent(nullptr);
        AssetsHandler::SetBackend(nullptr);
    }
    // Makes a root with a viewport but no picture: `main` stays unset until a build fills it.
    LevelRootScript* MakeRoot() {
        GameObject* go = GameObject::Create("LevelRoot");
        GameObject* viewportGo = Viewport({6, 8}, go->GetTransform());
        auto* r = go->AddComponent<LevelRootScript>();
        r->root = viewportGo->GetTransform();
        return r;
    }

    std::unique_ptr<LevelInfo> level;
};

TEST_F(LevelRootPlayTest, ThePictureIsBuiltOnlyOnceItsSpritesAreInAndAMissingOneDoesNotHoldItUp) {
    test::PackedContent content;
    Application::SetCachePath(content.Cache().string());
    ASSERT_TRUE(test::InitializeFrom(engine, AssetSystem::Get(), content.Url()));
    auto assets = std::make_shared<test::FakeAssets>();
    AssetsHandler::SetBackend(assets);
    level->MainTemplate.key = "Assets/Levels/L9/Main.template";
    // The template covers three cases: a sprite that loads, one that cannot be found, and one on
    // an inactive object. Only the first may hold the build up until it arrives.
    assets->AddTemplate(level->MainTemplate.key, TemplateRootType::Scene, [](GameObject& go, TemplateAsset&) {
        auto* sr = go.AddComponent<SpriteRenderer>();
        sr->SetSize({10, 20});
        sr->SetSpriteKey(AssetKey("Assets/UI/Logo.png"));
        GameObject* broken = GameObject::Create("Broken", go.GetTransform());
        broken->AddComponent<SpriteRenderer>()->SetSpriteKey(AssetKey("Assets/UI/Missing.png"));
        GameObject* off = GameObject::Create("Off", go.GetTransform());
        off->AddComponent<SpriteRenderer>()->SetSpriteKey(AssetKey("Assets/UI/Icon.svg"));
        off->SetActive(false);  // not shown, so not waited for
    });
    LevelRootScript* r = MakeRoot();
    bool built = false;
    // The flag comes in as a parameter, not a capture: a coroutine copies its parameters into its
    // frame, while captures would die with the temporary lambda at the end of this statement.
    Tasks::Start(r, [](bool* done) -> Task<void> {
        co_await LevelView::Picture().InstantiateLevel();
        *done = true;
    }(&built));
    // Loading from packed content takes no fixed number of frames, so the engine is stepped until
    // the build reports back.
    ASSERT_TRUE(test::StepUntil(engine, [&] { return built; }));
    GameObject* picture = r->main.Get();
    ASSERT_NE(picture, nullptr);
    EXPECT_NE(picture->GetComponent<SpriteRenderer>()->GetSprite(), nullptr) << "built before its sprite was in";
    EXPECT_TRUE(ErrorMentions({"Assets/UI/Missing.png"}));
    // The root's creation starts a build of its own (through the level manager); once every
    // build is over, the only holders of the picture's sprite are the pictures' renderers.
    Frames(LevelRootScript::kSpriteArrivalFrames + 2);
    // More than one picture may hang under the root, so the expected number of holders is counted
    // from the renderers that use the sprite.
    int renderers = 0;
    for (Transform* child : r->GetTransform()->Children()) {
        const auto* sr = child->GetGameObject()->GetComponent<SpriteRenderer>();
        if (sr && sr->SpriteKey().key == "Assets/UI/Logo.png") ++renderers;
    }
    // Without this check, zero renderers and zero holders would agree and the next line would
    // prove nothing.
    EXPECT_GE(renderers, 1);
    EXPECT_EQ(AssetSystem::Get().HolderCount("Assets/UI/Logo.png"), renderers) << "the wait kept a load of its own";
}

TEST_F(LevelRootPlayTest, TheTrailFliesFromStartToEndInASecondThenGoesAndCallsBack) {
    LevelRootScript* r = MakeRoot();
    GameObject* trail = GameObject::Create("Trail");
    trail->SetActive(false);
    r->findItemTrail = trail->GetTransform();
    int called = 0;
    r->MoveTrail({0, 0, 0}, {4, 2, 0}, [&] { ++called; });
    EXPECT_TRUE(trail->ActiveSelf());
    EXPECT_NEAR(trail->GetTransform()->Position().x, 0, 1e-4);
    // At t = 0.5 the ease gives 1 - 0.5^4 = 0.9375, so the trail should be near (3.75, 1.875). The
    // tolerances leave room for a frame more or less.
    Frames(30);  // half way in time; the out-quart ease has covered about 94 % of the way
    EXPECT_NEAR(trail->GetTransform()->Position().x, 4 * 0.9375f, 0.15f);
    EXPECT_NEAR(trail->GetTransform()->Position().y, 2 * 0.9375f, 0.1f);
    EXPECT_EQ(called, 0);
    Frames(32);
    EXPECT_EQ(called, 1);
    EXPECT_FALSE(trail->ActiveSelf());
    EXPECT_NEAR(trail->GetTransform()->Position().x, 4, 1e-4);

    // Without a trail object the callback runs at once.
    r->findItemTrail = nullptr;
    r->MoveTrail({0, 0, 0}, {1, 1, 0}, [&] { ++called; });
    EXPECT_EQ(called, 2);
}

TEST_F(LevelRootPlayTest, TheSkipSquareIsDrawnAndTakesPressesOnlyWhileTheConfigurationAsks) {
    RenderService::Get().SetEnabled(true);
    GameConfig config;
    GameConfig::SetCurrent(&config);
    MakeRoot();
    // The HUD as the level scene places it: the skip button is part of its content.
    GameObject* canvas = GameObject::Create("GameUi");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<GraphicRaycaster>();
    std::vector<ContentProblem> problems;
    GameObject* hud = TemplateLoader::LoadFile(
        std::filesystem::path(TANXUN_SOURCE_DIR) / "content/Assets/UI/Level/LevelHud.template.json", &problems);
    ASSERT_NE(hud, nullptr);
    ASSERT_NE(Instantiate(*hud, canvas->GetTransform()), nullptr);
    LevelManager::SetCurrentLevelState(LevelState::QuestionPending);
    // A registered question point gives the skip something to remove; an empty list is how the
    // test recognises that a press skipped.
    GameObject* point = GameObject::Create("P1");
    LevelManager::RegisterQuestionPoint(point->AddComponent<LevelQuestionPoint>());
    ASSERT_EQ(LevelManager::QuestionPoints().size(), 1u);
    // Screen points have y up; the square lies 300..380 from the left and 40..120 from the top.
    auto press = [this](Vector2 at) {
        // Press and release are fed on separate frames, so the interface sees the button held
        // before it is let go.
        InputQueue::Feed(InputEvent::MouseDown(at));
        Frames(1);
        InputQueue::Feed(InputEvent::MouseUp(at));
        Frames(1);
    };
    // Both points share x = 340, the middle of the square. The first lies 80 px from the top, at
    // its centre; the second lies 130 px down, 10 px below its edge.
    const Vector2 inside{340, 1920 - 80}, outside{340, 1920 - 130};
    struct Case {
        const char* what;
        bool shown;
        Vector2 at;
        bool skips;
    };
    // The case that skips must come last: it empties the list of question points and nothing fills
    // it again.
    for (const Case& c : {Case{"switched off", false, inside, false}, Case{"beside the square", true, outside, false},
                          Case{"on the square", true, inside, true}}) {
        SCOPED_TRACE(c.what);
        config.ShowSkipLevelButton = c.shown;
        Frames(2);
        // This samples the centre of the square, where the button's light grey must appear exactly
        // when the configuration shows it.
        const std::uint32_t pixel = RenderService::Get().Frame().PixelAt(340, 1920 - 80);
        EXPECT_EQ(pixel == 0xB0B0B0FFu, c.shown) << std::hex << pixel;
        int ink = 0;  // the label's dark grey pixels inside the border
        // The ranges stay 3 px inside the square on each side, which keeps its edge out of the
        // count.
        for (int y = 1920 - 117; y < 1920 - 43; ++y)
            for (int x = 303; x < 377; ++x) {
                const std::uint32_t p = RenderService::Get().Frame().PixelAt(x, y);
                // Pixels are packed with red in the top byte. The channels become signed ints so
                // that their differences can go below zero before std::abs. The square's own grey
                // has 0xB0 in each channel, which is not below 0x80, so it never counts as ink.
                const int r = static_cast<int>(p >> 24), g = static_cast<int>((p >> 16) & 0xFF),
                          b = static_cast<int>((p >> 8) & 0xFF);
                ink += r < 0x80 && std::abs(r - g) < 8 && std::abs(g - b) < 8 ? 1 : 0;
            }
        EXPECT_EQ(ink > 20, c.shown) << ink;
        press(c.at);
        EXPECT_EQ(LevelManager::QuestionPoints().empty(), c.skips);
    }
}

}  // namespace
}  // namespace tx
