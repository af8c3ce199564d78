// One frame of 500 sprites of 64 × 64 pixels drawn by the software renderer into a portrait
// 1080 × 1920 framebuffer.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/assets/Sprite.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Framebuffer.h"
#include "platform/render/Screen.h"
#include "platform/render/SoftwareRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"

namespace {

void BM_SoftwareRenderFiveHundredSprites(benchmark::State& state) {
    tx::Engine engine;
    tx::Screen::Get().SetScreenSize(1080, 1920);
    auto* camera = tx::GameObject::Create("Camera")->AddComponent<tx::Camera>();
    camera->SetOrthographicSize(9.6f);  // 100 pixels per unit: a sprite covers 64 × 64 screen pixels
    std::vector<std::uint8_t> pixels(64 * 64 * 4);
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>(i * 7 + (i % 4 == 3 ? 200 : 0));
    tx::Sprite sprite("Bench", 64, 64, std::move(pixels));
    for (int i = 0; i < 500; ++i) {
        auto* object = tx::GameObject::Create("Sprite");
        object->GetTransform()->SetPosition({-5.0f + (i % 20) * 0.5f, -9.0f + (i / 20) * 0.7f, 0});
        object->GetTransform()->SetLocalEulerAngles({0, 0, static_cast<float>(i % 4) * 15.0f});
        auto* renderer = object->AddComponent<tx::SpriteRenderer>();
        renderer->SetSprite(&sprite);
        renderer->SetSortingOrder(i % 7);
        renderer->SetColor({1, 1, 1, 0.8f});
    }
    tx::SoftwareRenderer renderer;
    tx::Framebuffer frame;
    for (auto _ : state) {
        renderer.Render(*camera, frame);
        benchmark::DoNotOptimize(frame.Bytes().data());
    }
}
BENCHMARK(BM_SoftwareRenderFiveHundredSprites)->Unit(benchmark::kMillisecond);

}  // namespace
