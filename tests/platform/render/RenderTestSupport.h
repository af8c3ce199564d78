#pragma once
// A small stage for drawing tests: a 40 × 20 pixel screen, a main camera at the origin
// showing 4 world units of height (5 pixels per unit), and one-colour sprites.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/Sprite.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Framebuffer.h"
#include "platform/render/Screen.h"
#include "platform/render/SoftwareRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"

namespace tx::test {

constexpr std::uint32_t kRed = 0xFF0000FF;
constexpr std::uint32_t kGreen = 0x00FF00FF;
constexpr std::uint32_t kBlue = 0x0000FFFF;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kBackground = 0x000000FF;

class RenderStage : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::Get().SetScreenSize(40, 20);
        camera = GameObject::Create("Main Camera")->AddComponent<Camera>();
        camera->SetMain(true);
        camera->SetOrthographicSize(2);
        camera->SetBackgroundColor(Color::Black());
    }

    // A sprite of rows (top first) of 0xRRGGBBAA pixels at `ppu` pixels per unit.
    Sprite* MakeSprite(const std::vector<std::vector<std::uint32_t>>& rows, float ppu = 1.0f) {
        std::vector<std::uint8_t> rgba;
        for (const auto& row : rows)
            for (std::uint32_t p : row)
                for (int shift : {24, 16, 8, 0}) rgba.push_back(static_cast<std::uint8_t>(p >> shift));
        sprites.push_back(std::make_unique<Sprite>("sprite", static_cast<int>(rows.front().size()),
                                                   static_cast<int>(rows.size()), std::move(rgba), ppu));
        return sprites.back().get();
    }
    // A one-colour sprite of `w` × `h` world units (one pixel per unit).
    Sprite* Solid(std::uint32_t colour, int w = 2, int h = 2) {
        return MakeSprite(std::vector<std::vector<std::uint32_t>>(h, std::vector<std::uint32_t>(w, colour)));
    }
    SpriteRenderer* Place(const std::string& name, Sprite* sprite, Vector3 position = {}, Transform* parent = nullptr) {
        auto* object = GameObject::Create(name, parent);
        object->GetTransform()->SetPosition(position);
        auto* renderer = object->AddComponent<SpriteRenderer>();
        renderer->SetSprite(sprite);
        return renderer;
    }
    const Framebuffer& Draw() {
        SoftwareRenderer().Render(*camera, frame);
        return frame;
    }
    int Count(std::uint32_t colour) const {
        int n = 0;
        for (int y = 0; y < frame.Height(); ++y)
            for (int x = 0; x < frame.Width(); ++x) n += frame.PixelAt(x, y) == colour;
        return n;
    }

    Engine engine;
    std::vector<std::unique_ptr<Sprite>> sprites;
    Camera* camera = nullptr;
    Framebuffer frame;
};

}  // namespace tx::test
