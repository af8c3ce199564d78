// One whole frame as the game draws it into a portrait 1080 × 1920 screen: 500 turned sprites
// of 64 × 64 pixels in the world and 200 Chinese text labels on an interface canvas, through
// the render service (world, then the canvas as an overlay). The labels' pictures come from
// the text cache after the first frame, as they do in play.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/assets/Sprite.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderService.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRenderer.h"

namespace {

void BM_FrameOfSpritesAndTextLabels(benchmark::State& state) {
    tx::Engine engine;
    tx::Screen::Get().SetScreenSize(1080, 1920);
    auto* camera = tx::GameObject::Create("Camera")->AddComponent<tx::Camera>();
    camera->SetOrthographicSize(9.6f);
    std::vector<std::uint8_t> pixels(64 * 64 * 4);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<std::uint8_t>(i * 7 + (i % 4 == 3 ? 200 : 0));
    auto sprite = std::make_unique<tx::Sprite>("Bench", 64, 64, std::move(pixels));
    for (int i = 0; i < 500; ++i) {
        auto* object = tx::GameObject::Create("Sprite");
        object->GetTransform()->SetPosition({-5.0f + (i % 20) * 0.5f, -9.0f + (i / 20) * 0.7f, 0});
        object->GetTransform()->SetLocalEulerAngles({0, 0, static_cast<float>(i % 4) * 15.0f});
        auto* renderer = object->AddComponent<tx::SpriteRenderer>();
        renderer->SetSprite(sprite.get());
        renderer->SetColor({1, 1, 1, 0.8f});
    }
    tx::GameObject* canvasObject = tx::GameObject::Create("Canvas");
    canvasObject->AddComponent<tx::RectTransform>();
    canvasObject->AddComponent<tx::Canvas>();
    const char* words[] = {"关卡", "提示", "体力", "答案", "放大镜", "倒计时", "找一找", "真棒"};
    for (int i = 0; i < 200; ++i) {
        tx::GameObject* go = tx::GameObject::Create("Label", canvasObject->GetTransform());
        auto* rect = go->AddComponent<tx::RectTransform>();
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetSizeDelta({260, 50});
        rect->SetAnchoredPosition({140.0f + (i % 4) * 270.0f, 40.0f + (i / 4) * 37.0f});
        auto* label = go->AddComponent<tx::Text>();
        label->SetFontSize(32);
        label->SetText(std::string("第") + std::to_string(i + 1) + words[i % 8]);
    }
    tx::RenderService& render = tx::RenderService::Get();
    engine.Step(1.0 / 60);  // fits the canvas and warms the text cache
    render.RenderNow();
    for (auto _ : state) {
        tx::UiRenderer::Get().UpdateCanvases();
        render.RenderNow();
        benchmark::DoNotOptimize(render.Frame().Bytes().data());
    }
}
BENCHMARK(BM_FrameOfSpritesAndTextLabels)->Unit(benchmark::kMillisecond);

}  // namespace
