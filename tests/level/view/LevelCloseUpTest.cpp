// The close-up window as the player sees it: a small level scene laid out like the shipped
// one (the viewport's mask clips the picture's layer only, the close-up window's mask the
// close-up's layer, a darkening mask between them) drawn by the software renderer.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "level/LevelInfo.h"
#include "level/LevelManager.h"
#include "level/LevelQuestionPoint.h"
#include "level/view/LevelRootScript.h"
#include "level/view/LevelViewFixture.h"
#include "platform/assets/Sprite.h"
#include "platform/input/InputQueue.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Framebuffer.h"
#include "platform/render/Screen.h"
#include "platform/render/SoftwareRenderer.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Text.h"

namespace tx {
namespace {

constexpr std::uint32_t kRed = 0xFF0000FF;
constexpr std::uint32_t kGreen = 0x00FF00FF;
constexpr std::uint32_t kBlue = 0x0000FFFF;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kBlack = 0x000000FF;

constexpr int kPictureLayer = 1, kCloseUpLayer = 2;
// The scene's centre in world units (the fixture's camera shows 0..10.8 × 0..19.2).
const Vector3 kCentre{5.4f, 9.6f, 0};
constexpr float kWindow = 4;  // the close-up window's side

class LevelCloseUpTest : public test::LevelViewFixture {
protected:
    LevelCloseUpTest() {
        Screen::Get().SetScreenSize(108, 192);  // 10 pixels per world unit
        level = std::make_unique<LevelInfo>();
        level->ID = "Desk";
        level->CorrectPointText.resize(1);
        LevelManager::SetCurrentLevel(level.get());
    }
    ~LevelCloseUpTest() override { LevelManager::SetCurrentLevel(nullptr); }

    Sprite* Solid(std::uint32_t colour, float ppu) {
        std::vector<std::uint8_t> rgba;
        for (int i = 0; i < 4; ++i)
            for (int shift : {24, 16, 8, 0}) rgba.push_back(static_cast<std::uint8_t>(colour >> shift));
        sprites.push_back(std::make_unique<Sprite>("solid", 2, 2, std::move(rgba), ppu));
        return sprites.back().get();
    }
    static SpriteRenderer* Drawn(GameObject* go, Sprite* sprite, int layer, int order, Vector2 size = {}) {
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->SetSprite(sprite);
        sr->SetSize(size);
        sr->SetSortingLayer(layer);
        sr->SetSortingOrder(order);
        return sr;
    }
    static SpriteMask* Mask(GameObject* go, Vector2 size, int back, int front) {
        auto* mask = go->AddComponent<SpriteMask>();
        mask->SetSize(size);
        mask->SetSortingLayerRange(back, front);
        return mask;
    }

    // The scene root: viewport, darkening mask (on, opaque), close-up panel (off) with its
    // window and image, and a 20 × 20 red picture, far wider than the window, built in the
    // viewport (its sprites show only inside the viewport's mask).
    LevelRootScript* MakeRoot() {
        GameObject* go = GameObject::Create("LevelRoot");
        GameObject* viewport = Viewport({10.8f, 19.2f}, go->GetTransform());
        viewport->GetTransform()->SetPosition(kCentre);
        viewport->GetComponent<SpriteMask>()->SetSortingLayerRange(0, kPictureLayer);
        GameObject* dark = GameObject::Create("FeatureMask", go->GetTransform());
        dark->GetTransform()->SetPosition(kCentre);
        Drawn(dark, Solid(kBlack, 0.1f), kCloseUpLayer, 0);
        GameObject* panel = GameObject::Create("FeatureRoot", go->GetTransform());
        panel->GetTransform()->SetPosition(kCentre);
        Mask(GameObject::Create("FeatureWindow", panel->GetTransform()), {kWindow, kWindow}, kCloseUpLayer,
             kCloseUpLayer);
        GameObject* image = GameObject::Create("FeatureSr", panel->GetTransform());
        Drawn(image, nullptr, kCloseUpLayer, 2)->SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
        GameObject* text = GameObject::Create("FeatureText", panel->GetTransform());
        panel->SetActive(false);
        auto* r = go->AddComponent<LevelRootScript>();
        r->root = viewport->GetTransform();
        r->FeatureRoot = panel;
        r->FeatureSr = image->GetComponent<SpriteRenderer>();
        r->FeatureText = text->AddComponent<Text>();
        GameObject* picture = GameObject::Create("Main", viewport->GetTransform());
        Drawn(picture, Solid(kRed, 0.1f), kPictureLayer, 0);
        r->main = picture;
        return r;
    }
    // A picture object at `local` (picture units) with a one-colour sprite of `size`.
    GameObject* Thing(LevelRootScript* r, const std::string& name, std::uint32_t colour, Vector3 local, int order,
                      Vector2 size = {1, 1}) {
        GameObject* go = GameObject::Create(name, r->main->GetTransform());
        go->GetTransform()->SetLocalPosition(local);
        Drawn(go, Solid(colour, 1), kPictureLayer, order, size);
        return go;
    }
    // The picture's sprites show only inside the viewport, as when a level is built.
    static void ClipPicture(LevelRootScript* r) {
        for (SpriteRenderer* sr : r->main->GetComponentsInChildren<SpriteRenderer>(true))
            sr->SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
    }
    std::uint32_t PixelAtWorld(float x, float y) const {
        const Vector3 s = camera->WorldToScreenPoint({x, y, 0});
        return frame.PixelAt(static_cast<int>(s.x), static_cast<int>(s.y));
    }
    const Framebuffer& Draw() {
        SoftwareRenderer().Render(*camera, frame);
        return frame;
    }

