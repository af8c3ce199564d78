// Text on world objects: a picture made by the text renderer, shown by the object's sprite
// renderer, made again only when what it shows changes.
#include "platform/render/WorldText.h"

#include <gtest/gtest.h>

#include "platform/assets/Sprite.h"
#include "platform/render/RenderTestSupport.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/text/FontLibrary.h"

namespace tx {
namespace {

class WorldTextTest : public test::RenderStage {
protected:
    WorldText* Make(const std::string& text, int fontSize = 64, float ppu = 100) {
        GameObject* go = GameObject::Create("Word");
        auto* label = go->AddComponent<WorldText>();
        label->SetText(text);
        label->SetFontSize(fontSize);
        label->SetPixelsPerUnit(ppu);
        // Refresh makes the picture at once, so tests can read the sprite and WorldSize before any
        // frame has run.
        label->Refresh();
        return label;
    }
    void Frame() { engine.Step(1.0 / 60); }
};

TEST_F(WorldTextTest, ThePictureIsMadeAgainOnlyWhenWhatItShowsChanges) {
    ASSERT_TRUE(FontLibrary::Get().Available()) << FontLibrary::Get().LastError();
    WorldText* label = Make("作业");
    const Sprite* first = label->Renderer()->GetSprite();
    ASSERT_NE(first, nullptr);
    // The count after Make is taken as the base, so the test does not depend on how many pictures
    // the setters and Refresh needed.
    const std::uint64_t made = label->Renders();
    Frame();
    Frame();
    EXPECT_EQ(label->Renders(), made) << "an unchanged text is not made again";
    EXPECT_EQ(label->Renderer()->GetSprite(), first);

    Color faded = label->GetColor();
    faded.a = 0.25f;
    label->SetColor(faded);
    Frame();
    EXPECT_EQ(label->Renders(), made) << "a fade is the renderer's tint";
    EXPECT_FLOAT_EQ(label->Renderer()->GetColor().a, 0.25f);

    const struct {
        const char* what;
        std::function<void(WorldText&)> change;
    } changes[] = {
        {"text", [](WorldText& l) { l.SetText("加班"); }},
        {"font size", [](WorldText& l) { l.SetFontSize(40); }},
        {"colour",
         [](WorldText& l) {
             // Alpha stays at the 0.25 set above, so the change is in red, green and blue alone;
             // alpha by itself would not make a new picture.
             l.SetColor({1, 0, 0, 0.25f});
         }},
        {"pixels per unit", [](WorldText& l) { l.SetPixelsPerUnit(50); }},
        {"bold", [](WorldText& l) { l.SetBold(true); }},
    };
    // The changes pile up on one label, so the count is read afresh before each. The second frame
    // shows that a change is used up by one new picture.
    for (const auto& c : changes) {
        const std::uint64_t before = label->Renders();
        c.change(*label);
        Frame();
        EXPECT_EQ(label->Renders(), before + 1) << c.what;
        Frame();
        EXPECT_EQ(label->Renders(), before + 1) << c.what << " (once)";
    }
}

TEST_F(WorldTextTest, TheSpritesWorldSizeIsTheTextsPixelsOverPixelsPerUnit) {
    ASSERT_TRUE(FontLibrary::Get().Available()) << FontLibrary::Get().LastError();
    WorldText* one = Make("闹");
    const Vector2 size = one->WorldSize();
    EXPECT_GT(size.x, 0.5f);
    EXPECT_LT(size.x, 0.8f);  // about one em of 64 px at 100 px a unit
    EXPECT_GT(size.y, 0.5f);
    const Sprite* sprite = one->Renderer()->GetSprite();
    ASSERT_NE(sprite, nullptr);
    EXPECT_FLOAT_EQ(sprite->Size().x, size.x);
    EXPECT_FLOAT_EQ(one->Renderer()->DrawnSize().y, size.y);

    // The tolerance of 0.05 units allows 5 px of difference at 100 px a unit; the height, one line
    // in both, must match closely.
    WorldText* two = Make("闹钟");
    EXPECT_NEAR(two->WorldSize().x, 2 * size.x, 0.05f) << "two characters are twice as wide";
    EXPECT_NEAR(two->WorldSize().y, size.y, 1e-4f);

    // An em of 64 px is 0.64 units at 100 px a unit and 1.28 at 50.
    WorldText* coarse = Make("闹", 64, 50);
    EXPECT_NEAR(coarse->WorldSize().x, 2 * size.x, 1e-4f) << "half the pixels per unit, twice the size";

    // Empty text leaves the renderer without a sprite, so callers must be ready for a null
    // GetSprite.
    WorldText* empty = Make("");
    EXPECT_EQ(empty->WorldSize(), (Vector2{0, 0}));
    EXPECT_EQ(empty->Renderer()->GetSprite(), nullptr);
}

TEST_F(WorldTextTest, ItDrawsOnItsObjectInTheWorld) {
    ASSERT_TRUE(FontLibrary::Get().Available()) << FontLibrary::Get().LastError();
    // The stage's camera: 40 × 20 pixels over 8 × 4 units (5 px a unit).
    WorldText* label = Make("田", 64, 16);  // 4 units tall: fills the frame's height
    label->SetColor({1, 0, 0, 1});
    Frame();
    const Framebuffer& f = Draw();
    // A pixel counts when its top byte is above 128 and the byte at bits 8 to 15 is below 80. The
    // strokes cover just part of the glyph's box, so the bound is a loose 10 of the frame's 800
    // pixels.
    int red = 0;
    for (int y = 0; y < f.Height(); ++y)
        for (int x = 0; x < f.Width(); ++x)
            red += (f.PixelAt(x, y) >> 24) > 128 && ((f.PixelAt(x, y) >> 8) & 0xFF) < 80;
    EXPECT_GT(red, 10);
}

}  // namespace
}  // namespace tx
