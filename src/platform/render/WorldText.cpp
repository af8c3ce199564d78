/*
 * Turns text into a sprite and shows it on the SpriteRenderer of the same object. Awake finds or
 * adds that renderer and makes the first picture; after that LateUpdate and WorldSize both go
 * through Refresh, which compares a key of the inputs and returns early when nothing changed. The
 * component owns the sprite and the renderer only points at it, so the order in which pictures are
 * swapped and dropped matters.
 */
#include "platform/render/WorldText.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/assets/Sprite.h"
#include "platform/core/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/text/FontLibrary.h"
#include "platform/text/RichText.h"
#include "platform/text/TextLayout.h"
#include "platform/text/TextRenderer.h"
#include "platform/text/TextSettings.h"

namespace tx {

WorldText::WorldText() = default;
// Defined here because the header only forward declares Sprite, and destroying the unique_ptr
// needs the complete type.
WorldText::~WorldText() = default;

void WorldText::Reflect(TypeInfo<WorldText>& t) {
    t.Field("text", &WorldText::text_);
    t.Field("fontSize", &WorldText::fontSize_);
    t.Field("color", &WorldText::color_);
    t.Field("pixelsPerUnit", &WorldText::pixelsPerUnit_);
    t.Field("bold", &WorldText::bold_);
    t.Field("richText", &WorldText::richText_);
}

std::string WorldText::Where() const {
    return "WorldText on \"" + (GetTransform() ? GetTransform()->Path() : std::string("?")) + "\"";
}

SpriteRenderer* WorldText::Renderer() const {
    return GetGameObject() ? GetGameObject()->GetComponent<SpriteRenderer>() : nullptr;
}

// Only the alpha of the tint is touched. Before a renderer exists the colour is just stored, and
// Awake applies its alpha.
void WorldText::SetColor(Color color) {
    color_ = color;
    if (SpriteRenderer* renderer = Renderer()) {
        Color tint = renderer->GetColor();
        tint.a = color.a;
        renderer->SetColor(tint);
    }
}

WorldText::Key WorldText::CurrentKey() const {
    return Key{text_, fontSize_, color_.r, color_.g, color_.b, pixelsPerUnit_, bold_, richText_};
}

void WorldText::Awake() {
    SpriteRenderer* renderer = GetGameObject()->GetOrAddComponent<SpriteRenderer>();
    // The text's red, green and blue are already in the pixels, so the tint stays white; tinting
    // with them as well would multiply the colour in twice.
    renderer->SetColor({1, 1, 1, color_.a});
    Refresh();
}

void WorldText::LateUpdate() { Refresh(); }

void WorldText::OnDestroy() {
    // A sprite that other code has since put on the renderer is left alone; only the one owned
    // here is taken off, before it goes away with this component.
    if (SpriteRenderer* renderer = Renderer(); renderer && sprite_ && renderer->GetSprite() == sprite_.get())
        renderer->SetSprite(nullptr);
}

Vector2 WorldText::WorldSize() {
    Refresh();
    return worldSize_;
}

void WorldText::Refresh() {
    const Key key = CurrentKey();
    if (rendered_ && key == renderedKey_) return;
    rendered_ = true;
    renderedKey_ = key;
    ++renders_;

    float ppu = pixelsPerUnit_;
    if (!std::isfinite(ppu) || ppu <= 0) {
        if (!warnedScale_)
            Log::Error(Where() + ": pixelsPerUnit " + std::to_string(ppu) + " is not above 0; " +
                       std::to_string(kDefaultPixelsPerUnit) + " is used");
        warnedScale_ = true;
        ppu = kDefaultPixelsPerUnit;
    }
    TextStyle style;
    // Alpha is drawn as 1 because the renderer's tint carries the fade, which is also why
    // CurrentKey leaves it out.
    style.color = {color_.r, color_.g, color_.b, 1};
    style.bold = bold_;
    const std::vector<TextRun> runs = richText_ ? ParseRich(text_, style) : PlainRuns(text_, style);
    TextSettings settings;
    settings.fontSize = std::clamp(fontSize_, 1, 1000);
    settings.horizontalAlign = HorizontalAlign::Center;
    settings.verticalAlign = VerticalAlign::Middle;
    settings.horizontalOverflow = HorizontalOverflow::Overflow;
    settings.verticalOverflow = VerticalOverflow::Overflow;
    // A first layout only measures the text; its preferred size, capped at the largest image side,
    // becomes the box for the real rendering.
    const TextLayout measured = TextLayout::Build(FontLibrary::Get(), runs, settings);
    const int width = std::clamp(measured.preferredWidth, 0, TextRenderer::kMaxImageSide);
    const int height = std::clamp(measured.preferredHeight, 0, TextRenderer::kMaxImageSide);

    std::unique_ptr<Sprite> next;
    if (width > 0 && height > 0) {
        settings.width = width;
        settings.height = height;
        const std::shared_ptr<const RenderedText> rendered = TextRenderer::Get().Render(runs, settings);
        // The ink's picture placed in the line box.
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4, 0);
        const TextImage& image = rendered->image;
        for (int y = 0; y < image.height; ++y) {
            const int by = y + image.top;
            if (by < 0 || by >= height) continue;
            // Clips the row to the box. With width 100, image.left -3 and image.width 110, x0 is 3
            // and x1 is 103, so 100 pixels are copied starting at column 0.
            const int x0 = std::max(0, -image.left), x1 = std::min(image.width, width - image.left);
            if (x1 <= x0) continue;
            std::memcpy(&rgba[(static_cast<std::size_t>(by) * width + image.left + x0) * 4],
                        &image.rgba[(static_cast<std::size_t>(y) * image.width + x0) * 4],
                        static_cast<std::size_t>(x1 - x0) * 4);
        }
        next = std::make_unique<Sprite>(GetGameObject()->Name() + " text", width, height, std::move(rgba), ppu);
        worldSize_ = {static_cast<float>(width) / ppu, static_cast<float>(height) / ppu};
    } else {
        worldSize_ = {};
    }
    // The renderer must get the new picture first: the move below destroys the old sprite, and the
    // renderer would be left pointing at it. For an empty text next is null, which clears the
    // renderer.
    if (SpriteRenderer* renderer = Renderer()) renderer->SetSprite(next.get());
    sprite_ = std::move(next);
}

}  // namespace tx