    std::unique_ptr<LevelInfo> level;
    std::vector<std::unique_ptr<Sprite>> sprites;
    Framebuffer frame;
};

TEST_F(LevelCloseUpTest, AComplexCloseUpShowsTheAnswersOverThePictureAndOnlyInsideItsWindow) {
    level->isComplexLevel = true;
    LevelRootScript* r = MakeRoot();
    // The area is 5.63 wide, so the close-up shows the picture at its own scale, centred on it.
    GameObject* area = Thing(r, "A1-信封上的火漆印", 0x00000000, {1, 1, 0}, 1, {5.63f, 4});
    // An answer straddling the window's right edge (x 3..4 from the area's centre, edge at 2),
    // and two overlapping answers whose picture order the copies keep.
    GameObject* seal = Thing(r, "火漆印", kGreen, {1 + 2, 1, 0}, 5, {2, 1});
    seal->AddComponent<BoxCollider2D>()->SetSize({2, 1});
    seal->AddComponent<LevelQuestionPoint>()->TargetQuestion = 1;
    Thing(r, "上层", kBlue, {1 - 1, 1 + 1, 0}, 7, {1, 1});
    Thing(r, "下层", kWhite, {1 - 1.5f, 1 + 1, 0}, 6, {2, 1});
    // Latin names stay out of the close-up; so does what is switched off.
    Thing(r, "FolderClosed", kWhite, {1, 1 - 1, 0}, 9, {1, 1});
    Thing(r, "收起的", kWhite, {1, 1 - 1.5f, 0}, 9, {1, 1})->SetActive(false);
    ClipPicture(r);
    const std::size_t pointsBefore = LevelManager::QuestionPoints().size();
    ASSERT_EQ(pointsBefore, 1u);

    int finished = 0;
    r->ShowFeature("火漆印", area, [&] { ++finished; });
    ASSERT_TRUE(r->FeatureOpen());
    Transform* image = r->FeatureSr->GetTransform();
    std::vector<std::string> names;
    for (Transform* t : image->Children()) names.push_back(t->GetGameObject()->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"火漆印", "上层", "下层"}));
    for (Transform* t : image->Children()) {
        const GameObject* copy = t->GetGameObject();
        SCOPED_TRACE(copy->Name());
        const SpriteRenderer* sr = copy->GetComponent<SpriteRenderer>();
        ASSERT_NE(sr, nullptr);
        EXPECT_EQ(sr->SortingLayer(), r->FeatureSr->SortingLayer());
        EXPECT_GT(sr->SortingOrder(), r->FeatureSr->SortingOrder());
        EXPECT_EQ(copy->GetComponent<BoxCollider2D>(), nullptr) << "a copy takes taps";
    }
    EXPECT_EQ(LevelManager::QuestionPoints().size(), pointsBefore) << "a copy became another answer";

    Draw();
    const float cx = kCentre.x, cy = kCentre.y;
    // The picture fills the window, and the window only: past its edge the darkening mask shows.
    EXPECT_EQ(PixelAtWorld(cx, cy - 1.5f), kRed);
    EXPECT_EQ(PixelAtWorld(cx - 1.8f, cy - 1.8f), kRed);
    for (Vector2 outside : {Vector2{-2.5f, 0}, Vector2{0, 2.5f}, Vector2{0, -2.5f}, Vector2{-4, -4}})
        EXPECT_EQ(PixelAtWorld(cx + outside.x, cy + outside.y), kBlack) << outside.x << ", " << outside.y;
    // The answer over the picture, cut at the window's edge.
    EXPECT_EQ(PixelAtWorld(cx + 1.5f, cy), kGreen);
    EXPECT_EQ(PixelAtWorld(cx + 2.5f, cy), kBlack);
    // The later answer in the picture lies over the earlier one; the cover is not there.
    EXPECT_EQ(PixelAtWorld(cx - 0.8f, cy + 1), kBlue);
    EXPECT_EQ(PixelAtWorld(cx - 1.8f, cy + 1), kWhite);
    EXPECT_EQ(PixelAtWorld(cx, cy - 1), kRed);

    Frames(61);
    Release();
    EXPECT_EQ(finished, 1);
    Frames(1);
    EXPECT_EQ(image->ChildCount(), 0u) << "the copies outlive the close-up";
    EXPECT_FALSE(r->FeatureRoot->ActiveSelf());
}

TEST_F(LevelCloseUpTest, APlainCloseUpImageIsDrawnWholeInItsWindow) {
    LevelRootScript* r = MakeRoot();
    GameObject* closeUp = Thing(r, "F-P1", kGreen, {}, 0, {});
    closeUp->GetComponent<SpriteRenderer>()->SetSprite(Solid(kGreen, 2.0f / 3.8f));  // 3.8 × 3.8 units
    closeUp->GetComponent<SpriteRenderer>()->SetColor(Color{1, 1, 1, 0});
    ClipPicture(r);
    r->ShowFeature("P1", nullptr, {});
    ASSERT_TRUE(r->FeatureOpen());
    Draw();
    int green = 0;
    for (int y = 0; y < frame.Height(); ++y)
        for (int x = 0; x < frame.Width(); ++x) green += frame.PixelAt(x, y) == kGreen;
    EXPECT_EQ(green, 38 * 38);
    EXPECT_EQ(PixelAtWorld(kCentre.x + 2.5f, kCentre.y), kBlack);
}

}  // namespace
}  // namespace tx
