#include <gtest/gtest.h>

#include "platform/assets/AssetSystem.h"
#include "platform/assets/AssetTestSupport.h"
#include "platform/assets/Sprite.h"
#include "platform/core/Application.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"

namespace tx {
namespace {

// A renderer given an asset key loads the picture through the asset system; it keeps the
// pictures it has shown (animation frames come back) and gives them all back when it goes.
TEST(SpriteKey, RendererLoadsItsPictureByKey) {
    test::PackedContent content;
    Engine engine;
    Application::SetCachePath(content.Cache().string());
    ASSERT_TRUE(test::InitializeFrom(engine, AssetSystem::Get(), content.Url()));
    auto* renderer = GameObject::Create("Thumb")->AddComponent<SpriteRenderer>();
    renderer->SetSpriteKey(AssetKey("Assets/Levels/Level01/Thumb.png"));
    ASSERT_TRUE(test::StepUntil(engine, [&] { return renderer->GetSprite() != nullptr; }));
    EXPECT_GT(renderer->GetSprite()->Width(), 0);
    EXPECT_EQ(AssetSystem::Get().HolderCount("Assets/Levels/Level01/Thumb.png"), 1);
    Sprite* first = renderer->GetSprite();
    renderer->SetSpriteKey(AssetKey("Assets/UI/Logo.png"));
    ASSERT_TRUE(
        test::StepUntil(engine, [&] { return renderer->GetSprite() != nullptr && renderer->GetSprite() != first; }));
    Object::Destroy(renderer->GetGameObject());
    engine.StepFrames(2);
    EXPECT_EQ(AssetSystem::Get().HolderCount("Assets/Levels/Level01/Thumb.png"), 0);
    EXPECT_EQ(AssetSystem::Get().HolderCount("Assets/UI/Logo.png"), 0);
}

}  // namespace
}  // namespace tx
