// Drawing by the software renderer into a portrait 1080 × 1920 framebuffer: a scene of 500
// turned sprites of 64 × 64 pixels, 200 label-sized quads of 300 × 60 pixels (mostly clear,
// like rendered text) drawn straight through the quad rasteriser, and one frame of both.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/assets/Sprite.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Framebuffer.h"
#include "platform/render/QuadRaster.h"
#include "platform/render/Screen.h"
#include "platform/render/SoftwareRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"

namespace {

constexpr int kLabelW = 300, kLabelH = 60;

// The engine is the first member, so it exists before the constructor body creates objects. The
// renderers get a plain pointer to the one shared sprite, which this struct owns and must keep
// while frames are drawn.
struct SpriteScene {
    tx::Engine engine;
    tx::Camera* camera = nullptr;
    std::unique_ptr<tx::Sprite> sprite;

    SpriteScene() {
        tx::Screen::Get().SetScreenSize(1080, 1920);
        camera = tx::GameObject::Create("Camera")->AddComponent<tx::Camera>();
        camera->SetOrthographicSize(9.6f);  // 100 pixels per unit: a sprite covers 64 × 64 screen pixels
        std::vector<std::uint8_t> pixels(64 * 64 * 4);
        for (std::size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = static_cast<std::uint8_t>(i * 7 + (i % 4 == 3 ? 200 : 0));
        sprite = std::make_unique<tx::Sprite>("Bench", 64, 64, std::move(pixels));
        // A grid of 20 columns and 25 rows, x from -5.0 to 4.5 and y from -9.0 to 7.8. Columns are
        // 0.5 units apart and a sprite is 0.64 wide, so neighbours overlap.
        for (int i = 0; i < 500; ++i) {
            auto* object = tx::GameObject::Create("Sprite");
            object->GetTransform()->SetPosition({-5.0f + (i % 20) * 0.5f, -9.0f + (i / 20) * 0.7f, 0});
            object->GetTransform()->SetLocalEulerAngles({0, 0, static_cast<float>(i % 4) * 15.0f});
            auto* renderer = object->AddComponent<tx::SpriteRenderer>();
            renderer->SetSprite(sprite.get());
            // Seven orders spread over the grid, so drawing order differs from creation order.
            renderer->SetSortingOrder(i % 7);
            // Partly transparent, so overlapping sprites have to be blended.
            renderer->SetColor({1, 1, 1, 0.8f});
        }
    }
};

// White strokes with soft edges on a clear background, about a quarter of the pixels covered.
std::vector<std::uint8_t> LabelPixels() {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kLabelW) * kLabelH * 4, 0);
    for (int y = 12; y < kLabelH - 12; ++y)
        for (int x = 4; x < kLabelW - 4; ++x) {
            // The pattern repeats every 24 × 12 pixels: bars 4 wide and 3 high, crossed by
            // diagonals where cx + cy is a multiple of 11.
            const int cx = x % 24, cy = y % 12;
            const bool stroke = cx < 4 || cy < 3 || (cx + cy) % 11 == 0;
            const bool edge = cx == 4 || cy == 3;
            if (!stroke && !edge) continue;
            std::uint8_t* p = pixels.data() + (static_cast<std::size_t>(y) * kLabelW + x) * 4;
            p[0] = p[1] = p[2] = 255;
            // A stroke wins over an edge: cx = 4, cy = 0 satisfies both and becomes fully opaque.
            p[3] = stroke ? 255 : 96;
        }
    return pixels;
}

// All quads point into the one pixels vector, so it must not be resized once they are built, and a
// copied Labels would still refer to the pixels of the first.
struct Labels {
    std::vector<std::uint8_t> pixels = LabelPixels();
    std::vector<tx::QuadDraw> quads;

    Labels() {
        // Centres lie at x = 190, 540 and 890 in 67 rows, the last at y = 1888.5, so every label
        // stays on the screen. Rows are 28 pixels apart and labels 60 high, so they overlap.
        for (int i = 0; i < 200; ++i) {
            tx::QuadDraw quad;
            quad.image = {pixels.data(), kLabelW, kLabelH};
            quad.size = {kLabelW, kLabelH};
            // Three columns, spread down the screen; label centres on half pixels, as text lays out.
            quad.toScreen.origin = {190.0f + (i % 3) * 350.0f, 40.0f + (i / 3) * 28.0f + 0.5f};
            quad.tint = i % 2 ? tx::Color{0.2f, 0.2f, 0.2f, 1} : tx::Color::White();
            quads.push_back(quad);
        }
    }
    void Draw(tx::Framebuffer& frame) const {
        for (const tx::QuadDraw& quad : quads) tx::QuadRaster::Draw(frame, quad);
    }
};

void BM_SoftwareRenderFiveHundredSprites(benchmark::State& state) {
    SpriteScene scene;
    tx::SoftwareRenderer renderer;
    tx::Framebuffer frame;
    for (auto _ : state) {
        renderer.Render(*scene.camera, frame);
        benchmark::DoNotOptimize(frame.Bytes().data());
    }
}
BENCHMARK(BM_SoftwareRenderFiveHundredSprites)->Unit(benchmark::kMillisecond);

void BM_QuadRasterTwoHundredLabels(benchmark::State& state) {
    tx::Framebuffer frame(1080, 1920);
    Labels labels;
    for (auto _ : state) {
        // Without clearing, labels would blend over those of the previous iteration. The clearing
        // is part of the measured time.
        frame.Clear(tx::Color::Black());
        labels.Draw(frame);
        benchmark::DoNotOptimize(frame.Bytes().data());
    }
}
BENCHMARK(BM_QuadRasterTwoHundredLabels)->Unit(benchmark::kMillisecond);

void BM_FrameOfSpritesAndLabels(benchmark::State& state) {
    SpriteScene scene;
    Labels labels;
    tx::SoftwareRenderer renderer;
    tx::Framebuffer frame;
    for (auto _ : state) {
        renderer.Render(*scene.camera, frame);
        // After the sprites, so the labels lie on top of them.
        labels.Draw(frame);
        benchmark::DoNotOptimize(frame.Bytes().data());
    }
}
BENCHMARK(BM_FrameOfSpritesAndLabels)->Unit(benchmark::kMillisecond);

}  // namespace
