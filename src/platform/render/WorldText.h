#pragma once
// Text on a world object: the engine's text renderer draws the text into a sprite that the
// SpriteRenderer on the same object shows (added when missing), centred on the object.
//
// Sizes: `fontSize` is pixels of the picture and `pixelsPerUnit` turns them into world units,
// so a line of font size 64 at 100 pixels per unit is about 0.64 units tall; the sprite covers
// the text's line box (the longest line wide, all lines high), so a word sits centred on its
// object whatever its ink. Texts are rich by default (<color=…>, <b>, <size=N>).
//
// The picture is made again only when the text, the font size, the bold switch, the rich
// switch, the pixels per unit or the colour's red, green or blue change; it is checked in the
// LateUpdate phase (before drawing), or at once by Refresh() (to size a collider from the
// text). The colour's alpha is the sprite renderer's tint, so a fade costs nothing.
//
// Content: "text", "fontSize", "color", "pixelsPerUnit", "bold", "richText"; and the sprite
// renderer's own fields (sorting layer and order) on the SpriteRenderer beside it.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/content/TypeInfo.h"
#include "platform/core/Color.h"
#include "platform/core/Vector2.h"
#include "platform/scene/Component.h"

namespace tx {

class Sprite;
class SpriteRenderer;

class WorldText : public Component {
public:
    static constexpr float kDefaultPixelsPerUnit = 100.0f;

    WorldText();
    ~WorldText() override;

    const std::string& GetText() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    int FontSize() const { return fontSize_; }
    void SetFontSize(int size) { fontSize_ = size; }
    Color GetColor() const { return color_; }
    // The alpha reaches the sprite renderer at once; red, green and blue at the next refresh.
    void SetColor(Color color);
    float PixelsPerUnit() const { return pixelsPerUnit_; }
    void SetPixelsPerUnit(float ppu) { pixelsPerUnit_ = ppu; }
    bool Bold() const { return bold_; }
    void SetBold(bool bold) { bold_ = bold; }
    bool RichText() const { return richText_; }
    void SetRichText(bool rich) { richText_ = rich; }

    // Makes the picture now when something it depends on changed.
    void Refresh();
    // The text's size in world units (before the object's scale); 0 × 0 for an empty text.
    Vector2 WorldSize();
    // How many times the picture was made (a cached picture is not made again).
    std::uint64_t Renders() const { return renders_; }
    SpriteRenderer* Renderer() const;

    static void Reflect(TypeInfo<WorldText>& t);

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    struct Key {
        std::string text;
        int fontSize = 0;
        float r = 0, g = 0, b = 0;
        float pixelsPerUnit = 0;
        bool bold = false, richText = false;
        bool operator==(const Key&) const = default;
    };
    Key CurrentKey() const;
    std::string Where() const;

    std::string text_;
    int fontSize_ = 64;
    Color color_ = Color::White();
    float pixelsPerUnit_ = kDefaultPixelsPerUnit;
    bool bold_ = false;
    bool richText_ = true;

    bool rendered_ = false;
    bool warnedScale_ = false;
    Key renderedKey_;
    Vector2 worldSize_{};
    std::unique_ptr<Sprite> sprite_;
    std::uint64_t renders_ = 0;
};

}  // namespace tx
