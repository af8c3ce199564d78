#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/assets/AssetSystem.h"
#include "platform/assets/AssetTestSupport.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/render/Framebuffer.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRenderer.h"

namespace tx {
namespace {

// An image given a key loads its picture through the asset system, draws nothing until it is
// in, and gives its loads back when it goes; a key that does not load is reported by path.
TEST(ImageKey, LoadsItsSpriteByKeyAndReleasesItWhenDestroyed) {
    test::PackedContent content;
    Engine engine;
    Application::SetCachePath(content.Cache().string());
    ASSERT_TRUE(test::InitializeFrom(engine, AssetSystem::Get(), content.Url()));
    std::vector<std::string> errors;
    const auto listener = Log::AddListener([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) errors.emplace_back(line);
    });

    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    auto* image = GameObject::Create("Logo", canvas->GetTransform())->AddComponent<Image>();
    image->SetColor({1, 0, 0, 1});
    image->SetSpriteKey(AssetKey("Assets/UI/Logo.png"));
    Framebuffer frame(1080, 1920);
    frame.Clear(Color::Black());
    UiRenderer::Get().Draw(frame);
    EXPECT_EQ(frame.PixelAt(540, 960), 0x000000FFu);  // not in yet: no placeholder block

    ASSERT_TRUE(test::StepUntil(engine, [&] { return image->GetSprite() != nullptr; }));
    EXPECT_EQ(AssetSystem::Get().HolderCount("Assets/UI/Logo.png"), 1);

    auto* broken = GameObject::Create("Broken", canvas->GetTransform())->AddComponent<Image>();
    broken->SetSpriteKey(AssetKey("Assets/UI/Missing.png"));
    engine.StepFrames(3);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find("Canvas/Broken"), std::string::npos) << errors.back();
    EXPECT_NE(errors.back().find("Assets/UI/Missing.png"), std::string::npos) << errors.back();
    EXPECT_EQ(broken->GetSprite(), nullptr);
    Log::RemoveListener(listener);

    Object::Destroy(image->GetGameObject());
    engine.StepFrames(2);
    EXPECT_EQ(AssetSystem::Get().HolderCount("Assets/UI/Logo.png"), 0);
}

}  // namespace
}  // namespace tx
