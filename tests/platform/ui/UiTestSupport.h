#pragma once
// A small interface stage: a 100 × 200 canvas (reference resolution) on a 100 × 200 screen, a
// raycaster on it, one-colour and patterned sprites, and helpers that place images, step a
// frame and draw the interface over a black screen.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/Sprite.h"
#include "platform/core/Engine.h"
#include "platform/input/EventSystem.h"
#include "platform/input/InputQueue.h"
#include "platform/render/Framebuffer.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiRenderer.h"

namespace tx::test {

constexpr std::uint32_t kBlack = 0x000000FF;
constexpr std::uint32_t kRedPixel = 0xFF0000FF;
constexpr std::uint32_t kGreenPixel = 0x00FF00FF;
constexpr std::uint32_t kBluePixel = 0x0000FFFF;
constexpr std::uint32_t kWhitePixel = 0xFFFFFFFF;

class UiStage : public ::testing::Test {
protected:
    UiStage() {
        Screen::Get().SetScreenSize(100, 200);
        canvasObject = GameObject::Create("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
        canvas->SetReferenceResolution({100, 200});
        canvas->ApplyScreen();
        raycaster = canvasObject->AddComponent<GraphicRaycaster>();
    }

    // An image of `size` with its centre at `centre` (canvas points from the lower-left corner).
    Image* MakeImage(const std::string& name, Vector2 centre, Vector2 size, Transform* parent = nullptr,
                     Color color = Color::White()) {
        GameObject* go = GameObject::Create(name, parent ? parent : canvasObject->GetTransform());
        auto* rect = go->AddComponent<RectTransform>();
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetSizeDelta(size);
        auto* image = go->AddComponent<Image>();
        image->SetColor(color);
        Place(rect, centre);
        return image;
    }
    // Puts the rectangle's centre at a canvas point.
    void Place(RectTransform* rect, Vector2 centre) {
        Transform* t = canvasObject->GetTransform();
        const Vector2 canvasSize = canvasObject->GetComponent<RectTransform>()->Size();
        const Vector3 world = t->TransformPoint({centre.x - canvasSize.x * 0.5f, centre.y - canvasSize.y * 0.5f, 0});
        rect->GetTransform()->SetPosition(world);
    }
    // A sprite of rows (top first) of 0xRRGGBBAA pixels.
    Sprite* MakeSprite(const std::vector<std::vector<std::uint32_t>>& rows) {
        std::vector<std::uint8_t> rgba;
        for (const auto& row : rows)
            for (std::uint32_t p : row)
                for (int shift : {24, 16, 8, 0}) rgba.push_back(static_cast<std::uint8_t>(p >> shift));
        sprites.push_back(std::make_unique<Sprite>("sprite", static_cast<int>(rows.front().size()),
                                                   static_cast<int>(rows.size()), std::move(rgba)));
        return sprites.back().get();
    }

    void Frame() { engine.Step(1.0 / 60); }
    // Steps a frame and draws the interface over a black screen of the screen's size.
    const Framebuffer& Draw() {
        Frame();
        frame.Resize(Screen::Get().Width(), Screen::Get().Height());
        frame.Clear(Color::Black());
        UiRenderer::Get().Draw(frame);
        return frame;
    }
    // Pixels of `colour` inside [x0, x1) × [y0, y1).
    int Count(std::uint32_t colour, int x0, int y0, int x1, int y1) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += frame.PixelAt(x, y) == colour;
        return n;
    }
    int Count(std::uint32_t colour) const { return Count(colour, 0, 0, frame.Width(), frame.Height()); }
    // Every pixel of the rectangle has `colour`, and the ring of pixels just outside has not.
    ::testing::AssertionResult FillsExactly(std::uint32_t colour, int x0, int y0, int x1, int y1) const {
        const int inside = Count(colour, x0, y0, x1, y1);
        if (inside != (x1 - x0) * (y1 - y0))
            return ::testing::AssertionFailure() << inside << " of " << (x1 - x0) * (y1 - y0) << " pixels inside";
        const int total = Count(colour);
        if (total != inside) return ::testing::AssertionFailure() << total - inside << " pixels of the colour outside";
        return ::testing::AssertionSuccess();
    }
    static int Channel(std::uint32_t pixel, int index) { return static_cast<int>((pixel >> (24 - 8 * index)) & 0xFF); }

    static void Feed(const InputEvent& e) { InputQueue::Feed(e); }
    void Tap(Vector2 at) {
        Feed(InputEvent::MouseDown(at));
        Feed(InputEvent::MouseUp(at));
        Frame();
    }
    std::vector<std::string> HitNames(Vector2 at) {
        std::vector<std::string> names;
        for (const RaycastResult& hit : EventSystem::Get().RaycastAll(at)) names.push_back(hit.Object()->Name());
        return names;
    }

    Engine engine;
    std::vector<std::unique_ptr<Sprite>> sprites;
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
    GraphicRaycaster* raycaster = nullptr;
    Framebuffer frame;
};

}  // namespace tx::test
